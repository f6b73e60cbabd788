// The design geometry of the toolkit-free tables as Qt's rectangles.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include "screens/geometry.h"

namespace em5::ui {

inline QRect ToQRect(const Rect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }
inline QPoint ToQPoint(const Point& point) { return {point.x, point.y}; }
inline QSize ToQSize(const Size& size) { return {size.width, size.height}; }

// What a usual desktop frame adds around a window's client area: borders and
// title bar.
inline constexpr QSize kWindowDecoration{8, 31};

}  // namespace em5::ui
