/*
 * Shows one crane's history in a dialog: a table of its readings, with warned cells in red and
 * carrying a tooltip, a note shown when any reading went back, and a plot of its resource over
 * time. showHistory refills all three on each call and brings the window forward, so one dialog
 * serves every crane asked for in turn. DateTicker marks the plot's time axis, asking DateMarks
 * for as many round dates as the axis width holds.
 */
#include "ui/history_window.h"

#include <QHeaderView>
#include <QScreen>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <qcustomplot.h>

#include <algorithm>
#include <cmath>

#include "fleet/history_window.h"
#include "toolkit/qt_text.h"
#include "screens/plot_tab.h"
#include "ui/geometry.h"
#include "ui/look.h"

namespace em5::ui {

namespace {

// Days before the first and after the last reading on the time axis.
constexpr double kTimeMargin = 30.0 * 24 * 3600;
// Colours warned cells and the note beneath the table.
const QColor kWentBackColour{0xC0, 0x00, 0x00};

// Marks the time axis, seconds since 01.01.2000, at round dates, as many as its width holds.
class DateTicker final : public QCPAxisTicker {
 public:
  explicit DateTicker(const QCPAxis& axis) : axis_(axis) {}

  void generate(const QCPRange& range, const QLocale&, QChar, int, QVector<double>& ticks, QVector<double>* subTicks,
                QVector<QString>* tickLabels) override {
    const QFontMetrics metrics(axis_.tickLabelFont());
    // One label's room is the width of a full date sample plus two average characters of gap; e.g.
    // 80 pixels per label on a 600-pixel axis gives at most 7 ticks, and never fewer than 1.
    const int labelWidth = metrics.horizontalAdvance(QStringLiteral("00.00.0000")) + 2 * metrics.averageCharWidth();
    const auto mostTicks = static_cast<std::size_t>(std::max(1, axis_.axisRect()->width() / labelWidth));
    ticks.clear();
    if (subTicks) subTicks->clear();
    if (tickLabels) tickLabels->clear();
    // The range ends are rounded inward so that every mark falls inside the visible range; no
    // sub-ticks are made.
    for (const DateMark& mark : DateMarks(std::llround(std::ceil(range.lower)), std::llround(std::floor(range.upper)),
                                          mostTicks)) {
      ticks.append(static_cast<double>(mark.seconds));
      if (tickLabels) tickLabels->append(ToQString(mark.label));
    }
  }

 private:
  const QCPAxis& axis_;
};

}  // namespace

CraneHistoryWindow::CraneHistoryWindow(const std::string& decimalSeparator, QWidget* parent)
    : QDialog(parent), decimalSeparator_(decimalSeparator) {
  setObjectName(ToQString(history_window::kName));

  wholeLife_ = new QLabel(this);
  wholeLife_->setObjectName(ToQString(history_window::kWholeLifeLabel));
  wholeLife_->setWordWrap(true);

  table_ = new QTableWidget(0, static_cast<int>(history_window::kColumns.size()), this);
  table_->setObjectName(ToQString(history_window::kTable));
  StyleAsList(*table_);
  table_->setMinimumHeight(history_window::kLeastTableHeight);
  for (std::size_t column = 0; column < history_window::kColumns.size(); ++column) {
    const auto& shown = history_window::kColumns[column];
    table_->setHorizontalHeaderItem(static_cast<int>(column), new QTableWidgetItem(ToQString(shown.heading)));
    table_->setColumnWidth(static_cast<int>(column), shown.width);
  }

  wentBack_ = new QLabel(ToQString(fleet::kCounterWentBackText), this);
  wentBack_->setObjectName(ToQString(history_window::kWentBackLabel));
  wentBack_->setStyleSheet(QStringLiteral("color: %1").arg(kWentBackColour.name()));

  plot_ = new QCustomPlot(this);
  plot_->setObjectName(ToQString(history_window::kPlot));
  plot_->setMinimumHeight(history_window::kLeastPlotHeight);
  // The ticker keeps a reference to the x axis to read its font and width each time it makes
  // ticks.
  plot_->xAxis->setTicker(QSharedPointer<DateTicker>::create(*plot_->xAxis));
  plot_->yAxis->setLabel(ToQString(history_window::kResourceAxis));
  // The only graph, which plotResource fills as graph(0).
  auto* graph = plot_->addGraph();
  graph->setPen(QPen(QColor(0x00, 0x00, 0x80), 2));
  graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, 7));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(wholeLife_);
  layout->addWidget(table_, 1);
  layout->addWidget(wentBack_);
  layout->addWidget(plot_, 1);
  placeOnScreen();
}

void CraneHistoryWindow::placeOnScreen() {
  // Centres on the parent's screen, or on the dialog's own screen when it has no parent.
  const QRect available = (parentWidget() ? parentWidget()->screen() : screen())->availableGeometry();
  // The wanted rect centres the client size and adds the frame, so FitInside keeps the whole
  // framed window on screen; the frame is taken off again for resize, which sizes the client area.
  // E.g. an available width of 1000 and a client width of 800 give x 100 and a framed width of
  // 808.
  const Rect wanted{.x = available.x() + (available.width() - history_window::kWidth) / 2,
                    .y = available.y() + (available.height() - history_window::kHeight) / 2,
                    .width = history_window::kWidth + kWindowDecoration.width(),
                    .height = history_window::kHeight + kWindowDecoration.height()};
  const Rect placed = FitInside(wanted, {available.x(), available.y(), available.width(), available.height()});
  resize(placed.width - kWindowDecoration.width(), placed.height - kWindowDecoration.height());
  move(placed.x, placed.y);
}

void CraneHistoryWindow::showHistory(const fleet::CraneHistory& history) {
  setWindowTitle(ToQString(history_window::Caption(history.crane)));
  wholeLife_->setText(ToQString(history_window::WholeLifeText(history, decimalSeparator_)));
  // Each call sets the row count for the new crane, and setItem replaces whatever item a cell
  // still held.
  table_->setRowCount(static_cast<int>(history.readings.size()));
  bool wentBack = false;
  for (std::size_t row = 0; row < history.readings.size(); ++row) {
    const fleet::Reading& reading = history.readings[row];
    for (std::size_t column = 0; column < history_window::kColumns.size(); ++column) {
      const auto& shown = history_window::kColumns[column];
      auto* item = new QTableWidgetItem(ToQString(shown.text(reading, decimalSeparator_)));
      item->setTextAlignment((shown.number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
      const std::string_view warning = history_window::Warning(shown, reading);
      if (!warning.empty()) {
        item->setForeground(kWentBackColour);
        item->setToolTip(ToQString(warning));
      }
      // The note is shown if any cell of any reading went back.
      wentBack = wentBack || history_window::WentBack(shown, reading);
      table_->setItem(static_cast<int>(row), static_cast<int>(column), item);
    }
  }
  // Each cell whole: a column as wide as its widest text, and never narrower than its design.
  for (std::size_t column = 0; column < history_window::kColumns.size(); ++column) {
    const int c = static_cast<int>(column);
    table_->resizeColumnToContents(c);
    table_->setColumnWidth(c, std::max(history_window::kColumns[column].width, table_->columnWidth(c)));
  }
  wentBack_->setVisible(wentBack);
  plotResource(history);
  // show, raise and activateWindow bring a reused window to the front, not only a newly made one.
  show();
  raise();
  activateWindow();
}

void CraneHistoryWindow::plotResource(const fleet::CraneHistory& history) {
  QVector<QCPGraphData> points;
  // Starting at 100 makes the y axis reach at least 105; a peak of 140 gives 0 to 147.
  double most = 100;
  for (const history_window::ResourcePoint& point : history_window::ResourcePoints(history)) {
    points.append({static_cast<double>(point.seconds), point.percent});
    most = std::max(most, point.percent);
  }
  // true tells QCustomPlot that the points are already in key order, so they are kept in the order
  // ResourcePoints gives them.
  plot_->graph(0)->data()->set(points, true);
  // The time axis runs from 30 days (2,592,000 s) before the first point to 30 days after the
  // last; with no points it keeps its previous range.
  if (!points.isEmpty()) plot_->xAxis->setRange(points.front().key - kTimeMargin, points.back().key + kTimeMargin);
  plot_->yAxis->setRange(0, most * 1.05);
  plot_->replot();
}

}  // namespace em5::ui
