// The frames of one image in time order drawn on a QCustomPlot: one step
// of the time axis per valid frame, marked at round times; one value axis
// per unit in use, load in percent at the right, the others at the left;
// each band in a captioned lane under the plot area; a pause of more than an
// hour a dashed line and a gap in the traces. The tab "График" and em5-cli
// plot draw through it alike.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>

#include "screens/plot_tab.h"
#include "screens/image_facts.h"

#include <QColor>
#include <QPoint>

class QCPAxis;
class QCPRange;
class QCPGraph;
class QCustomPlot;

namespace em5::plotting {

class BandLayer;

// Each band's lane under the plot area, in pixels.
inline constexpr int kLaneHeight = 14;

// A colour of the trace and band tables (0xRRGGBB).
QColor ColourOf(std::uint32_t rgb);

class FramePlot {
 public:
  // Sets the axes, the time marks, the band lanes and one graph per trace
  // (those on at start shown) on `plot`, which keeps them.
  explicit FramePlot(QCustomPlot& plot);
  FramePlot(const FramePlot&) = delete;
  FramePlot& operator=(const FramePlot&) = delete;

  QCustomPlot& plot() const { return plot_; }

  // Fills the shown traces and the bands from the image's frames in time
  // order, and keeps the image for the traces shown later.
  void build(SharedImageFacts facts);
  // The image drawn, none before the first build, and its frames in time order.
  const SharedImageFacts& facts() const { return facts_; }
  std::span<const TimedFrame> timeline() const;

  bool traceShown(std::size_t trace) const;
  // Shows or hides a trace, and with it its value axis where no other
  // shown trace is drawn against that axis; a trace shown has its axis
  // fitted to what the traces against it hold in the stretch in view.
  void showTrace(std::size_t trace, bool on);

  // The time axis over the positions of `span`, both ends included, and each
  // value axis over what its shown traces hold there.
  void fit(PositionRun span);
  // Everything in view: the whole time axis.
  void fitAll();

  // The legend of the shown traces under the time axis, outside the data
  // (the bands' lanes carry their captions).
  void showLegend();

  // The band whose lane, or the lane's caption, lies under a point of the plot.
  std::optional<std::size_t> bandAt(QPoint at) const;

 private:
  void showAxesInUse();
  void fillTrace(std::size_t trace);
  // A value axis over what its shown traces hold between the keys.
  void fitValueAxis(QCPAxis& axis, const QCPRange& keys);

  QCustomPlot& plot_;
  SharedImageFacts facts_;
  std::array<QCPGraph*, kPlotTraces.size()> graphs_{};
  // The traces filled from the frames of the last build.
  std::array<bool, kPlotTraces.size()> filled_{};
  std::vector<std::uint32_t> breaks_;
  std::array<QCPAxis*, kPlotAxisCaptions.size()> axes_{};
  BandLayer* bands_;
};

}  // namespace em5::plotting
