/*
 * Builds the tab widget that shows a RecordViewer: a raised QFrame holds a QTableView over a
 * horizontal QScrollBar, with an optional search panel placed under the frame. ViewerModel reads
 * cell texts and the marked column straight from the viewer, and CellDelegate asks the ViewerTable
 * for each cell's colour and offsets when painting. The scroll bar, the arrow and page keys, and
 * the wheel all end in viewer_.setPosition. The constructor attaches the tab to the viewer as its
 * ViewerView, and the destructor detaches it. placePanel runs at construction and on every resize
 * and ends with fitGrid; smallestPanelHeight bounds both the panel and the tab's minimum height.
 */
#include "ui/viewer_tab.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFrame>
#include <QHelpEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolTip>
#include <QWheelEvent>

#include "screens/search_panel.h"
#include "toolkit/qt_text.h"
#include "ui/look.h"
#include "ui/search_panel.h"

namespace em5::ui {

namespace {

// Width of the frame's raised edge; the grid and scroll bar sit inside it on every side, so the
// layout subtracts 2 * kBevel from the width and height.
constexpr int kBevel = 3;
// Behind the column of the record a jump went to, which the model tells by a role of its own.
const QColor kMarkedRecord(255, 236, 160);
// Qt::UserRole is the first role left free for application data, so this role cannot clash with
// the display role the model also answers.
constexpr int kMarkedRole = Qt::UserRole;
// Between the panel and what lies below it.
constexpr int kGapBelow = 4;

// Maps the look's colour onto a QColor; the return after the switch covers a value outside the
// four enumerators, which the switch alone would fall out of.
QColor ColourOf(CellColour colour) {
  switch (colour) {
    case CellColour::Navy:
      return kNavy;
    case CellColour::Red:
      return Qt::red;
    case CellColour::Green:
      return Qt::darkGreen;
    case CellColour::Black:
      return Qt::black;
  }
  return kNavy;
}

// Draws each cell's text where and in the colour the viewer's look gives it,
// on a button-face background in the heading column.
class CellDelegate final : public QStyledItemDelegate {
 public:
  CellDelegate(const ViewerTable& table, QObject* parent) : QStyledItemDelegate(parent), table_(table) {}

  // The heading fill comes first, so a marked column 0 still shows the marked colour on top; save
  // and restore keep this cell's pen and font from leaking into the next cell.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const auto row = static_cast<std::size_t>(index.row());
    const auto column = static_cast<std::size_t>(index.column());
    const CellLook look = table_.look(row, column);
    painter->save();
    if (column == 0) painter->fillRect(option.rect, option.palette.button());
    // The record a jump went to.
    if (index.data(kMarkedRole).toBool()) painter->fillRect(option.rect, kMarkedRecord);
    painter->setPen(ColourOf(look.colour));
    painter->setFont(option.font);
    // The text box is shifted right and down by the look's offsets, and the text is elided to what
    // is left: a cell 80 wide with left 4 gets 76 pixels.
    const QRect text = option.rect.adjusted(look.left, look.top, 0, 0);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, text.width()));
    painter->restore();
  }

  // A text shortened to fit its cell shows whole in its tooltip.
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override {
    // Only tooltip requests are handled here; other help events, such as What's This, go to the
    // base class.
    if (event->type() != QEvent::ToolTip) return QStyledItemDelegate::helpEvent(event, view, option, index);
    const CellLook look = table_.look(static_cast<std::size_t>(index.row()), static_cast<std::size_t>(index.column()));
    const QString text = index.data().toString();
    // Measures against the same width paint elides to (cell width minus look.left), so the tooltip
    // appears exactly when the cell shows a shortened text.
    if (option.fontMetrics.horizontalAdvance(text) > option.rect.width() - look.left) {
      QToolTip::showText(event->globalPos(), text, view);
    } else {
      QToolTip::hideText();
    }
    // Returns true in both branches so no default tooltip is shown; the model answers no
    // ToolTipRole anyway.
    return true;
  }

 private:
  // A reference only, so the table must outlive the delegate; the delegate is parented to the
  // grid, which the tab owns.
  const ViewerTable& table_;
};

}  // namespace

// The viewer's cells as a table: column 0 the headings, then the records.
class ViewerModel final : public QAbstractTableModel {
 public:
  // Holds a reference and no copy, so every data call reads the viewer's current cells.
  ViewerModel(const RecordViewer& viewer, QObject* parent) : QAbstractTableModel(parent), viewer_(viewer) {}

  int rowCount(const QModelIndex& parent) const override {
    // A flat table: one row per row heading, and no children under any valid parent.
    return parent.isValid() ? 0 : static_cast<int>(viewer_.table().rowHeadings.size());
  }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : viewer_.table().columnCount;
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    const auto column = static_cast<std::size_t>(index.column());
    // Answered per column whatever the row, so every cell of the marked column gets the highlight.
    if (role == kMarkedRole) return viewer_.showsMarked(column);
    if (role != Qt::DisplayRole) return {};
    return ToQString(viewer_.cell(static_cast<std::size_t>(index.row()), column));
  }
  // Enabled only, so cells can be neither selected nor edited.
  Qt::ItemFlags flags(const QModelIndex&) const override { return Qt::ItemIsEnabled; }

  // Refreshes column 1 onward across all rows; column 0 holds the headings, which paging does not
  // change.
  void recordsChanged() {
    emit dataChanged(index(0, 1), index(rowCount({}) - 1, columnCount({}) - 1), {Qt::DisplayRole});
  }

 private:
  const RecordViewer& viewer_;
};

// The steps run in order: children are built first, then the size is set, the layout is placed,
// and the scroll bar is synced; attach comes last, so the viewer sees a tab whose widgets already
// exist.
ViewerTab::ViewerTab(RecordViewer& viewer, SearchPanelBox* below, QWidget* parent)
    : QWidget(parent), viewer_(viewer), below_(below) {
  const ViewerTable& table = viewer.table();
  panel_ = new QFrame(this);
  panel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel_->setLineWidth(kBevel);

  model_ = new ViewerModel(viewer, this);
  grid_ = new QTableView(panel_);
  grid_->setObjectName(ToQString(table.grid));
  grid_->setModel(model_);
  grid_->setItemDelegate(new CellDelegate(table, grid_));
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  // Rows and columns as high and wide as the table's size gives them, however small.
  grid_->horizontalHeader()->setMinimumSectionSize(1);
  grid_->verticalHeader()->setMinimumSectionSize(1);
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::NoSelection);
  // StrongFocus lets both Tab and a click give the grid focus, so its keys reach the event filter.
  grid_->setFocusPolicy(Qt::StrongFocus);
  // Tab moves on to the next control; the arrows page through the records.
  grid_->setTabKeyNavigation(false);
  grid_->viewport()->setCursor(Qt::PointingHandCursor);
  ShowFocusRing(*grid_);
  // The filter goes on both the grid and its viewport: key presses arrive at the grid, while wheel
  // events arrive at the viewport.
  grid_->installEventFilter(this);
  grid_->viewport()->installEventFilter(this);
  StyleAsValue(*grid_);

  scrollBar_ = new QScrollBar(Qt::Horizontal, panel_);
  scrollBar_->setObjectName(ToQString(table.scrollBar));
  // One step per position with page step 1; the Page keys are caught by the filter and page by
  // recordsShown instead.
  scrollBar_->setRange(0, static_cast<int>(table.lastPosition));
  scrollBar_->setSingleStep(1);
  scrollBar_->setPageStep(1);
  scrollBar_->setFocusPolicy(Qt::StrongFocus);
  ShowFocusRing(*scrollBar_);
  scrollBar_->installEventFilter(this);
  // Every value change, including one made by showPosition, is passed on to the viewer.
  connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int position) { viewer_.setPosition(position); });

  if (below_) below_->setParent(this);
  // below_ is reparented first, so its height is read once it belongs to this tab.
  const int belowHeight = below_ ? below_->height() + kGapBelow : 0;
  setMinimumSize(below_ ? search_panel::NarrowestRoom() : 0, smallestPanelHeight() + belowHeight);
  resize(table.panel.width, table.panel.height);
  placePanel();
  showPosition();
  viewer_.attach(this);
}

ViewerTab::~ViewerTab() { viewer_.detach(this); }

// Row height is the first record cell's top offset plus the font height (top 2 with a 14-pixel
// font gives 16); GridHeightFor turns that into a grid height, and the bevels and scroll bar are
// added.
int ViewerTab::smallestPanelHeight() const {
  const ViewerTable& table = viewer_.table();
  const int row = table.look(0, 1).top + grid_->fontMetrics().height();
  const int smallest = GridHeightFor(table, row) + 2 * kBevel + table.scrollBarHeight;
  // Without a search panel the panel never shrinks below the table's own panel height.
  return below_ ? smallest : std::max(smallest, table.panel.height);
}

void ViewerTab::placePanel() {
  const ViewerTable& table = viewer_.table();
  const int belowHeight = below_ ? below_->height() + kGapBelow : 0;
  // With a search panel the frame takes the tab's height above it, but never less than the
  // smallest readable height; without one it keeps the table's fixed height.
  const int panelHeight = below_ ? std::max(height() - belowHeight, smallestPanelHeight()) : table.panel.height;
  panel_->setGeometry(0, 0, width(), panelHeight);
  const int innerWidth = width() - 2 * kBevel;
  // For example, a panel 200 high with a bevel of 3 and a 17-pixel scroll bar leaves 200 - 6 - 17
  // = 177 for the grid.
  const int gridHeight = panelHeight - 2 * kBevel - table.scrollBarHeight;
  grid_->setGeometry(kBevel, kBevel, innerWidth, gridHeight);
  scrollBar_->setGeometry(kBevel, kBevel + gridHeight, innerWidth, table.scrollBarHeight);
  if (below_) {
    // The search panel reflows to the tab's width and then sits kGapBelow under the frame.
    below_->reflow(width());
    below_->move(below_->x(), panelHeight + kGapBelow);
  }
  // Runs after the grid's geometry is set, because fitGrid sizes cells from the grid's current
  // size.
  fitGrid();
}

void ViewerTab::fitGrid() {
  // A single cell size, computed from the grid's current width and height, is applied to every row
  // and every column.
  const Size cell = GridCellSize(viewer_.table(), {.width = grid_->width(), .height = grid_->height()});
  for (int row = 0; row < model_->rowCount({}); ++row) grid_->setRowHeight(row, cell.height);
  for (int column = 0; column < model_->columnCount({}); ++column) grid_->setColumnWidth(column, cell.width);
}

// The viewer's 64-bit position is narrowed to the scroll bar's int range, whose top is
// lastPosition.
void ViewerTab::showPosition() { scrollBar_->setValue(static_cast<int>(viewer_.position())); }

void ViewerTab::showRecords() { model_->recordsChanged(); }

void ViewerTab::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placePanel();
}

// Hands the viewer positions that may fall before 0 or past the end: at position 10 with 5 records
// shown, Page Up asks for 5 and Page Down for 15. True means the key was used and the filter
// swallows it.
bool ViewerTab::pageByKey(int key) {
  const std::int64_t position = viewer_.position();
  const std::int64_t page = viewer_.table().recordsShown;
  switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
      return viewer_.setPosition(position - 1), true;
    case Qt::Key_Right:
    case Qt::Key_Down:
      return viewer_.setPosition(position + 1), true;
    case Qt::Key_PageUp:
      return viewer_.setPosition(position - page), true;
    case Qt::Key_PageDown:
      return viewer_.setPosition(position + page), true;
    case Qt::Key_Home:
      return viewer_.setPosition(0), true;
    case Qt::Key_End:
      return viewer_.setPosition(viewer_.table().lastPosition), true;
    default:
      return false;
  }
}

bool ViewerTab::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Ctrl+Tab, Ctrl+Page Down and the like switch the window's tabs.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    return pageByKey(key->key());
  }
  // The wheel over the table scrolls it as it would its scroll bar.
  if (event->type() == QEvent::Wheel && watched != scrollBar_) {
    QApplication::sendEvent(scrollBar_, event);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace em5::ui
