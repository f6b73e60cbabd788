#include "ui/plot_tab.h"

#include <QCheckBox>
#include <QLabel>
#include <qcustomplot.h>

#include <cmath>

#include "image/pointers.h"
#include "toolkit/qt_text.h"
#include "ui/geometry.h"

namespace em5::ui {

namespace {

// Each band's lane under the plot area, in pixels.
constexpr int kLaneHeight = 7;
constexpr int kLanesHeight = kLaneHeight * static_cast<int>(kPlotBands.size());
// A press and release closer than this is a click, not a drag.
constexpr int kClickSlack = 3;

QColor ColourOf(std::uint32_t rgb) { return QColor::fromRgb(rgb); }

// Labels the time axis with the date and time of the frame at each tick.
class FrameTicker final : public QCPAxisTicker {
 public:
  explicit FrameTicker(const MainScreen& screen) : screen_(screen) {}

 protected:
  QString getTickLabel(double tick, const QLocale&, QChar, int) override {
    return ToQString(PositionLabel(screen_.session.image, screen_.session.timeline.frames(), tick));
  }

 private:
  const MainScreen& screen_;
};

}  // namespace

// The bands in their lanes between the plot area and the time axis, which
// stands lower by their height, and the breaks as dashed lines across the
// plot area. Only what lies in view is drawn, runs closer than a pixel as one.
class BandLayer final : public QCPLayerable {
 public:
  explicit BandLayer(QCustomPlot* plot) : QCPLayerable(plot, "main") {}

  std::array<std::vector<PositionRun>, kPlotBands.size()> runs;
  std::vector<std::uint32_t> breaks;

 protected:
  void applyDefaultAntialiasingHint(QCPPainter* painter) const override { painter->setAntialiasing(false); }

  QRect clipRect() const override {
    const QRect area = parentPlot()->axisRect()->rect();
    return area.adjusted(0, 0, 0, kLanesHeight + 1);
  }

  void draw(QCPPainter* painter) override {
    const QCPAxis* x = parentPlot()->xAxis;
    const QRect area = parentPlot()->axisRect()->rect();
    const double from = x->range().lower;
    const double to = x->range().upper;
    for (std::size_t b = 0; b < kPlotBands.size(); ++b) {
      painter->setPen(Qt::NoPen);
      painter->setBrush(ColourOf(kPlotBands[b].colour));
      const int top = area.bottom() + 1 + static_cast<int>(b) * kLaneHeight;
      const auto& bandRuns = runs[b];
      auto run = std::ranges::lower_bound(bandRuns, from - 1, {}, [](const PositionRun& r) { return double(r.last); });
      int pendingLeft = 0;
      int pendingRight = -1;
      for (; run != bandRuns.end() && run->first <= to + 1; ++run) {
        const int left = static_cast<int>(std::floor(x->coordToPixel(run->first - 0.5)));
        const int right = std::max(left + 1, static_cast<int>(std::ceil(x->coordToPixel(run->last + 0.5))));
        if (left <= pendingRight) {
          pendingRight = std::max(pendingRight, right);
          continue;
        }
        if (pendingRight >= 0) painter->drawRect(QRect(pendingLeft, top, pendingRight - pendingLeft, kLaneHeight - 1));
        pendingLeft = left;
        pendingRight = right;
      }
      if (pendingRight >= 0) painter->drawRect(QRect(pendingLeft, top, pendingRight - pendingLeft, kLaneHeight - 1));
    }
    painter->setPen(QPen(Qt::gray, 1, Qt::DashLine));
    auto at = std::ranges::lower_bound(breaks, from, {}, [](std::uint32_t p) { return double(p); });
    int lastPixel = -1;
    for (; at != breaks.end() && *at <= to; ++at) {
      const int pixel = static_cast<int>(x->coordToPixel(*at + 0.5));
      if (pixel == lastPixel) continue;
      painter->drawLine(QLineF(pixel, area.top(), pixel, area.bottom()));
      lastPixel = pixel;
    }
  }
};

PlotTab::PlotTab(MainScreen& screen, std::function<void(std::uint32_t frame)> moveViewer, QWidget* parent)
    : QWidget(parent), screen_(screen), moveViewer_(std::move(moveViewer)), plot_(new QCustomPlot(this)) {
  plot_->setObjectName(ToQString(plot_tab::kPlot));
  plot_->setGeometry(ToQRect(plot_tab::kPlotPlace));
  plot_->setNoAntialiasingOnDrag(true);
  plot_->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
  plot_->axisRect()->setRangeDrag(Qt::Horizontal);
  plot_->axisRect()->setRangeZoom(Qt::Horizontal);
  plot_->xAxis->setTicker(QSharedPointer<FrameTicker>::create(screen_));
  plot_->xAxis->setOffset(kLanesHeight);
  plot_->yAxis2->setVisible(true);
  plot_->yAxis->setLabel(ToQString(kPlotTraces[1].caption));
  plot_->yAxis2->setLabel(ToQString(kPlotTraces[0].caption));
  bands_ = new BandLayer(plot_);

  viewerMark_ = new QCPItemRect(plot_);
  viewerMark_->setPen(QPen(QColor(0, 0, 200, 160)));
  viewerMark_->setBrush(QColor(0, 0, 255, 40));
  viewerMark_->setVisible(false);

  Point at = plot_tab::kFirstSwitch;
  for (std::size_t i = 0; i < kPlotTraces.size(); ++i) {
    const PlotTrace& trace = kPlotTraces[i];
    // Load in percent against the right axis, every other trace against the left.
    graphs_[i] = plot_->addGraph(plot_->xAxis, i == 0 ? plot_->yAxis2 : plot_->yAxis);
    graphs_[i]->setPen(QPen(ColourOf(trace.colour)));
    graphs_[i]->setAdaptiveSampling(true);
    graphs_[i]->setVisible(trace.onAtStart);
    auto* box = new QCheckBox(ToQString(trace.caption), this);
    box->setObjectName(ToQString(trace.name));
    box->setChecked(trace.onAtStart);
    box->setStyleSheet(QStringLiteral("color: %1").arg(ColourOf(trace.colour).name()));
    box->setGeometry(at.x, at.y, plot_tab::kSwitchWidth, plot_tab::kSwitchPitch);
    connect(box, &QCheckBox::toggled, this, [this, i](bool on) {
      graphs_[i]->setVisible(on);
      plot_->replot();
    });
    switches_[i] = box;
    at.y += plot_tab::kSwitchPitch;
  }
  at.y += plot_tab::kLegendGap;
  for (const PlotBand& band : kPlotBands) {
    auto* swatch = new QLabel(this);
    swatch->setAutoFillBackground(true);
    swatch->setStyleSheet(QStringLiteral("background: %1").arg(ColourOf(band.colour).name()));
    swatch->setGeometry(at.x, at.y + 5, 16, kLaneHeight);
    auto* caption = new QLabel(ToQString(band.caption), this);
    caption->setGeometry(at.x + 22, at.y, plot_tab::kSwitchWidth - 22, plot_tab::kSwitchPitch - 4);
    at.y += plot_tab::kSwitchPitch - 4;
  }

  connect(plot_, &QCustomPlot::mouseDoubleClick, this, [this] { fitAll(); });
  connect(plot_, &QCustomPlot::mousePress, this, [this](QMouseEvent* event) { pressedAt_ = event->pos(); });
  connect(plot_, &QCustomPlot::mouseRelease, this, [this](QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && (event->pos() - pressedAt_).manhattanLength() <= kClickSlack) {
      clickAt(event->pos());
    }
  });
  screen_.timelineViews.attach(this);
}

PlotTab::~PlotTab() { screen_.timelineViews.detach(this); }

void PlotTab::showTimeline() {
  stale_ = true;
  if (isVisible()) build();
}

void PlotTab::build() {
  stale_ = false;
  const Session& session = screen_.session;
  const auto timeline = session.timeline.frames();
  const std::vector<std::uint32_t> breaks = BreakPositions(timeline);
  for (std::size_t i = 0; i < kPlotTraces.size(); ++i) {
    QVector<QCPGraphData> points;
    points.reserve(static_cast<qsizetype>(timeline.size() + breaks.size()));
    auto nextBreak = breaks.begin();
    for (std::uint32_t p = 0; p < timeline.size(); ++p) {
      points.append({double(p), TraceValue(kPlotTraces[i], FrameAt(session.image, timeline[p].frame))});
      if (nextBreak != breaks.end() && *nextBreak == p) {
        // No line across a pause of more than an hour.
        points.append({p + 0.5, std::nan("")});
        ++nextBreak;
      }
    }
    graphs_[i]->data()->set(points, true);
  }
  for (std::size_t b = 0; b < kPlotBands.size(); ++b) {
    bands_->runs[b] = BandRuns(session.image, timeline, kPlotBands[b]);
  }
  bands_->breaks = breaks;
  fitAll();
}

void PlotTab::fitAll() {
  const auto count = static_cast<double>(screen_.session.timeline.frames().size());
  plot_->xAxis->setRange(-0.5, std::max(count, 1.0) - 0.5);
  plot_->yAxis->rescale(true);
  plot_->yAxis2->rescale(true);
  plot_->yAxis->scaleRange(1.05);
  plot_->yAxis2->scaleRange(1.05);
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
  viewerMark_->setVisible(screen_.session.validImage && from.has_value());
  if (from) {
    viewerMark_->topLeft->setType(QCPItemPosition::ptPlotCoords);
    viewerMark_->topLeft->setTypeY(QCPItemPosition::ptAxisRectRatio);
    viewerMark_->topLeft->setCoords(*from - 0.5, 0);
    viewerMark_->bottomRight->setType(QCPItemPosition::ptPlotCoords);
    viewerMark_->bottomRight->setTypeY(QCPItemPosition::ptAxisRectRatio);
    viewerMark_->bottomRight->setCoords(*to + 0.5, 1);
  }
  plot_->replot();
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
  moveViewer_(timeline[static_cast<std::size_t>(position)].frame);
  markViewerFrames();
}

}  // namespace em5::ui
