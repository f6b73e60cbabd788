/*
 * Draws a 0..100 gauge. setValue clamps to 100 and schedules a repaint only when the drawn value
 * changes. paintEvent fills the button-coloured face, then a bar inside a one-pixel inset whose
 * width is proportional to the value, then a Mid-coloured frame over the edge.
 */
#include "ui/bar_gauge.h"

#include <QPainter>
#include <algorithm>

namespace em5::ui {

namespace {

constexpr std::uint32_t kFull = 100;

QColor ColourOf(BarColour colour) {
  switch (colour) {
    case BarColour::Green:
      return QColor(0x00, 0x80, 0x00);
    case BarColour::Yellow:
      return QColor(0xFF, 0xFF, 0x00);
    case BarColour::Red:
      return QColor(0xFF, 0x00, 0x00);
  }
  return {};
}

}  // namespace

BarGauge::BarGauge(BarColour colour, QWidget* parent) : QWidget(parent), colour_(ColourOf(colour)) {}

void BarGauge::setValue(std::uint32_t value) {
  const std::uint32_t drawn = std::min(value, kFull);
  if (drawn == value_) return;
  value_ = drawn;
  update();
}

void BarGauge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect inside = rect().adjusted(1, 1, -1, -1);
  painter.fillRect(rect(), palette().color(QPalette::Button));
  // Multiplies before dividing, in integers. For an inset width of 98 px and a value of 37, that
  // gives 98·37/100 = 36 px. Value 0 draws no bar, and 100 fills the inset.
  const int barWidth = static_cast<int>(inside.width() * static_cast<int>(value_) / static_cast<int>(kFull));
  painter.fillRect(QRect(inside.topLeft(), QSize(barWidth, inside.height())), colour_);
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace em5::ui
