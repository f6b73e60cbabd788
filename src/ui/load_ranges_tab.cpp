#include "ui/load_ranges_tab.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include "screens/load_ranges_tab.h"
#include "ui/bar_gauge.h"
#include "ui/look.h"
#include "ui/qt_text.h"

namespace em5::ui {

namespace {

// Panel_N and its lines, in pixels inside the tab and the panel.
constexpr QRect kPanel{180, 14, 501, 369};
constexpr std::array<int, 2> kColumnLines = {128, 368};
constexpr int kHeadingLine = 61;
constexpr int kFirstRowTop = 66;
constexpr int kRowPitch = 20;
// Range captions end a little before the first line, so they start between x 18 and x 62.
constexpr int kCaptionLeft = 8;
constexpr int kCaptionRight = 118;
constexpr QRect kGauge{136, 0, 225, 17};
constexpr QRect kCountField{400, 2, 73, 13};

void PlaceLine(QWidget* panel, QFrame::Shape shape, const QRect& geometry) {
  auto* line = new QFrame(panel);
  line->setFrameShape(shape);
  line->setFrameShadow(QFrame::Sunken);
  line->setGeometry(geometry);
}

}  // namespace

LoadSpectrumTab::LoadSpectrumTab(QWidget* parent) : QWidget(parent) {
  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("Panel_N"));
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setGeometry(kPanel);

  const int bottom = kPanel.height() - 2;
  for (int x : kColumnLines) PlaceLine(panel, QFrame::VLine, QRect(x - 1, 2, 2, bottom - 2));
  PlaceLine(panel, QFrame::HLine, QRect(2, kHeadingLine - 1, kPanel.width() - 4, 2));

  const std::array<int, 4> columnEdges = {0, kColumnLines[0], kColumnLines[1], kPanel.width()};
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
    const int top = kFirstRowTop + kRowPitch * static_cast<int>(k);

    auto* caption = new QLabel(ToQString(row.caption), panel);
    caption->setFont(SansFont(12, true));
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption->setGeometry(kCaptionLeft, top, kCaptionRight - kCaptionLeft, kGauge.height());

    auto* gauge = new BarGauge(row.colour, panel);
    gauge->setObjectName(ToQString(row.gauge));
    gauge->setGeometry(kGauge.translated(0, top));
    gauge->setValue(row.initialBar);
    gauges_.add(row.gauge, gauge);

    auto* count = new QLineEdit(ToQString(kInitialCount), panel);
    count->setObjectName(ToQString(row.countField));
    count->setReadOnly(true);
    count->setFrame(false);
    count->setTextMargins(0, 0, 0, 0);
    count->setContentsMargins(0, 0, 0, 0);
    StyleAsValue(*count);
    QPalette palette = count->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    count->setPalette(palette);
    count->setGeometry(kCountField.translated(0, top));
    countFields_.add(row.countField, count);
  }
}

QLineEdit* LoadSpectrumTab::countField(std::string_view name) const { return countFields_.find(name); }

BarGauge* LoadSpectrumTab::gauge(std::string_view name) const { return gauges_.find(name); }

}  // namespace em5::ui
