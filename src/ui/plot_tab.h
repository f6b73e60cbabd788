// The tab "График": the frames in time order as QCustomPlot traces over
// bands of events and working cycles, the plot filling the tab beside the
// trace switches and the bands' legend. The wheel zooms and a drag pans the
// time axis, a double click fits everything, a click moves the frame viewer
// to the frame under it; the frames the viewer shows are marked, and the mark
// follows the viewer wherever it goes. A drag with Shift held selects a span,
// which offers its report and its export as CSV in a menu (the right button
// offers it again). A band's lane and legend entry tell in their tooltip
// what the band shows. The plot itself is drawn by plotting::FramePlot, as
// em5-cli plot draws it.
#pragma once

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "plotting/frame_plot.h"
#include "screens/main_screen.h"

class QCPItemRect;
class QLabel;
class QCustomPlot;
class QKeyEvent;
class QMenu;
class QTimer;

namespace em5::ui {

class PlotTab final : public QWidget, public TimelineView, public ViewerView {
  Q_OBJECT

 public:
  PlotTab(MainScreen& screen, std::function<void(std::uint32_t frame)> moveViewer, QWidget* parent);
  ~PlotTab() override;

  // Builds the traces and bands of the image at once while the tab is in
  // view, else once the window is idle (or when it comes into view first):
  // an opening does not wait for them, and the tab shown later only draws.
  void showTimeline(const SharedImageFacts& facts) override;
  // The frame viewer moved: the mark moves with it, the traces stay.
  void showPosition() override;
  void showRecords() override {}
  // The image drawn, none before the tab was first in view.
  const SharedImageFacts& drawn() const { return frames_.facts(); }
  // Everything in view: the whole time axis, each value axis over what it shows.
  void fitAll();
  // Marks the positions of the frames the frame viewer shows: one mark, or
  // two where they straddle the ring's start, each at least a few pixels wide.
  void markViewerFrames();

 signals:
  // The menu of the selected span: the image drawn and the index ranges of
  // its frames in time order.
  void spanReportAsked(const em5::SharedImageFacts& facts, const std::vector<range_dialog::FrameRange>& ranges);
  void spanCsvAsked(const em5::SharedImageFacts& facts, const std::vector<range_dialog::FrameRange>& ranges);

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The trace switches and the bands' legend, one under another.
  QWidget* makeLegend();
  void clickAt(QPoint at);
  // The keys on the plot: ← and → move the time axis a tenth of the stretch
  // in view, + and − zoom, Home shows the whole ring, Shift with ← or →
  // selects a span from the middle of the view, Enter or the menu key offers
  // the span's menu (Enter without a span moves the frame viewer to the
  // middle), Esc drops the span. False for any other key.
  bool keyPressed(const QKeyEvent& key);
  // The far end of a span selected by the keys moved by `by` positions.
  void stretchSpan(double by);
  void clearSpan();
  void build();
  // The viewer's marks placed for the time axis as it stands, not drawn yet.
  void placeViewerMarks();
  // Selects the frames between two x pixels and offers the span's menu at
  // `menuAt` (global); nothing when no frame lies between them.
  void selectSpan(int left, int right, QPoint menuAt);
  std::vector<range_dialog::FrameRange> spanRanges() const;

  MainScreen& screen_;
  std::function<void(std::uint32_t frame)> moveViewer_;
  // Whether the frame viewer shows the image drawn, so that the plot marks
  // its frames and a click moves it.
  bool viewerShowsDrawn() const;

  QLabel* note_;
  QCustomPlot* plot_;
  plotting::FramePlot frames_;
  // The image to draw when the tab next comes into view.
  SharedImageFacts toDraw_;
  std::array<QCPItemRect*, plot_tab::kViewerMarks.size()> viewerMarks_{};
  QCPItemRect* spanMark_;
  std::optional<PositionRun> span_;
  // Where a span selected by the keys began, and its far end.
  std::optional<double> keyAnchor_;
  double keyEnd_ = 0;
  QMenu* spanMenu_;
  QPoint pressedAt_;
  bool stale_ = true;
  QTimer* idleBuilder_;
};

}  // namespace em5::ui
