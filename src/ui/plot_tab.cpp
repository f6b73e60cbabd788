#include "ui/plot_tab.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <qcustomplot.h>

#include <cmath>

#include "image/pointers.h"
#include "screens/main_window.h"
#include "toolkit/qt_text.h"
#include "ui/geometry.h"

namespace em5::ui {

namespace {

// A press and release closer than this is a click, not a drag.
constexpr int kClickSlack = 3;
// A row of the band legend: the swatch, as high as a band's lane and
// centred on the caption, then the caption.
constexpr int kSwatchWidth = 16;
constexpr int kSwatchDrop = 5;
constexpr int kBandCaptionIndent = 22;
constexpr int kBandPitch = plot_tab::kSwitchPitch - 4;

// The marks: the frames the viewer shows in blue, the selected span in amber.
const QColor kViewerMarkEdge(0, 0, 200, 160);
const QColor kViewerMarkFill(0, 0, 255, 40);
const QColor kSpanMarkEdge(200, 120, 0, 200);
const QColor kSpanMarkFill(255, 170, 0, 50);

// A rectangle over the whole height of the plot area, between two x positions.
QCPItemRect* MarkItem(QCustomPlot* plot, std::string_view name, QColor edge, QColor fill) {
  auto* mark = new QCPItemRect(plot);
  mark->setObjectName(ToQString(name));
  mark->setPen(QPen(edge));
  mark->setBrush(fill);
  mark->setVisible(false);
  for (QCPItemPosition* corner : {mark->topLeft, mark->bottomRight}) {
    corner->setType(QCPItemPosition::ptPlotCoords);
    corner->setTypeY(QCPItemPosition::ptAxisRectRatio);
  }
  return mark;
}

void PlaceMark(QCPItemRect* mark, PositionRun run) {
  mark->topLeft->setCoords(run.first - 0.5, 0);
  mark->bottomRight->setCoords(run.last + 0.5, 1);
  mark->setVisible(true);
}

}  // namespace

PlotTab::PlotTab(MainScreen& screen, std::function<void(std::uint32_t frame)> moveViewer, QWidget* parent)
    : QWidget(parent), screen_(screen), moveViewer_(std::move(moveViewer)), plot_(new QCustomPlot(this)),
      frames_(*plot_, screen.session) {
  plot_->setObjectName(ToQString(plot_tab::kPlot));
  plot_->setGeometry(ToQRect(plot_tab::kPlotPlace));
  plot_->setNoAntialiasingOnDrag(true);
  plot_->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
  plot_->axisRect()->setRangeDrag(Qt::Horizontal);
  plot_->axisRect()->setRangeZoom(Qt::Horizontal);

  plot_->setToolTip(ToQString(plot_tab::kHint));
  viewerMark_ = MarkItem(plot_, plot_tab::kViewerMark, kViewerMarkEdge, kViewerMarkFill);
  spanMark_ = MarkItem(plot_, plot_tab::kSpanMark, kSpanMarkEdge, kSpanMarkFill);

  spanMenu_ = new QMenu(this);
  spanMenu_->setObjectName(ToQString(main_window::kSpanMenu));
  using Asked = void (PlotTab::*)(const std::vector<range_dialog::FrameRange>&);
  const auto addItem = [this](const main_window::MenuItem& item, Asked asked) {
    QAction* action =
        spanMenu_->addAction(ToQString(item.text), this, [this, asked] { emit(this->*asked)(spanRanges()); });
    action->setObjectName(ToQString(item.name));
  };
  addItem(main_window::kSpanReportItem, &PlotTab::spanReportAsked);
  addItem(main_window::kSpanCsvItem, &PlotTab::spanCsvAsked);

  Point at = plot_tab::kFirstSwitch;
  for (std::size_t i = 0; i < kPlotTraces.size(); ++i) {
    const PlotTrace& trace = kPlotTraces[i];
    auto* box = new QCheckBox(ToQString(trace.caption), this);
    box->setObjectName(ToQString(trace.name));
    box->setChecked(trace.onAtStart);
    box->setStyleSheet(QStringLiteral("color: %1").arg(plotting::ColourOf(trace.colour).name()));
    box->setGeometry(at.x, at.y, plot_tab::kSwitchWidth, plot_tab::kSwitchPitch);
    connect(box, &QCheckBox::toggled, this, [this, i](bool on) {
      frames_.showTrace(i, on);
      plot_->replot();
    });
    at.y += plot_tab::kSwitchPitch;
  }
  at.y += plot_tab::kLegendGap;
  for (const PlotBand& band : kPlotBands) {
    auto* swatch = new QLabel(this);
    swatch->setAutoFillBackground(true);
    swatch->setStyleSheet(QStringLiteral("background: %1").arg(plotting::ColourOf(band.colour).name()));
    swatch->setGeometry(at.x, at.y + kSwatchDrop, kSwatchWidth, plotting::kLaneHeight);
    auto* caption = new QLabel(ToQString(band.caption), this);
    caption->setGeometry(at.x + kBandCaptionIndent, at.y, plot_tab::kSwitchWidth - kBandCaptionIndent, kBandPitch);
    at.y += kBandPitch;
  }

  connect(plot_, &QCustomPlot::mouseDoubleClick, this, [this] { fitAll(); });
  connect(plot_, &QCustomPlot::mousePress, this, [this](QMouseEvent* event) {
    pressedAt_ = event->pos();
    // With Shift the left button selects a span instead of panning.
    const bool selecting = event->button() == Qt::LeftButton && event->modifiers().testFlag(Qt::ShiftModifier);
    plot_->setSelectionRectMode(selecting ? QCP::srmCustom : QCP::srmNone);
  });
  connect(plot_, &QCustomPlot::mouseRelease, this, [this](QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && (event->pos() - pressedAt_).manhattanLength() <= kClickSlack) {
      clickAt(event->pos());
    }
  });
  connect(plot_->selectionRect(), &QCPSelectionRect::accepted, this, [this](const QRect& rect, QMouseEvent* event) {
    if (rect.width() > kClickSlack) selectSpan(rect.left(), rect.right(), event->globalPosition().toPoint());
  });
  plot_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(plot_, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
    if (span_) spanMenu_->popup(plot_->mapToGlobal(at));
  });
  screen_.timelineViews.attach(this);
  screen_.frames.attach(this);
}

PlotTab::~PlotTab() {
  screen_.frames.detach(this);
  screen_.timelineViews.detach(this);
}

void PlotTab::showTimeline() {
  stale_ = true;
  if (isVisible()) build();
}

void PlotTab::showPosition() { markViewerFrames(); }

void PlotTab::build() {
  stale_ = false;
  span_.reset();
  spanMark_->setVisible(false);
  frames_.build();
  fitAll();
}

void PlotTab::fitAll() {
  frames_.fitAll();
  markViewerFrames();
}

void PlotTab::markViewerFrames() {
  const auto timeline = screen_.session.timeline.frames();
  const std::uint32_t first = screen_.frames.position();
  std::optional<std::uint32_t> from, to;
  for (std::uint32_t n = first; n < first + kFramesShown; ++n) {
    if (const auto p = PositionOfFrame(timeline, n)) {
      from = std::min(from.value_or(*p), *p);
      to = std::max(to.value_or(*p), *p);
    }
  }
  if (from && screen_.session.validImage) {
    PlaceMark(viewerMark_, {.first = *from, .last = *to});
  } else {
    viewerMark_->setVisible(false);
  }
  // Drawn when the tab next comes into view.
  if (isVisible() && !stale_) plot_->replot();
}

void PlotTab::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (stale_) {
    build();
  } else {
    markViewerFrames();
  }
}

void PlotTab::clickAt(QPoint at) {
  const auto timeline = screen_.session.timeline.frames();
  const double position = std::round(plot_->xAxis->pixelToCoord(at.x()));
  if (!(position >= 0 && position < static_cast<double>(timeline.size()))) return;
  // The viewer tells the plot where it went.
  moveViewer_(timeline[static_cast<std::size_t>(position)].frame);
}

void PlotTab::selectSpan(int left, int right, QPoint menuAt) {
  const auto count = static_cast<double>(screen_.session.timeline.frames().size());
  // The positions whose frames stand between the two pixels.
  const double first = std::max(0.0, std::ceil(plot_->xAxis->pixelToCoord(left)));
  const double last = std::min(count - 1, std::floor(plot_->xAxis->pixelToCoord(right)));
  if (!(first <= last)) return;
  span_ = PositionRun{.first = static_cast<std::uint32_t>(first), .last = static_cast<std::uint32_t>(last)};
  PlaceMark(spanMark_, *span_);
  plot_->replot();
  spanMenu_->popup(menuAt);
}

std::vector<range_dialog::FrameRange> PlotTab::spanRanges() const {
  return SpanFrameRanges(screen_.session.timeline.frames(), *span_);
}

}  // namespace em5::ui
