// The frame viewer's tab "Оперативная" and the overload viewer's tab
// "Перегрузки": a bevelled panel holding a read-only table over a horizontal
// scroll bar, and on the frame tab the group "Поиск" below it. What the
// tables show is drawn by the viewers themselves.
#pragma once

#include <QWidget>
#include <cstdint>
#include <string_view>

class QGroupBox;
class QScrollBar;
class QTableWidget;

namespace em5::ui {

struct ViewerLayout {
  std::string_view grid;
  std::string_view scrollBar;
  int rows;
  int columns;
  // The columns the visible width is shared among (records plus the heading column).
  int columnsShown;
  int panelHeight;
  int scrollBarHeight;
  std::uint32_t lastPosition;
  bool withSearch;
};

extern const ViewerLayout kFrameViewerLayout;
extern const ViewerLayout kOverloadViewerLayout;

class ViewerTab final : public QWidget {
  Q_OBJECT

 public:
  ViewerTab(const ViewerLayout& layout, QWidget* parent);

  QTableWidget* grid() const { return grid_; }
  QScrollBar* scrollBar() const { return scrollBar_; }
  // None on the overload tab.
  QGroupBox* searchGroup() const { return searchGroup_; }

  // Limited to the scroll bar's range; the bar tells of a change only when
  // the position differs from the current one.
  void setPosition(std::uint32_t position);

  // Row height and column width from the table's size, as each activation of
  // the main window lays them out.
  void fitGrid();

 private:
  const ViewerLayout& layout_;
  QTableWidget* grid_;
  QScrollBar* scrollBar_;
  QGroupBox* searchGroup_ = nullptr;
};

}  // namespace em5::ui
