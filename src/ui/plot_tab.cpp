/*
 * Puts a plotting::FramePlot into a tab and keeps it in step with the screen model. The
 * constructor builds the plot, the viewer and span marks, the span menu and the legend, then
 * attaches the tab to the model's timeline views and frame position. A new timeline is only stored
 * and flagged stale; build runs at once when the tab is visible, otherwise from the idle timer or
 * showEvent, and it clears the span, rebuilds the traces, sets the note and fits the view. Mouse
 * handlers and the plot's event filter turn clicks, Shift drags and keys into viewer moves or a
 * span of positions, which spanRanges turns into frame ranges for the two menu signals.
 */
#include "ui/plot_tab.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <qcustomplot.h>

#include <algorithm>
#include <cmath>

#include "screens/main_window.h"
#include "toolkit/qt_text.h"
#include "ui/look.h"

namespace em5::ui {

namespace {

// A press and release closer than this is a click, not a drag.
constexpr int kClickSlack = 3;
// The band legend's swatch, as high as a band's lane.
constexpr int kSwatchWidth = 16;
// Between the trace switches and the bands' legend.
constexpr int kLegendGap = 16;
// The viewer's marks are never narrower than this on screen, however far out the plot is zoomed.
constexpr int kLeastMarkPixels = 3;
// The plot is never smaller than this, whatever the window.
constexpr QSize kSmallestPlot{320, 240};
// The marks: the frames the viewer shows in blue, the selected span in amber.
const QColor kViewerMarkEdge(0, 0, 200, 200);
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
  // x is in plot coordinates, so the mark follows panning and zooming. y is a ratio of the axis
  // rect, so 0 to 1 spans the full height whatever the value axes show.
  for (QCPItemPosition* corner : {mark->topLeft, mark->bottomRight}) {
    corner->setType(QCPItemPosition::ptPlotCoords);
    corner->setTypeY(QCPItemPosition::ptAxisRectRatio);
  }
  return mark;
}

// A mark over positions, at least `leastWidth` wide (in positions).
void PlaceMark(QCPItemRect* mark, PositionRun run, double leastWidth = 0) {
  // Position n covers x from n−0.5 to n+0.5. A run 4..6 spans 3.5..6.5; a single position 4 with
  // leastWidth 2 ends at max(4.5, 5.5) = 5.5.
  mark->topLeft->setCoords(run.first - 0.5, 0);
  mark->bottomRight->setCoords(std::max(run.last + 0.5, run.first - 0.5 + leastWidth), 1);
  mark->setVisible(true);
}

}  // namespace

// frames_ is bound to *plot_, which works because plot_ is declared and so built before it.
// toDraw_ starts as the session's last file read, so a tab made after an opening draws that file.
PlotTab::PlotTab(MainScreen& screen, std::function<void(std::uint32_t frame)> moveViewer, QWidget* parent)
    : QWidget(parent),
      screen_(screen),
      moveViewer_(std::move(moveViewer)),
      note_(new QLabel(this)),
      plot_(new QCustomPlot(this)),
      frames_(*plot_),
      toDraw_(screen.session.lastRead) {
  note_->setObjectName(ToQString(plot_tab::kNoteLabel));
  note_->setWordWrap(true);
  note_->setVisible(false);
  plot_->setObjectName(ToQString(plot_tab::kPlot));
  plot_->setMinimumSize(kSmallestPlot);
  plot_->setNoAntialiasingOnDrag(true);
  // Dragging and zooming act on the time axis only; the value axes keep the ranges fitAll gave
  // them.
  plot_->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
  plot_->axisRect()->setRangeDrag(Qt::Horizontal);
  plot_->axisRect()->setRangeZoom(Qt::Horizontal);
  plot_->installEventFilter(this);
  plot_->setFocusPolicy(Qt::StrongFocus);
  ShowFocusRing(*plot_);

  // There is one mark per slot in kViewerMarks; placeViewerMarks hides the slots that no run
  // fills.
  for (std::size_t i = 0; i < viewerMarks_.size(); ++i) {
    viewerMarks_[i] = MarkItem(plot_, plot_tab::kViewerMarks[i], kViewerMarkEdge, kViewerMarkFill);
  }
  spanMark_ = MarkItem(plot_, plot_tab::kSpanMark, kSpanMarkEdge, kSpanMarkFill);

  spanMenu_ = new QMenu(this);
  spanMenu_->setObjectName(ToQString(main_window::kSpanMenu));
  using Asked = void (PlotTab::*)(const SharedImageFacts&, const std::vector<range_dialog::FrameRange>&);
  const auto addItem = [this](const main_window::MenuItem& item, Asked asked) {
    QAction* action = spanMenu_->addAction(ToQString(item.text), this,
                                           [this, asked] { emit(this->*asked)(frames_.facts(), spanRanges()); });
    action->setObjectName(ToQString(item.name));
  };
  addItem(main_window::kSpanReportItem, &PlotTab::spanReportAsked);
  addItem(main_window::kSpanCsvItem, &PlotTab::spanCsvAsked);

  auto* page = new QHBoxLayout(this);
  page->setContentsMargins(4, 4, 4, 4);
  page->addWidget(makeLegend());
  auto* drawing = new QVBoxLayout;
  drawing->addWidget(note_);
  drawing->addWidget(plot_, 1);
  page->addLayout(drawing, 1);

  connect(plot_, &QCustomPlot::mouseDoubleClick, this, [this] { fitAll(); });
  connect(plot_, &QCustomPlot::mousePress, this, [this](QMouseEvent* event) {
    pressedAt_ = event->pos();
    // With Shift the left button selects a span instead of panning.
    const bool selecting = event->button() == Qt::LeftButton && event->modifiers().testFlag(Qt::ShiftModifier);
    plot_->setSelectionRectMode(selecting ? QCP::srmCustom : QCP::srmNone);
  });
  connect(plot_, &QCustomPlot::mouseRelease, this, [this](QMouseEvent* event) {
    // A press and release no more than kClickSlack apart count as a click. For example, a press at
    // (100,50) and a release at (102,51) are 3 apart, so that is a click.
    if (event->button() == Qt::LeftButton && (event->pos() - pressedAt_).manhattanLength() <= kClickSlack) {
      clickAt(event->pos());
    }
  });
  connect(plot_->selectionRect(), &QCPSelectionRect::accepted, this, [this](const QRect& rect, QMouseEvent* event) {
    // A rectangle no wider than the click slack selects nothing.
    if (rect.width() > kClickSlack) selectSpan(rect.left(), rect.right(), event->globalPosition().toPoint());
  });
  plot_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(plot_, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
    // The right button offers the menu only while a span exists.
    if (span_) spanMenu_->popup(plot_->mapToGlobal(at));
  });
  // Zoomed, the marks keep their least width on screen.
  connect(plot_->xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this, [this] { placeViewerMarks(); });
  // An interval of 0 on a single-shot timer fires once the event loop is idle. The stale_ check
  // skips the build if showEvent or showTimeline has already built.
  idleBuilder_ = new QTimer(this);
  idleBuilder_->setSingleShot(true);
  idleBuilder_->setInterval(0);
  connect(idleBuilder_, &QTimer::timeout, this, [this] {
    if (stale_) build();
  });
  // A tab made after a file was opened draws it too, once the window is idle.
  idleBuilder_->start();
  // The tab is attached only after all marks and timers exist, because the model's calls into the
  // tab use them.
  screen_.timelineViews.attach(this);
  screen_.frames.attach(this);
}

QWidget* PlotTab::makeLegend() {
  auto* legend = new QWidget(this);
  auto* column = new QVBoxLayout(legend);
  column->setContentsMargins(4, 4, 4, 4);
  column->setSpacing(2);
  for (std::size_t i = 0; i < kPlotTraces.size(); ++i) {
    const PlotTrace& trace = kPlotTraces[i];
    auto* box = new QCheckBox(ToQString(trace.caption), legend);
    box->setObjectName(ToQString(trace.name));
    box->setChecked(trace.onAtStart);
    QPalette palette = box->palette();
    palette.setColor(QPalette::WindowText, plotting::ColourOf(trace.colour));
    box->setPalette(palette);
    // Each box captures its own trace index i, so toggling it shows or hides only that trace.
    connect(box, &QCheckBox::toggled, this, [this, i](bool on) {
      frames_.showTrace(i, on);
      plot_->replot();
    });
    column->addWidget(box);
  }
  column->addSpacing(kLegendGap);
  for (const PlotBand& band : kPlotBands) {
    auto* entry = new QWidget(legend);
    entry->setToolTip(ToQString(band.hint));
    auto* row = new QHBoxLayout(entry);
    row->setContentsMargins(0, 0, 0, 0);
    auto* swatch = new QLabel(entry);
    swatch->setFixedSize(kSwatchWidth, plotting::kLaneHeight - 2);
    swatch->setAutoFillBackground(true);
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, plotting::ColourOf(band.colour));
    swatch->setPalette(palette);
    row->addWidget(swatch);
    row->addWidget(new QLabel(ToQString(band.caption), entry), 1);
    column->addWidget(entry);
  }
  column->addStretch(1);
  return legend;
}

// Detaches from the model in the reverse order of attaching.
PlotTab::~PlotTab() {
  screen_.frames.detach(this);
  screen_.timelineViews.detach(this);
}

void PlotTab::showTimeline(const SharedImageFacts& facts) {
  toDraw_ = facts;
  stale_ = true;
  // When hidden, the build waits for the idle timer or the next showEvent, whichever comes first.
  // The stale_ flag keeps it from running twice.
  if (isVisible()) {
    build();
  } else {
    idleBuilder_->start();
  }
}

// A null drawn image never counts. Otherwise the drawn facts must be the same ones the session
// shows.
bool PlotTab::viewerShowsDrawn() const { return frames_.facts() && frames_.facts() == screen_.session.shown; }

void PlotTab::showPosition() { markViewerFrames(); }

void PlotTab::build() {
  // The old span is cleared because its positions refer to the previous timeline.
  stale_ = false;
  clearSpan();
  frames_.build(toDraw_);
  const std::string note = PlotNoteText(*toDraw_);
  note_->setText(ToQString(note));
  // The note is hidden whenever PlotNoteText gives nothing for the image.
  note_->setVisible(!note.empty());
  fitAll();
}

void PlotTab::fitAll() {
  frames_.fitAll();
  markViewerFrames();
}

void PlotTab::markViewerFrames() {
  placeViewerMarks();
  // Drawn when the tab next comes into view.
  if (isVisible() && !stale_) plot_->replot();
}

void PlotTab::placeViewerMarks() {
  const std::vector<PositionRun> runs = viewerShowsDrawn()
                                            ? PositionsOfFrames(frames_.timeline(), screen_.frames.position(), kFramesShown)
                                            : std::vector<PositionRun>();
  // Three pixels are converted to positions. A visible range of 1000 positions over a 500-pixel
  // axis rect gives 6 positions. The max(1, …) avoids dividing by zero before the plot is laid
  // out.
  const double leastWidth =
      kLeastMarkPixels * plot_->xAxis->range().size() / std::max(1, plot_->axisRect()->width());
  for (std::size_t i = 0; i < viewerMarks_.size(); ++i) {
    if (i < runs.size()) {
      PlaceMark(viewerMarks_[i], runs[i], leastWidth);
    } else {
      viewerMarks_[i]->setVisible(false);
    }
  }
}

void PlotTab::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A stale tab builds. Otherwise only the marks are refreshed, since the viewer may have moved
  // while the tab was hidden.
  if (stale_) {
    build();
  } else {
    markViewerFrames();
  }
}

bool PlotTab::eventFilter(QObject* watched, QEvent* event) {
  // Returning true from keyPressed consumes the key so the plot does not also handle it.
  if (watched == plot_ && event->type() == QEvent::KeyPress) return keyPressed(*static_cast<QKeyEvent*>(event));
  if (watched == plot_ && event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const auto band = frames_.bandAt(help->pos());
    // The band under the pointer gives its own hint, anywhere else the plot's general hint.
    // Returning true stops the default tooltip.
    QToolTip::showText(help->globalPos(), ToQString(band ? kPlotBands[*band].hint : plot_tab::kHint), plot_);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

bool PlotTab::keyPressed(const QKeyEvent& key) {
  // Ctrl+Tab and the like are the window's.
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  QCPAxis& time = *plot_->xAxis;
  const QCPRange range = time.range();
  // The step is a tenth of the visible range but never less than one position. A range of 35 gives
  // 3.5; a range of 5 gives 1.
  const double step = std::max(1.0, range.size() / 10);
  switch (key.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
      const double by = key.key() == Qt::Key_Left ? -step : step;
      if (key.modifiers() & Qt::ShiftModifier) {
        stretchSpan(by);
      } else {
        time.moveRange(by);
      }
      break;
    }
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      // A factor of 0.5 halves the visible range around its centre, which zooms in; 2 doubles it,
      // which zooms out.
      time.scaleRange(0.5, range.center());
      break;
    case Qt::Key_Minus:
      time.scaleRange(2, range.center());
      break;
    case Qt::Key_Home:
      fitAll();
      // fitAll already replots through markViewerFrames, so this case returns before the common
      // replot.
      return true;
    case Qt::Key_Escape:
      clearSpan();
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Menu:
      if (span_) {
        const double middle = (span_->first + span_->last) / 2.0;
        // The menu opens at the span's middle in x and at the middle of the axis rect in y.
        spanMenu_->popup(plot_->mapToGlobal(QPoint(int(time.coordToPixel(middle)), plot_->axisRect()->center().y())));
      } else if (key.key() != Qt::Key_Menu) {
        // Enter without a span acts like a click at the middle of the view. The menu key without a
        // span does nothing, yet it is still consumed.
        clickAt(QPoint(int(time.coordToPixel(range.center())), plot_->axisRect()->center().y()));
      }
      return true;
    default:
      return false;
  }
  // Reached after a move, a zoom, a stretch or an Esc; all of them change what must be drawn.
  plot_->replot();
  return true;
}

void PlotTab::stretchSpan(double by) {
  const auto count = static_cast<double>(frames_.timeline().size());
  // On an empty timeline no span can be made.
  if (count == 0) return;
  // Rounds a position to the nearest index and clamps it into 0..count−1.
  const auto inside = [count](double position) { return std::clamp(std::round(position), 0.0, count - 1); };
  // A span made with the mouse has no anchor, so the first Shift+arrow starts a new span from the
  // middle of the view. For example, a centre at 47.6 anchors at 48, → with step 10 gives 48..58,
  // and ← then returns to 48..48.
  if (!span_ || !keyAnchor_) {
    keyAnchor_ = inside(plot_->xAxis->range().center());
    keyEnd_ = *keyAnchor_;
  }
  keyEnd_ = inside(keyEnd_ + by);
  span_ = PositionRun{.first = static_cast<std::uint32_t>(std::min(*keyAnchor_, keyEnd_)),
                      .last = static_cast<std::uint32_t>(std::max(*keyAnchor_, keyEnd_))};
  // No replot here; keyPressed replots after the stretch.
  PlaceMark(spanMark_, *span_);
}

void PlotTab::clearSpan() {
  span_.reset();
  keyAnchor_.reset();
  spanMark_->setVisible(false);
}

void PlotTab::clickAt(QPoint at) {
  // Clicks do nothing unless the viewer shows the image drawn.
  if (!viewerShowsDrawn()) return;
  const auto timeline = frames_.timeline();
  const double position = std::round(plot_->xAxis->pixelToCoord(at.x()));
  // The comparison is written negated so that a NaN coordinate is rejected too.
  if (!(position >= 0 && position < static_cast<double>(timeline.size()))) return;
  // The viewer tells the plot where it went.
  moveViewer_(timeline[static_cast<std::size_t>(position)].frame);
}

void PlotTab::selectSpan(int left, int right, QPoint menuAt) {
  const auto count = static_cast<double>(frames_.timeline().size());
  // The positions whose frames stand between the two pixels.
  const double first = std::max(0.0, std::ceil(plot_->xAxis->pixelToCoord(left)));
  const double last = std::min(count - 1, std::floor(plot_->xAxis->pixelToCoord(right)));
  // A rectangle between two centres selects nothing, and neither does an empty timeline, where
  // last is −1.
  if (!(first <= last)) return;
  span_ = PositionRun{.first = static_cast<std::uint32_t>(first), .last = static_cast<std::uint32_t>(last)};
  // The anchor is dropped so that a later Shift+arrow starts afresh from the middle of the view.
  keyAnchor_.reset();
  PlaceMark(spanMark_, *span_);
  plot_->replot();
  spanMenu_->popup(menuAt);
}

std::vector<range_dialog::FrameRange> PlotTab::spanRanges() const {
  // Dereferences span_, so it must be called only while a span exists. In this code it is called
  // from the span menu's actions.
  return SpanFrameRanges(frames_.timeline(), *span_);
}

}  // namespace em5::ui
