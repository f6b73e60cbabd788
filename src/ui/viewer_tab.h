// The frame viewer's tab "Оперативная" and the overload viewer's tab
// "Перегрузки": a bevelled panel holding a read-only table over a horizontal
// scroll bar that follow the window's size, and on the frame tab the search
// panel below them. The table shows the viewer's cells as the screen model
// holds them, a text too long for its cell shortened with "…" and whole in
// its tooltip; the scroll bar, the keys and the wheel move its position. Tab
// and Shift+Tab leave the table; with Ctrl held the keys are the window's.
// The tab is never smaller than its rows need to be read whole: in a smaller
// window the page scrolls.
#pragma once

#include <QWidget>

#include "screens/record_viewer.h"

class QFrame;
class QScrollBar;
class QTableView;

namespace em5::ui {

class SearchPanelBox;
class ViewerModel;

class ViewerTab final : public QWidget, public ViewerView {
  Q_OBJECT

 public:
  // `below` (the search panel) lies under the panel, or none.
  ViewerTab(RecordViewer& viewer, SearchPanelBox* below, QWidget* parent);
  ~ViewerTab() override;

  // Row height and column width from the table's size, as each activation
  // of the main window lays them out.
  void fitGrid();

  void showPosition() override;
  void showRecords() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The panel fills the tab's width; on the frame tab also its height above
  // the search panel.
  void placePanel();
  // Arrows step one record, Page Up and Page Down a page, Home and End go to
  // the ends; false for any other key.
  bool pageByKey(int key);
  // The smallest panel whose rows show their texts whole.
  int smallestPanelHeight() const;

  RecordViewer& viewer_;
  SearchPanelBox* below_;
  QFrame* panel_;
  QTableView* grid_;
  QScrollBar* scrollBar_;
  ViewerModel* model_;
};

}  // namespace em5::ui
