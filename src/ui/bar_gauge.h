// The bar gauge of the load spectrum tab: a horizontal bar over 0..100 that
// fills from the left in its colour on a button-face background, with no text.
#pragma once

#include <QColor>
#include <QWidget>
#include <cstdint>

#include "screens/load_ranges_tab.h"

namespace em5::ui {

class BarGauge final : public QWidget {
  Q_OBJECT

 public:
  BarGauge(BarColour colour, QWidget* parent);

  // A value above 100 is drawn as 100 (the share of a counter above the total).
  void setValue(std::uint32_t value);
  // The value as drawn, 0 to 100.
  std::uint32_t value() const { return value_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor colour_;
  std::uint32_t value_ = 0;
};

}  // namespace em5::ui
