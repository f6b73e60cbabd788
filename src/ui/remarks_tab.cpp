/*
 * Fills the remarks tab with three parts: a fixed table of remark kinds with texts from the core,
 * a note, and a sortable table of episodes backed by RemarkModel. showTimeline is the only way in
 * for new facts; the constructor calls it once, and the screen's timeline views call it after
 * attach. Each call rebuilds the kinds' items and reloads the model. The model holds the facts
 * shared with the session, so the activated handler can compare them to tell whether the tab shows
 * the image the frame viewer shows.
 */
#include "ui/remarks_tab.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

#include "screens/remarks_tab.h"
#include "toolkit/qt_text.h"
#include "ui/look.h"

namespace em5::ui {

// The episodes of one image, the worst first until a heading sorts them by the
// number behind its cells; each cell's text is made when it is drawn. It
// sorts itself, by those numbers, so that the worst-first order it is given
// needs no second sort, however many episodes a ring holds.
class RemarkModel final : public QAbstractTableModel {
 public:
  RemarkModel(SharedImageFacts facts, std::string_view decimalSeparator, QObject* parent)
      : QAbstractTableModel(parent), facts_(std::move(facts)), decimalSeparator_(decimalSeparator) {}

  const SharedImageFacts& facts() const { return facts_; }

  // Runs inside a model reset in three steps: worstFirst_ from the core, then each episode's rank,
  // then rows_ in the current sort column and order. A reload therefore keeps the column the user
  // chose.
  void reload(SharedImageFacts facts) {
    beginResetModel();
    facts_ = std::move(facts);
    worstFirst_ = WorstFirstOrder(episodes());
    rankOf_.resize(worstFirst_.size());
    // Inverts the order into ranks: a worst-first order {2, 0, 1} gives rankOf_ {2, 3, 1}, since
    // episode 2 is rank 1.
    for (std::uint32_t rank = 0; rank < worstFirst_.size(); ++rank) rankOf_[worstFirst_[rank]] = rank + 1;
    arrange();
    endResetModel();
  }

  // Maps a view row through rows_ to the episode that row shows.
  const Episode& episode(int row) const { return episodes()[rows_[static_cast<std::size_t>(row)]]; }

  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(remark_column::kCount);
  }

  QVariant data(const QModelIndex& index, int role) const override {
    const std::uint32_t shown = rows_[static_cast<std::size_t>(index.row())];
    const auto column = static_cast<std::size_t>(index.column());
    switch (role) {
      case Qt::DisplayRole:
        return ToQString(RemarkCellText(*facts_, episodes()[shown], rankOf_[shown], column, decimalSeparator_));
      case Qt::TextAlignmentRole:
        // Kind and details are text and lean left; every other column is a number and leans right.
        return column == remark_column::kKind || column == remark_column::kDetails
                   ? QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter)
                   : QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      default:
        return {};
    }
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return TwoLineHeading(kRemarkColumnHeadings[static_cast<std::size_t>(section)]);
  }

  // Keeps persistent indexes, such as the current row and the selection, on the same episodes.
  // Their episode numbers are noted before arrange and their new rows found after. If an index on
  // row 0 held episode 2 and arrange moves episode 2 to row 3, the index moves to row 3 in the
  // same column.
  void sort(int column, Qt::SortOrder order) override {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<std::uint32_t> shown;
    for (const QModelIndex& index : before) shown.push_back(rows_[static_cast<std::size_t>(index.row())]);
    sortColumn_ = static_cast<std::size_t>(column);
    sortOrder_ = order;
    arrange();
    std::vector<int> rowOf(rows_.size());
    // rowOf is the inverse of rows_: it maps an episode number to its new view row.
    for (std::size_t row = 0; row < rows_.size(); ++row) rowOf[rows_[row]] = static_cast<int>(row);
    QModelIndexList after;
    for (qsizetype i = 0; i < before.size(); ++i) {
      after << index(rowOf[shown[static_cast<std::size_t>(i)]], before[i].column());
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
  }

 private:
  std::span<const Episode> episodes() const { return facts_->remarks().episodes(); }

  // The rows in the order of the sorted column; of equal numbers the worse first.
  void arrange() {
    rows_ = worstFirst_;
    const bool descending = sortOrder_ == Qt::DescendingOrder;
    // rows_ starts from worstFirst_, which is already in ascending rank, so the rank column needs
    // no sort. Descending just reverses it, so {2, 0, 1} becomes {1, 0, 2}.
    if (sortColumn_ == remark_column::kRank) {
      if (descending) std::ranges::reverse(rows_);
      return;
    }
    const auto key = [this](std::uint32_t shown) {
      return RemarkSortKey(*facts_, episodes()[shown], rankOf_[shown], sortColumn_);
    };
    // Each comparison asks the core for both keys again; nothing is cached between sorts.
    std::ranges::stable_sort(rows_, [&](std::uint32_t a, std::uint32_t b) {
      return descending ? key(a) > key(b) : key(a) < key(b);
    });
  }

  SharedImageFacts facts_;
  std::string decimalSeparator_;
  // Episode numbers from WorstFirstOrder, the base every arrangement starts from.
  std::vector<std::uint32_t> worstFirst_;
  // Each episode's rank, 1 for the worst.
  std::vector<std::uint32_t> rankOf_;
  // Episode numbers in the order the view shows them, one per row.
  std::vector<std::uint32_t> rows_;
  // Starts on rank ascending, which is the worst-first order.
  std::size_t sortColumn_ = remark_column::kRank;
  Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

RemarksTab::RemarksTab(MainScreen& screen, std::function<void(std::uint32_t frame)> goToFrame, QWidget* parent)
    : QWidget(parent), screen_(screen), model_(new RemarkModel(screen.session.lastRead, screen.decimalSeparator(), this)) {
  kinds_ = new QTableWidget(static_cast<int>(kRemarkKindCount), static_cast<int>(kRemarkKindHeadings.size()), this);
  kinds_->setObjectName(ToQString(remarks_tab::kKindTable));
  StyleAsList(*kinds_);
  kinds_->setSelectionMode(QAbstractItemView::NoSelection);
  kinds_->setFocusPolicy(Qt::NoFocus);
  kinds_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  kinds_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (std::size_t column = 0; column < kRemarkKindHeadings.size(); ++column) {
    kinds_->setHorizontalHeaderItem(static_cast<int>(column),
                                    new QTableWidgetItem(TwoLineHeading(kRemarkKindHeadings[column])));
    kinds_->setColumnWidth(static_cast<int>(column), kRemarkKindHeadings[column].width);
  }
  // Wider than its columns, the kinds' column takes the room, beside the episodes' table.
  kinds_->horizontalHeader()->setStretchLastSection(false);
  kinds_->horizontalHeader()->setSectionResizeMode(static_cast<int>(remark_kind_column::kKind), QHeaderView::Stretch);
  // Fixed at the header plus every kind row plus the frame, so all kinds show without a scroll
  // bar.
  kinds_->setFixedHeight(kinds_->horizontalHeader()->sizeHint().height() + kinds_->verticalHeader()->length() +
                         2 * kinds_->frameWidth());

  note_ = new QLabel(this);
  note_->setObjectName(ToQString(remarks_tab::kNoteLabel));
  note_->setWordWrap(true);
  note_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  table_ = new QTableView(this);
  table_->setObjectName(ToQString(remarks_tab::kTable));
  table_->setModel(model_);
  StyleAsList(*table_);
  table_->setSortingEnabled(true);
  // Sorting by ascending rank from the start shows the worst first, matching the model's own
  // initial arrangement.
  table_->sortByColumn(static_cast<int>(remark_column::kRank), Qt::AscendingOrder);
  for (std::size_t column = 0; column < remark_column::kCount; ++column) {
    table_->setColumnWidth(static_cast<int>(column), kRemarkColumnHeadings[column].width);
  }
  // Leaves room for the heading and at least kLeastEpisodeRows rows before the layout may shrink
  // the table.
  table_->setMinimumHeight(table_->horizontalHeader()->sizeHint().height() +
                           remarks_tab::kLeastEpisodeRows * table_->verticalHeader()->defaultSectionSize() +
                           2 * table_->frameWidth());
  // A double click, or Enter on the current row.
  connect(table_, &QTableView::activated, this, [this, goToFrame = std::move(goToFrame)](const QModelIndex& index) {
    // The frame viewer shows only the image accepted last.
    if (model_->facts() == screen_.session.shown) goToFrame(model_->episode(index.row()).peakFrame);
  });

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(remarks_tab::kMargin, remarks_tab::kMargin, remarks_tab::kMargin, remarks_tab::kMargin);
  page->setSpacing(remarks_tab::kGap);
  page->addWidget(kinds_);
  page->addWidget(note_);
  page->addWidget(table_, 1);
  setMinimumWidth(remarks_tab::kLeastWidth + 2 * remarks_tab::kMargin);

  showTimeline(screen_.session.lastRead);
  // Attached last, so the tab is complete before the screen can call showTimeline.
  screen_.timelineViews.attach(this);
}

// Detached so the screen never calls a destroyed tab.
RemarksTab::~RemarksTab() { screen_.timelineViews.detach(this); }

void RemarksTab::showTimeline(const SharedImageFacts& facts) {
  for (std::size_t k = 0; k < kRemarkKindCount; ++k) {
    const auto kind = static_cast<RemarkKind>(k);
    for (std::size_t column = 0; column < kRemarkKindHeadings.size(); ++column) {
      // A new item is made for each cell on every call, and the table takes ownership of each one.
      auto* item = new QTableWidgetItem(ToQString(RemarkKindCellText(*facts, kind, column)));
      if (column != remark_kind_column::kKind) item->setTextAlignment(Qt::AlignCenter);
      item->setToolTip(ToQString(RowOf(kind).why));
      kinds_->setItem(static_cast<int>(k), static_cast<int>(column), item);
    }
  }
  note_->setText(ToQString(RemarksNoteText(*facts)));
  model_->reload(facts);
}

}  // namespace em5::ui
