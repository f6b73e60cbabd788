// The tab "График": the frames in time order as QCustomPlot traces over
// bands of events and working cycles. The wheel zooms and a drag pans the
// time axis, a double click fits everything, a click moves the frame viewer
// to the frame under it; the frames the viewer shows are marked.
#pragma once

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

#include "screens/main_screen.h"
#include "screens/plot_tab.h"

class QCheckBox;
class QCPGraph;
class QCPItemRect;
class QCustomPlot;

namespace em5::ui {

class BandLayer;

class PlotTab final : public QWidget, public TimelineView {
  Q_OBJECT

 public:
  PlotTab(MainScreen& screen, std::function<void(std::uint32_t frame)> moveViewer, QWidget* parent);
  ~PlotTab() override;

  // Builds the traces and bands at once while the tab is in view, else
  // when it next comes into view: an opening does not wait for them.
  void showTimeline() override;
  // Everything in view: the whole time axis, each value axis over what it shows.
  void fitAll();
  // Marks the positions of the frames the frame viewer shows.
  void markViewerFrames();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void clickAt(QPoint at);
  void build();

  MainScreen& screen_;
  std::function<void(std::uint32_t frame)> moveViewer_;
  QCustomPlot* plot_;
  std::array<QCPGraph*, kPlotTraces.size()> graphs_{};
  std::array<QCheckBox*, kPlotTraces.size()> switches_{};
  BandLayer* bands_;
  QCPItemRect* viewerMark_;
  QPoint pressedAt_;
  bool stale_ = true;
};

}  // namespace em5::ui
