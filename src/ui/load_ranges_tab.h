// The load spectrum tab "Наработка": the panel Panel_N with its three column
// headings and fifteen rows of range caption, bar gauge and count field.
#pragma once

#include <QWidget>
#include <string_view>

#include "ui/control_map.h"

class QLineEdit;

namespace em5::ui {

class BarGauge;

class LoadSpectrumTab final : public QWidget {
  Q_OBJECT

 public:
  explicit LoadSpectrumTab(QWidget* parent);

  // None for a name the tab does not hold.
  QLineEdit* countField(std::string_view name) const;
  BarGauge* gauge(std::string_view name) const;

 private:
  ControlMap<QLineEdit> countFields_;
  ControlMap<BarGauge> gauges_;
};

}  // namespace em5::ui
