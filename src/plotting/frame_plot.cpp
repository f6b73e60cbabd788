#include "plotting/frame_plot.h"

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>

#include "toolkit/qt_text.h"

namespace em5::plotting {

namespace {

constexpr int kLanesHeight = kLaneHeight * static_cast<int>(kPlotBands.size());

// Load in percent stands against the right axis, every other trace against
// the left, which is captioned with the mass, the other trace on at start.
constexpr std::size_t kLoadTrace = 0;
constexpr std::size_t kMassTrace = 1;
static_assert(kPlotTraces[kLoadTrace].field == frame_field::kLoadPercent &&
              kPlotTraces[kMassTrace].field == frame_field::kLoadMass);

// A fitted axis leaves this share of its values' span free, half above and half below.
constexpr double kFitMargin = 1.05;
// The legend lets the traces show through a little.
const QColor kLegendBackground(255, 255, 255, 220);

// Labels the time axis with the date and time of the frame at each tick.
class FrameTicker final : public QCPAxisTicker {
 public:
  explicit FrameTicker(const Session& session) : session_(session) {}

 protected:
  QString getTickLabel(double tick, const QLocale&, QChar, int) override {
    return ToQString(PositionLabel(session_.image, session_.timeline.frames(), tick));
  }

 private:
  const Session& session_;
};

// A band in the legend: its colour as a lane, then its caption.
class BandLegendItem final : public QCPAbstractLegendItem {
 public:
  BandLegendItem(QCPLegend* legend, const PlotBand& band) : QCPAbstractLegendItem(legend), band_(band) {}

 protected:
  void draw(QCPPainter* painter) override {
    const QSize icon = mParentLegend->iconSize();
    const QRect lane(mRect.left(), mRect.top() + (icon.height() - kLaneHeight) / 2, icon.width(), kLaneHeight);
    painter->setPen(Qt::NoPen);
    painter->setBrush(ColourOf(band_.colour));
    painter->drawRect(lane);
    painter->setFont(mParentLegend->font());
    painter->setPen(mParentLegend->textColor());
    painter->drawText(mRect.adjusted(icon.width() + mParentLegend->iconTextPadding(), 0, 0, 0),
                      Qt::AlignLeft | Qt::AlignVCenter, caption());
  }

  QSize minimumOuterSizeHint() const override {
    const QSize icon = mParentLegend->iconSize();
    const QSize text = QFontMetrics(mParentLegend->font()).size(0, caption());
    return QSize(icon.width() + mParentLegend->iconTextPadding() + text.width(),
                 std::max(icon.height(), text.height())) +
           QSize(mMargins.left() + mMargins.right(), mMargins.top() + mMargins.bottom());
  }

 private:
  QString caption() const { return ToQString(band_.caption); }

  const PlotBand& band_;
};

}  // namespace

QColor ColourOf(std::uint32_t rgb) { return QColor::fromRgb(rgb); }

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

FramePlot::FramePlot(QCustomPlot& plot, const Session& session) : plot_(plot), session_(session) {
  plot_.xAxis->setTicker(QSharedPointer<FrameTicker>::create(session_));
  plot_.xAxis->setOffset(kLanesHeight);
  plot_.yAxis2->setVisible(true);
  plot_.yAxis->setLabel(ToQString(kPlotTraces[kMassTrace].caption));
  plot_.yAxis2->setLabel(ToQString(kPlotTraces[kLoadTrace].caption));
  bands_ = new BandLayer(&plot_);
  for (std::size_t i = 0; i < kPlotTraces.size(); ++i) {
    const PlotTrace& trace = kPlotTraces[i];
    graphs_[i] = plot_.addGraph(plot_.xAxis, i == kLoadTrace ? plot_.yAxis2 : plot_.yAxis);
    graphs_[i]->setName(ToQString(trace.caption));
    graphs_[i]->setPen(QPen(ColourOf(trace.colour)));
    graphs_[i]->setAdaptiveSampling(true);
    graphs_[i]->setVisible(trace.onAtStart);
  }
}

void FramePlot::build() {
  const auto timeline = session_.timeline.frames();
  const std::vector<std::uint32_t> breaks = BreakPositions(timeline);
  for (std::size_t i = 0; i < kPlotTraces.size(); ++i) {
    QVector<QCPGraphData> points;
    points.reserve(static_cast<qsizetype>(timeline.size()) + static_cast<qsizetype>(breaks.size()));
    auto nextBreak = breaks.begin();
    for (std::uint32_t p = 0; p < timeline.size(); ++p) {
      points.append({double(p), TraceValue(kPlotTraces[i], FrameAt(session_.image, timeline[p].frame))});
      if (nextBreak != breaks.end() && *nextBreak == p) {
        // No line across a pause of more than an hour.
        points.append({p + 0.5, std::nan("")});
        ++nextBreak;
      }
    }
    graphs_[i]->data()->set(points, true);
  }
  for (std::size_t b = 0; b < kPlotBands.size(); ++b) {
    bands_->runs[b] = BandRuns(session_.image, timeline, kPlotBands[b]);
  }
  bands_->breaks = breaks;
}

bool FramePlot::traceShown(std::size_t trace) const { return graphs_[trace]->visible(); }

void FramePlot::showTrace(std::size_t trace, bool on) { graphs_[trace]->setVisible(on); }

void FramePlot::fit(PositionRun span) {
  const QCPRange keys(span.first - 0.5, span.last + 0.5);
  plot_.xAxis->setRange(keys);
  for (QCPAxis* axis : {plot_.yAxis, plot_.yAxis2}) {
    bool anyFound = false;
    QCPRange values;
    for (QCPGraph* graph : graphs_) {
      if (graph->valueAxis() != axis || !graph->visible()) continue;
      bool found = false;
      const QCPRange range = graph->getValueRange(found, QCP::sdBoth, keys);
      if (!found) continue;
      if (anyFound) {
        values.expand(range);
      } else {
        values = range;
      }
      anyFound = true;
    }
    if (!anyFound) continue;
    axis->setRange(values);
    // A flat trace keeps some height, as QCustomPlot's own rescaling gives it.
    if (values.size() == 0) axis->setRange(values.lower - 1, values.upper + 1);
    axis->scaleRange(kFitMargin);
  }
}

void FramePlot::fitAll() {
  const auto count = static_cast<std::uint32_t>(session_.timeline.frames().size());
  fit({.first = 0, .last = std::max(count, 1u) - 1});
}

void FramePlot::showLegend() {
  QCPLegend* legend = plot_.legend;
  legend->setVisible(true);
  legend->setBrush(kLegendBackground);
  for (QCPGraph* graph : graphs_) {
    if (!graph->visible()) graph->removeFromLegend();
  }
  for (const PlotBand& band : kPlotBands) legend->addItem(new BandLegendItem(legend, band));
  plot_.axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignLeft);
}

}  // namespace em5::plotting
