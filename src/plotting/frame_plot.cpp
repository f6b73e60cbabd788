#include "plotting/frame_plot.h"

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>

#include "toolkit/qt_text.h"

namespace em5::plotting {

namespace {

constexpr int kLanesHeight = kLaneHeight * static_cast<int>(kPlotBands.size());
// Between a lane's caption and the plot area.
constexpr int kCaptionGap = 6;
// A lane not drawn on, so that the lanes stand apart.
const QColor kLaneBackground{0xF2, 0xF2, 0xF2};
// The legend's items side by side before the next row.
constexpr int kLegendColumns = 4;
// A fitted axis leaves this share of its values' span free, half above and half below.
constexpr double kFitMargin = 1.05;

// The lanes' captions, a little smaller than the lanes are high.
QFont LaneFont(const QCustomPlot& plot) {
  QFont font = plot.font();
  font.setPixelSize(kLaneHeight - 3);
  return font;
}

// The time axis marked at round times, as many as its width holds.
class FrameTicker final : public QCPAxisTicker {
 public:
  FrameTicker(const FramePlot& frames, const QCPAxis& axis) : frames_(frames), axis_(axis) {}

  void generate(const QCPRange& range, const QLocale&, QChar, int, QVector<double>& ticks, QVector<double>* subTicks,
                QVector<QString>* tickLabels) override {
    const QFontMetrics metrics(axis_.tickLabelFont());
    const int labelWidth = metrics.horizontalAdvance(QStringLiteral("00.00.0000")) + 2 * metrics.averageCharWidth();
    // The marks are asked for before the plot is laid out anew: the width
    // of the plot, less the margins it had last time.
    const QMargins margins = axis_.axisRect()->margins();
    const int width = axis_.parentPlot()->viewport().width() - margins.left() - margins.right();
    const auto mostTicks = static_cast<std::size_t>(std::max(1, width / labelWidth));
    ticks.clear();
    if (subTicks) subTicks->clear();
    if (tickLabels) tickLabels->clear();
    for (const TimeTick& tick : TimeTicks(frames_.timeline(), range.lower, range.upper, mostTicks)) {
      ticks.append(tick.position);
      if (tickLabels) tickLabels->append(ToQString(tick.label));
    }
  }

 private:
  const FramePlot& frames_;
  const QCPAxis& axis_;
};

}  // namespace

QColor ColourOf(std::uint32_t rgb) { return QColor::fromRgb(rgb); }

// The bands in their lanes between the plot area and the time axis, which
// stands lower by their height, each captioned at its left, outside the
// plot area; and the breaks as dashed lines across the plot area. Only what
// lies in view is drawn, runs closer than a pixel as one.
class BandLayer final : public QCPLayerable {
 public:
  explicit BandLayer(QCustomPlot* plot) : QCPLayerable(plot, "main") {
    const QFontMetrics metrics(LaneFont(*plot));
    for (const PlotBand& band : kPlotBands) {
      captionRoom_ = std::max(captionRoom_, metrics.horizontalAdvance(ToQString(band.caption)) + 2 * kCaptionGap);
    }
  }

  BandRunLists runs;
  std::vector<std::uint32_t> breaks;

  // Room for the captions left of the plot area.
  int captionRoom() const { return captionRoom_; }

  // Band b's lane with its caption.
  QRect lane(std::size_t b) const {
    const QRect area = parentPlot()->axisRect()->rect();
    return {area.left() - captionRoom_, area.bottom() + 1 + static_cast<int>(b) * kLaneHeight,
            captionRoom_ + area.width(), kLaneHeight};
  }

 protected:
  void applyDefaultAntialiasingHint(QCPPainter* painter) const override { painter->setAntialiasing(false); }

  QRect clipRect() const override {
    const QRect area = parentPlot()->axisRect()->rect();
    return area.adjusted(-captionRoom_, 0, 0, kLanesHeight + 1);
  }

  void draw(QCPPainter* painter) override {
    const QCPAxis* x = parentPlot()->xAxis;
    const QRect area = parentPlot()->axisRect()->rect();
    const double from = x->range().lower;
    const double to = x->range().upper;
    painter->setFont(LaneFont(*parentPlot()));
    for (std::size_t b = 0; b < kPlotBands.size(); ++b) {
      const QRect whole = lane(b);
      const QRect inArea(area.left(), whole.top(), area.width(), kLaneHeight - 1);
      painter->setPen(Qt::black);
      painter->drawText(whole.adjusted(0, 0, -area.width() - kCaptionGap, 0), Qt::AlignRight | Qt::AlignVCenter,
                        ToQString(kPlotBands[b].caption));
      painter->setPen(Qt::NoPen);
      painter->setBrush(kLaneBackground);
      painter->drawRect(inArea);
      painter->setBrush(ColourOf(kPlotBands[b].colour));
      const auto drawRun = [&](int left, int right) {
        painter->drawRect(QRect(left, inArea.top(), right - left, inArea.height()).intersected(inArea));
      };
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
        if (pendingRight >= 0) drawRun(pendingLeft, pendingRight);
        pendingLeft = left;
        pendingRight = right;
      }
      if (pendingRight >= 0) drawRun(pendingLeft, pendingRight);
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

 private:
  int captionRoom_ = 0;
};

FramePlot::FramePlot(QCustomPlot& plot) : plot_(plot) {
  plot_.xAxis->setTicker(QSharedPointer<FrameTicker>::create(*this, *plot_.xAxis));
  plot_.xAxis->setSubTicks(false);
  plot_.xAxis->setOffset(kLanesHeight);
  bands_ = new BandLayer(&plot_);
  plot_.axisRect()->setMinimumMargins(QMargins(bands_->captionRoom(), 0, 0, 0));
  // Load in percent against the right axis, every other unit against one at the left.
  for (std::size_t a = 0; a < axes_.size(); ++a) {
    const auto unit = static_cast<PlotAxis>(a);
    axes_[a] = unit == PlotAxis::Percent  ? plot_.yAxis2
               : unit == PlotAxis::Tonnes ? plot_.yAxis
                                          : plot_.axisRect()->addAxis(QCPAxis::atLeft);
    axes_[a]->setLabel(ToQString(kPlotAxisCaptions[a]));
  }
  for (std::size_t i = 0; i < kPlotTraces.size(); ++i) {
    const PlotTrace& trace = kPlotTraces[i];
    graphs_[i] = plot_.addGraph(plot_.xAxis, axes_[static_cast<std::size_t>(trace.axis)]);
    graphs_[i]->setName(ToQString(trace.caption));
    graphs_[i]->setPen(QPen(ColourOf(trace.colour)));
    graphs_[i]->setAdaptiveSampling(true);
    graphs_[i]->setVisible(trace.onAtStart);
  }
  showAxesInUse();
}

std::span<const TimedFrame> FramePlot::timeline() const {
  return facts_ ? facts_->timeline() : std::span<const TimedFrame>();
}

void FramePlot::build(SharedImageFacts facts) {
  facts_ = std::move(facts);
  const auto timeline = this->timeline();
  breaks_ = BreakPositions(timeline);
  filled_.fill(false);
  for (std::size_t i = 0; i < kPlotTraces.size(); ++i) {
    if (graphs_[i]->visible()) {
      fillTrace(i);
    } else {
      graphs_[i]->data()->clear();
    }
  }
  bands_->runs = BandRuns(*facts_);
  bands_->breaks = breaks_;
}

void FramePlot::fillTrace(std::size_t trace) {
  const auto timeline = this->timeline();
  QVector<QCPGraphData> points;
  points.reserve(static_cast<qsizetype>(timeline.size()) + static_cast<qsizetype>(breaks_.size()));
  auto nextBreak = breaks_.begin();
  for (std::uint32_t p = 0; p < timeline.size(); ++p) {
    points.append({double(p), TraceValue(kPlotTraces[trace], FrameAt(facts_->image(), timeline[p].frame))});
    if (nextBreak != breaks_.end() && *nextBreak == p) {
      // No line across a pause of more than an hour.
      points.append({p + 0.5, std::nan("")});
      ++nextBreak;
    }
  }
  graphs_[trace]->data()->set(points, true);
  filled_[trace] = true;
}

bool FramePlot::traceShown(std::size_t trace) const { return graphs_[trace]->visible(); }

void FramePlot::showTrace(std::size_t trace, bool on) {
  graphs_[trace]->setVisible(on);
  if (on && !filled_[trace]) fillTrace(trace);
  showAxesInUse();
  // A trace switched on is seen whole over the stretch in view.
  if (on) fitValueAxis(*graphs_[trace]->valueAxis(), plot_.xAxis->range());
}

void FramePlot::showAxesInUse() {
  for (QCPAxis* axis : axes_) {
    std::vector<const QCPGraph*> shown;
    for (const QCPGraph* graph : graphs_) {
      if (graph->valueAxis() == axis && graph->visible()) shown.push_back(graph);
    }
    axis->setVisible(!shown.empty());
    // An axis of one trace takes its colour.
    axis->setLabelColor(shown.size() == 1 ? shown.front()->pen().color() : QColor(Qt::black));
  }
}

void FramePlot::fit(PositionRun span) {
  const QCPRange keys(span.first - 0.5, span.last + 0.5);
  plot_.xAxis->setRange(keys);
  for (QCPAxis* axis : axes_) fitValueAxis(*axis, keys);
}

void FramePlot::fitValueAxis(QCPAxis& axis, const QCPRange& keys) {
  bool anyFound = false;
  QCPRange values;
  for (QCPGraph* graph : graphs_) {
    if (graph->valueAxis() != &axis || !graph->visible()) continue;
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
  if (!anyFound) return;
  axis.setRange(values);
  // A flat trace keeps some height, as QCustomPlot's own rescaling gives it.
  if (values.size() == 0) axis.setRange(values.lower - 1, values.upper + 1);
  axis.scaleRange(kFitMargin);
}

void FramePlot::fitAll() {
  const auto count = static_cast<std::uint32_t>(timeline().size());
  fit({.first = 0, .last = std::max(count, 1u) - 1});
}

void FramePlot::showLegend() {
  QCPLegend* legend = plot_.legend;
  legend->setVisible(true);
  for (QCPGraph* graph : graphs_) {
    if (!graph->visible()) graph->removeFromLegend();
  }
  // A row of its own under the time axis, its items side by side.
  auto* row = new QCPLayoutGrid;
  plot_.plotLayout()->addElement(1, 0, row);
  plot_.plotLayout()->setRowStretchFactor(1, 0.001);
  row->setMargins(QMargins(bands_->captionRoom(), 0, 5, 5));
  plot_.axisRect()->insetLayout()->take(legend);
  row->addElement(0, 0, legend);
  legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
  legend->setWrap(kLegendColumns);
}

std::optional<std::size_t> FramePlot::bandAt(QPoint at) const {
  for (std::size_t b = 0; b < kPlotBands.size(); ++b) {
    if (bands_->lane(b).contains(at)) return b;
  }
  return std::nullopt;
}

}  // namespace em5::plotting
