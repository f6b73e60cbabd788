// The frames of the session in time order drawn on a QCustomPlot: one step
// of the time axis per valid frame, labelled with the frames' dates and
// times; load in percent against the right axis, the other traces against
// the left; each band in a lane under the plot area; a pause of more than an
// hour a dashed line and a gap in the traces. The tab "График" and em5-cli
// plot draw through it alike.
#pragma once

#include <array>
#include <cstddef>

#include "screens/plot_tab.h"
#include "screens/session.h"

#include <QColor>

class QCPGraph;
class QCustomPlot;

namespace em5::plotting {

class BandLayer;

// Each band's lane under the plot area, in pixels.
inline constexpr int kLaneHeight = 7;

// A colour of the trace and band tables (0xRRGGBB).
QColor ColourOf(std::uint32_t rgb);

class FramePlot {
 public:
  // Sets the axes, the time labels, the band lanes and one graph per trace
  // (those on at start shown) on `plot`, which keeps them.
  FramePlot(QCustomPlot& plot, const Session& session);

  QCustomPlot& plot() const { return plot_; }

  // Fills the traces and bands from the session's frames in time order.
  void build();

  bool traceShown(std::size_t trace) const;
  void showTrace(std::size_t trace, bool on);

  // The time axis over the positions of `span`, both ends included, and each
  // value axis over what its shown traces hold there.
  void fit(PositionRun span);
  // Everything in view: the whole time axis.
  void fitAll();

  // The legend inside the plot area: the shown traces, then the bands.
  void showLegend();

 private:
  QCustomPlot& plot_;
  const Session& session_;
  std::array<QCPGraph*, kPlotTraces.size()> graphs_{};
  BandLayer* bands_;
};

}  // namespace em5::plotting
