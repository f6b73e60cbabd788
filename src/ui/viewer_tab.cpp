#include "ui/viewer_tab.h"

#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <algorithm>

#include "image/pointers.h"
#include "screens/main_window.h"
#include "ui/look.h"
#include "ui/qt_text.h"

namespace em5::ui {

namespace {

constexpr int kPanelWidth = 950;
constexpr int kBevel = 3;
// Room the table keeps free around its rows and columns.
constexpr int kGridSlack = 10;
constexpr QRect kSearchGroup{2, 494, 945, 73};

}  // namespace

const ViewerLayout kFrameViewerLayout{"StringGrid1", "ScrollBar1", 24, 9, 7, 490, 25, kLastFramePosition, true};
const ViewerLayout kOverloadViewerLayout{"StringGrid2", "ScrollBar2", 7, 9, 8, 185, 17, kLastOverloadPosition, false};

ViewerTab::ViewerTab(const ViewerLayout& layout, QWidget* parent) : QWidget(parent), layout_(layout) {
  auto* panel = new QFrame(this);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setLineWidth(kBevel);
  panel->setGeometry(0, 0, kPanelWidth, layout.panelHeight);

  const int innerWidth = kPanelWidth - 2 * kBevel;
  const int gridHeight = layout.panelHeight - 2 * kBevel - layout.scrollBarHeight;

  grid_ = new QTableWidget(layout.rows, layout.columns, panel);
  grid_->setObjectName(ToQString(layout.grid));
  grid_->setGeometry(kBevel, kBevel, innerWidth, gridHeight);
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->viewport()->setCursor(Qt::PointingHandCursor);
  StyleAsValue(*grid_);

  scrollBar_ = new QScrollBar(Qt::Horizontal, panel);
  scrollBar_->setObjectName(ToQString(layout.scrollBar));
  scrollBar_->setRange(0, static_cast<int>(layout.lastPosition));
  scrollBar_->setSingleStep(1);
  scrollBar_->setPageStep(1);
  scrollBar_->setGeometry(kBevel, kBevel + gridHeight, innerWidth, layout.scrollBarHeight);

  if (layout.withSearch) {
    searchGroup_ = new QGroupBox(ToQString(main_window::kSearchGroupCaption), this);
    StyleGroupBox(*searchGroup_);
    searchGroup_->setGeometry(kSearchGroup);
  }
  fitGrid();
}

void ViewerTab::setPosition(std::uint32_t position) {
  scrollBar_->setValue(static_cast<int>(std::min(position, layout_.lastPosition)));
}

void ViewerTab::fitGrid() {
  const int rowHeight = (grid_->height() - kGridSlack) / layout_.rows;
  const int columnWidth = (grid_->width() - kGridSlack) / layout_.columnsShown;
  for (int row = 0; row < layout_.rows; ++row) grid_->setRowHeight(row, rowHeight);
  for (int column = 0; column < layout_.columns; ++column) grid_->setColumnWidth(column, columnWidth);
}

}  // namespace em5::ui
