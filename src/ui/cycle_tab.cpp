#include "ui/cycle_tab.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QLabel>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTableWidget>

#include <utility>

#include "screens/load_ranges_tab.h"
#include "toolkit/qt_text.h"
#include "ui/geometry.h"
#include "ui/look.h"

namespace em5::ui {

namespace {

QString TwoLineHeading(const CycleHeading& heading) {
  return heading.second.empty() ? ToQString(heading.first)
                                : ToQString(heading.first) + '\n' + ToQString(heading.second);
}

}  // namespace

// The session's cycles, each cell's text made when it is drawn; the sort
// role gives the number behind it.
class CycleModel final : public QAbstractTableModel {
 public:
  static constexpr int kSortRole = Qt::UserRole;

  explicit CycleModel(const MainScreen& screen, QObject* parent) : QAbstractTableModel(parent), screen_(screen) {}

  void reload() {
    beginResetModel();
    endResetModel();
  }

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
        return ToQString(CycleCellText(screen_.session.image, cycles()[row], row + 1, column,
                                       screen_.decimalSeparator()));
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
    return TwoLineHeading(kCycleColumnHeadings[static_cast<std::size_t>(section)]);
  }

 private:
  std::span<const WorkingCycle> cycles() const { return screen_.session.timedCycles.cycles(); }

  const MainScreen& screen_;
};

CycleTab::CycleTab(MainScreen& screen, std::function<void(std::uint32_t frame)> goToFrame, QWidget* parent)
    : QWidget(parent), screen_(screen), model_(new CycleModel(screen, this)) {
  auto* sorted = new QSortFilterProxyModel(this);
  sorted->setSourceModel(model_);
  sorted->setSortRole(CycleModel::kSortRole);

  table_ = new QTableView(this);
  table_->setObjectName(ToQString(cycle_tab::kTable));
  table_->setModel(sorted);
  table_->setSortingEnabled(true);
  table_->sortByColumn(static_cast<int>(cycle_column::kNumber), Qt::AscendingOrder);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
  table_->setGeometry(ToQRect(cycle_tab::kTablePlace));
  for (std::size_t column = 0; column < cycle_column::kCount; ++column) {
    table_->setColumnWidth(static_cast<int>(column), kCycleColumnHeadings[column].width);
  }
  connect(table_, &QTableView::doubleClicked, this, [this, sorted, goToFrame = std::move(goToFrame)](const QModelIndex& index) {
    goToFrame(model_->cycle(sorted->mapToSource(index).row()).firstFrame);
  });

  span_ = new QLabel(this);
  span_->setObjectName(ToQString(cycle_tab::kSpanLabel));
  span_->setWordWrap(true);
  span_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  span_->setGeometry(ToQRect(cycle_tab::kSpanPlace));

  ranges_ = new QTableWidget(static_cast<int>(kLoadRangeCount), static_cast<int>(cycle_tab::kRangeHeadings.size()),
                             this);
  ranges_->setObjectName(ToQString(cycle_tab::kRangeTable));
  ranges_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ranges_->verticalHeader()->hide();
  ranges_->verticalHeader()->setDefaultSectionSize(ranges_->fontMetrics().height() + 4);
  for (std::size_t column = 0; column < cycle_tab::kRangeHeadings.size(); ++column) {
    ranges_->setHorizontalHeaderItem(static_cast<int>(column),
                                     new QTableWidgetItem(TwoLineHeading(cycle_tab::kRangeHeadings[column])));
    ranges_->setColumnWidth(static_cast<int>(column), cycle_tab::kRangeHeadings[column].width);
  }
  for (std::size_t k = 0; k < kLoadRangeCount; ++k) {
    ranges_->setItem(static_cast<int>(k), 0, new QTableWidgetItem(ToQString(kLoadSpectrumRows[k].caption)));
  }
  QRect place = ToQRect(cycle_tab::kRangeTablePlace);
  place.setHeight(ranges_->horizontalHeader()->sizeHint().height() + ranges_->verticalHeader()->length() +
                  2 * ranges_->frameWidth());
  ranges_->setGeometry(place);
  showTimeline();
  screen_.timelineViews.attach(this);
}

CycleTab::~CycleTab() { screen_.timelineViews.detach(this); }

void CycleTab::showTimeline() {
  model_->reload();
  const Session& session = screen_.session;
  span_->setText(ToQString(CycleSpanText(session.image, session.timeline.frames())));
  for (std::size_t k = 0; k < kLoadRangeCount; ++k) {
    const std::uint32_t counts[] = {session.timedCycles.countsByLoadRange()[k],
                                    session.decoded.counters.cycleCounters[k]};
    for (int column = 1; column <= 2; ++column) {
      auto* item = new QTableWidgetItem(QString::number(counts[column - 1]));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      ranges_->setItem(static_cast<int>(k), column, item);
    }
  }
}

}  // namespace em5::ui
