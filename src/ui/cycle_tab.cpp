/*
 * Builds the working-cycles tab: a sortable table of one image's cycles, beside a side column with
 * the span text, the cycle counts per load range and a hint. CycleModel serves each cell's text
 * and a numeric sort key from shared image facts, and a sort proxy orders rows by that key. View
 * indexes are therefore mapped back to model rows before a cycle is looked up. showTimeline
 * refills both tables whenever the screen's timeline views are told of new facts; the tab attaches
 * itself while it lives. Double-click and Enter move the frame viewer only while it shows the same
 * facts.
 */
#include "ui/cycle_tab.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include <utility>

#include "screens/load_ranges_tab.h"
#include "toolkit/qt_text.h"
#include "ui/look.h"

namespace em5::ui {

// The cycles of one image, each cell's text made when it is drawn; the sort
// role gives the number behind it.
class CycleModel final : public QAbstractTableModel {
 public:
  // The proxy sorts on this role (set below), so columns order by number rather than by text,
  // placing 10 after 9 and not before it.
  static constexpr int kSortRole = Qt::UserRole;

  CycleModel(SharedImageFacts facts, std::string_view decimalSeparator, QObject* parent)
      : QAbstractTableModel(parent), facts_(std::move(facts)), decimalSeparator_(decimalSeparator) {}

  // Begin and end reset around the swap so that views drop their old rows and indexes before the
  // new facts' cycles are counted.
  void reload(SharedImageFacts facts) {
    beginResetModel();
    facts_ = std::move(facts);
    endResetModel();
  }

  const SharedImageFacts& facts() const { return facts_; }
  // Takes a model row, not a sorted view row; callers map through the proxy first.
  const WorkingCycle& cycle(int row) const { return cycles()[static_cast<std::size_t>(row)]; }

  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(cycles().size());
  }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(cycle_column::kCount);
  }

  QVariant data(const QModelIndex& index, int role) const override {
    const auto row = static_cast<std::size_t>(index.row());
    const auto column = static_cast<std::size_t>(index.column());
    switch (role) {
      case Qt::DisplayRole:
        // row + 1 is the cycle's number, 1 for the first in time order. It comes from the model
        // row, so a cycle keeps its number however the view is sorted.
        return ToQString(CycleCellText(facts_->image(), cycles()[row], row + 1, column, decimalSeparator_));
      case kSortRole:
        return QVariant::fromValue<qlonglong>(CycleSortKey(cycles()[row], row + 1, column));
      case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      default:
        return {};
    }
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // section indexes kCycleColumnHeadings directly, so that table must have an entry for each of
    // the kCount columns.
    return TwoLineHeading(kCycleColumnHeadings[static_cast<std::size_t>(section)]);
  }

 private:
  // Read afresh from the facts on every call and dereferenced without a test, so the model must
  // always hold facts.
  std::span<const WorkingCycle> cycles() const { return facts_->timedCycles().cycles(); }

  SharedImageFacts facts_;
  std::string decimalSeparator_;
};

CycleTab::CycleTab(MainScreen& screen, std::function<void(std::uint32_t frame)> goToFrame, QWidget* parent)
    : QWidget(parent), screen_(screen), goToFrame_(std::move(goToFrame)), model_(new CycleModel(screen.session.lastRead, screen.decimalSeparator(), this)),
      sorted_(new QSortFilterProxyModel(this)) {
  sorted_->setSourceModel(model_);
  sorted_->setSortRole(CycleModel::kSortRole);

  table_ = new QTableView(this);
  table_->setObjectName(ToQString(cycle_tab::kTable));
  table_->setModel(sorted_);
  table_->setSortingEnabled(true);
  // Opens sorted by cycle number, ascending, which is time order.
  table_->sortByColumn(static_cast<int>(cycle_column::kNumber), Qt::AscendingOrder);
  StyleAsList(*table_);
  table_->setToolTip(ToQString(cycle_tab::kHint));
  connect(table_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    // Double-click jumps to the cycle's peak frame, while Enter in eventFilter jumps to its first
    // frame.
    if (viewerShowsCycles()) goToFrame_(cycleAt(index).peakFrame);
  });
  // The filter sees Return and Enter before the table does.
  table_->installEventFilter(this);

  span_ = new QLabel(this);
  span_->setObjectName(ToQString(cycle_tab::kSpanLabel));
  span_->setWordWrap(true);
  span_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  ranges_ = new QTableWidget(static_cast<int>(kLoadRangeCount), static_cast<int>(cycle_tab::kRangeHeadings.size()),
                             this);
  ranges_->setObjectName(ToQString(cycle_tab::kRangeTable));
  ranges_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ranges_->verticalHeader()->hide();
  // Each row is the font's height plus 4 px.
  ranges_->verticalHeader()->setDefaultSectionSize(ranges_->fontMetrics().height() + 4);
  for (std::size_t column = 0; column < cycle_tab::kRangeHeadings.size(); ++column) {
    ranges_->setHorizontalHeaderItem(static_cast<int>(column),
                                     new QTableWidgetItem(TwoLineHeading(cycle_tab::kRangeHeadings[column])));
    ranges_->setColumnWidth(static_cast<int>(column), cycle_tab::kRangeHeadings[column].width);
  }
  for (std::size_t k = 0; k < kLoadRangeCount; ++k) {
    // Column 0 holds the fixed range captions, set once here; showTimeline fills only columns 1
    // and 2.
    ranges_->setItem(static_cast<int>(k), 0, new QTableWidgetItem(ToQString(kLoadSpectrumRows[k].caption)));
  }
  // The fixed height is the header plus every row plus the frame on both sides, so all ranges show
  // without a scroll bar.
  ranges_->setFixedHeight(ranges_->horizontalHeader()->sizeHint().height() + ranges_->verticalHeader()->length() +
                          2 * ranges_->frameWidth());

  auto* hint = new QLabel(ToQString(cycle_tab::kHint), this);
  hint->setObjectName(ToQString(cycle_tab::kHintLabel));
  hint->setWordWrap(true);

  auto* side = new QVBoxLayout;
  side->addWidget(span_);
  side->addWidget(ranges_);
  side->addWidget(hint);
  side->addStretch(1);
  auto* page = new QHBoxLayout(this);
  page->setContentsMargins(4, 4, 4, 4);
  page->addWidget(table_, 1);
  page->addLayout(side);
  for (QWidget* widget : std::initializer_list<QWidget*>{span_, ranges_, hint}) {
    widget->setFixedWidth(cycle_tab::kSideWidth);
  }

  // Sized now and again on each font change, since the window's font arrives only after the tab is
  // placed on its page.
  fitHeadings();
  showTimeline(screen_.session.lastRead);
  // Attached last, once every widget exists, so a timeline change can call showTimeline safely;
  // the destructor detaches it again.
  screen_.timelineViews.attach(this);
}

CycleTab::~CycleTab() { screen_.timelineViews.detach(this); }

void CycleTab::fitHeadings() {
  // Each heading whole beside the sort mark, which any of them may carry.
  const QHeaderView* header = table_->horizontalHeader();
  const QFontMetrics metrics(header->font());
  // The room is the sort mark's size plus four header margins.
  const int room = header->style()->pixelMetric(QStyle::PM_HeaderMarkSize) +
                   4 * header->style()->pixelMetric(QStyle::PM_HeaderMargin);
  for (std::size_t column = 0; column < cycle_column::kCount; ++column) {
    const ColumnHeading& heading = kCycleColumnHeadings[column];
    const int text = std::max(metrics.horizontalAdvance(ToQString(heading.first)),
                              metrics.horizontalAdvance(ToQString(heading.second)));
    // Takes the larger of the preset width and the wider heading line plus room. For example, a
    // preset of 60, a text of 70 and a room of 20 give 90.
    table_->setColumnWidth(static_cast<int>(column), std::max(heading.width, text + room));
  }
}

void CycleTab::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The window's font reaches the tab once it is placed on its page.
  if (event->type() == QEvent::FontChange) fitHeadings();
}

// While the viewer shows other facts, jumps are ignored, since a frame number from this image
// could point elsewhere in another.
bool CycleTab::viewerShowsCycles() const { return model_->facts() == screen_.session.shown; }

const WorkingCycle& CycleTab::cycleAt(const QModelIndex& index) const {
  // A view index is a proxy index; mapToSource turns it into the model row that cycle() needs.
  return model_->cycle(sorted_->mapToSource(index).row());
}

bool CycleTab::eventFilter(QObject* watched, QEvent* event) {
  if (watched == table_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && table_->currentIndex().isValid()) {
      if (viewerShowsCycles()) goToFrame_(cycleAt(table_->currentIndex()).firstFrame);
      // Returns true even when the jump is skipped, so the key is always consumed and the table's
      // own Enter handling never runs.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void CycleTab::showTimeline(const SharedImageFacts& facts) {
  // The model is reset first, so the table and the side texts change together with the same facts.
  model_->reload(facts);
  span_->setText(ToQString(CycleSpanText(*facts)));
  for (std::size_t k = 0; k < kLoadRangeCount; ++k) {
    // counts holds two texts per load range: the ring's cycles and the recorder's count, for
    // columns 1 and 2. Each call sets new items, and the table replaces and deletes the ones it
    // held.
    const auto counts = CycleRangeCountTexts(*facts, k);
    for (int column = 1; column <= 2; ++column) {
      auto* item = new QTableWidgetItem(ToQString(counts[static_cast<std::size_t>(column - 1)]));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      ranges_->setItem(static_cast<int>(k), column, item);
    }
  }
}

}  // namespace em5::ui
