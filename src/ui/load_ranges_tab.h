// The load spectrum tab "Наработка": the panel Panel_N with its three column
// headings and fifteen rows of range caption, bar gauge and count field. It
// mirrors the load spectrum's state as it changes.
#pragma once

#include <QWidget>
#include <array>

#include "screens/load_ranges_tab.h"

class QLineEdit;

namespace em5::ui {

class BarGauge;

class LoadSpectrumTab final : public QWidget, public LoadSpectrumTabView {
  Q_OBJECT

 public:
  LoadSpectrumTab(LoadSpectrumTabState& state, QWidget* parent);
  ~LoadSpectrumTab() override;

  void showRow(std::size_t k) override;

 private:
  LoadSpectrumTabState& state_;
  std::array<QLineEdit*, kLoadRangeCount> counts_{};
  std::array<BarGauge*, kLoadRangeCount> gauges_{};
};

}  // namespace em5::ui
