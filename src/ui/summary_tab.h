// The summary tab "Основная": six group boxes of caption and value labels at
// their fixed places, and at the bottom the status bar with the path of the
// last confirmed file. It mirrors the summary's state as it changes.
#pragma once

#include <QLabel>
#include <array>

#include "screens/summary_tab.h"

namespace em5::ui {

// A value label of fixed room: a text wider than the room is drawn shortened
// with "…" and shows whole in its tooltip; text() is always the whole text.
class ValueLabel final : public QLabel {
  Q_OBJECT

 public:
  ValueLabel(const QString& text, int room, QWidget* parent);
  void setValue(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class SummaryTab final : public QWidget, public SummaryTabView {
  Q_OBJECT

 public:
  SummaryTab(SummaryTabState& state, QWidget* parent);
  ~SummaryTab() override;

  void showLabel(SummaryLabelId label) override;
  void showStatusPath() override;

 private:
  SummaryTabState& state_;
  std::array<ValueLabel*, kSummaryLabelCount> values_{};
  QLabel* statusPanel_;
};

}  // namespace em5::ui
