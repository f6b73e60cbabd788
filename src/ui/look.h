// The one look of every window: Qt's Fusion style with its own palette, the
// fonts and the navy of the value texts.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <span>
#include <string_view>

#include "screens/column_heading.h"

class QApplication;
class QGroupBox;
class QMessageBox;
class QTableView;
class QWidget;

namespace em5::ui {

// Fusion with its standard palette for the whole program, whatever the
// desktop's theme; it changes nothing that a window shows or does.
void ApplyUniformLook(QApplication& application);

// "MS Sans Serif" of the given pixel height, falling back to a standard sans
// font of the same size where it is not installed.
QFont SansFont(int pixelHeight, bool bold = false);

// The windows' default font, 11 pixels.
QFont WindowFont();
// Captions beside values, 12 pixels.
QFont CaptionFont();

inline constexpr QColor kNavy{0x00, 0x00, 0x80};

// Bold navy 12-pixel text: value labels, count fields, entry fields.
void StyleAsValue(QWidget& widget);

// Chains the keyboard focus through the named children of the window in
// this order; the first one has the focus when the window opens.
void SetFocusOrder(QWidget& window, std::span<const std::string_view> names);

// A bold caption that sits on the frame's top line, the box's children
// placed from its top left corner.
void StyleGroupBox(QGroupBox& box);

// A message box at least as wide as its title bar needs to show the title
// whole; it would otherwise be only as wide as its text.
void WidenForTitle(QMessageBox& box);

// A table that lists rows to read, not to edit: whole rows selected, one
// line of text each, no row numbers, the last column to the right edge; Tab
// and Shift+Tab leave it, and it shows a focus ring while it has the focus.
void StyleAsList(QTableView& table);

// A ring in the palette's highlight colour drawn over the widget's edge
// while it has the keyboard focus, for the controls whose look shows none
// of their own (tables, scroll bars, the plot). It lets every mouse event
// through.
void ShowFocusRing(QWidget& widget);

// A column's heading as a table's header shows it: its two lines stacked.
QString TwoLineHeading(const ColumnHeading& heading);

}  // namespace em5::ui
