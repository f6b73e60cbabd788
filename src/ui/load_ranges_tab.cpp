/*
 * Builds the load spectrum panel at fixed design geometry and keeps each row's gauge and count
 * field by row index, so showRow can refresh a single row from the state. The tab registers with
 * the state only once every row is built, and unregisters when it is destroyed.
 */
#include "ui/load_ranges_tab.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include "screens/load_ranges_tab.h"
#include "ui/bar_gauge.h"
#include "ui/geometry.h"
#include "ui/look.h"
#include "toolkit/qt_text.h"

namespace em5::ui {

namespace {

using namespace load_ranges_geometry;

// This draws a 2-pixel sunken rule; callers centre it on a coordinate by starting it one pixel
// before that coordinate.
void PlaceLine(QWidget* panel, QFrame::Shape shape, const QRect& geometry) {
  auto* line = new QFrame(panel);
  line->setFrameShape(shape);
  line->setFrameShadow(QFrame::Sunken);
  line->setGeometry(geometry);
}

}  // namespace

LoadSpectrumTab::LoadSpectrumTab(LoadSpectrumTabState& state, QWidget* parent) : QWidget(parent), state_(state) {
  auto* panel = new QFrame(this);
  panel->setObjectName(ToQString(kPanelName));
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setGeometry(ToQRect(kPanel));

  // Vertical rules run from 2 pixels below the panel's top to 2 above its bottom, inside the
  // sunken frame.
  const int bottom = kPanel.height - 2;
  for (int x : kColumnLines) PlaceLine(panel, QFrame::VLine, QRect(x - 1, 2, 2, bottom - 2));
  PlaceLine(panel, QFrame::HLine, QRect(2, kHeadingLine - 1, kPanel.width - 4, 2));

  // Column i spans edges i to i+1, with the panel's sides closing the outer columns; each heading
  // keeps 4 pixels inside its edges.
  const std::array<int, 4> columnEdges = {0, kColumnLines[0], kColumnLines[1], kPanel.width};
  for (std::size_t column = 0; column < kLoadSpectrumHeadings.size(); ++column) {
    auto* heading = new QLabel(ToQString(kLoadSpectrumHeadings[column]), panel);
    heading->setFont(SansFont(12, true));
    heading->setAlignment(Qt::AlignCenter);
    heading->setWordWrap(true);
    heading->setGeometry(columnEdges[column] + 4, 4, columnEdges[column + 1] - columnEdges[column] - 8,
                         kHeadingLine - 8);
  }

  for (std::size_t k = 0; k < kLoadSpectrumRows.size(); ++k) {
    const LoadSpectrumRow& row = kLoadSpectrumRows[k];
    // Rows stack downward: row 2, say, starts at kFirstRowTop + 2·kRowPitch, and the gauge and
    // count field are moved down by that same top.
    const int top = kFirstRowTop + kRowPitch * static_cast<int>(k);

    auto* caption = new QLabel(ToQString(row.caption), panel);
    caption->setFont(SansFont(12, true));
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption->setGeometry(kCaptionLeft, top, kCaptionRight - kCaptionLeft, kGauge.height);

    auto* gauge = new BarGauge(row.colour, panel);
    gauge->setObjectName(ToQString(row.gauge));
    gauge->setGeometry(ToQRect(kGauge).translated(0, top));
    gauges_[k] = gauge;

    auto* count = new QLineEdit(panel);
    count->setObjectName(ToQString(row.countField));
    count->setReadOnly(true);
    count->setFrame(false);
    count->setTextMargins(0, 0, 0, 0);
    count->setContentsMargins(0, 0, 0, 0);
    StyleAsValue(*count);
    QPalette palette = count->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    count->setPalette(palette);
    count->setGeometry(ToQRect(kCountField).translated(0, top));
    counts_[k] = count;
    // Each row is filled from the state before attach, so the counts show even before any change
    // is reported.
    showRow(k);
  }
  // Registered only after every gauge and count field exists, since showRow dereferences them.
  state_.attach(this);
}

// Unregistering stops the state from calling showRow on a destroyed tab.
LoadSpectrumTab::~LoadSpectrumTab() { state_.attach(nullptr); }

void LoadSpectrumTab::showRow(std::size_t k) {
  counts_[k]->setText(ToQString(state_.count(k)));
  gauges_[k]->setValue(state_.bar(k));
}

}  // namespace em5::ui
