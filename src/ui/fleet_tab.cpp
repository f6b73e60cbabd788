/*
 * Shows the fleet table of a folder, which a worker thread scans through an index while the rows
 * reach FleetModel in two ways. While the scan runs, the worker's progress callback pushes each
 * row into readRows_ under a mutex and emits scanProgressed, and the tab, in its own thread, moves
 * that buffer into the model at most once every 150 ms. When the scan ends, scanEnded carries the
 * whole result, which replaces the rows if it belongs to the latest scan. A QSortFilterProxyModel
 * sits between the model and the view, filtering by text and sorting by each cell's value, so
 * every view index is mapped back before the model is asked.
 */
#include "ui/fleet_tab.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

#include "fleet/fleet_scan.h"
#include "fleet/fleet_table.h"
#include "fleet_index/fleet_index.h"
#include "toolkit/qt_text.h"
#include "ui/command_line.h"
#include "ui/history_window.h"
#include "ui/look.h"
#include "ui/paths.h"

namespace em5::ui {

namespace {

// How often rows read during a scan are added to the table.
constexpr std::chrono::milliseconds kRowsShownEvery{150};

}  // namespace

namespace {

namespace fs = std::filesystem;

// Paths are held as std::string bytes, and QFile::decodeName turns them into a QString with the
// local file-name encoding, both for opening a file and for a path's tooltip.
QString PathOf(const fleet::FleetEntry& entry) { return QFile::decodeName(QByteArray::fromStdString(entry.path)); }

// em5's settings, in the user's folder of settings.
QSettings Settings() { return QSettings(ToQString(kProgramName), ToQString(kProgramName)); }

// Texts too long for their cell show their end.
class ElidedAtStart final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  // Keeps every option the base delegate sets and changes only where the ellipsis goes, so a long
  // path keeps its file name and loses its front.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->textElideMode = Qt::ElideLeft;
  }
};

}  // namespace

// The rows of a scan, one per file or one per crane, each cell's text made
// when it is drawn; the sort role gives the value behind it.
class FleetModel final : public QAbstractTableModel {
 public:
  // The role that data() answers with the value behind a cell; the proxy sorts by it instead of by
  // the shown text, so 9 comes before 10.
  static constexpr int kSortRole = Qt::UserRole;

  // Keeps a reference, not a copy: FleetTab declares its decimalSeparator_ before model_, so the
  // string is built first and lives as long as the tab.
  FleetModel(const std::string& decimalSeparator, QObject* parent)
      : QAbstractTableModel(parent), decimalSeparator_(decimalSeparator) {}

  // Rows read while a scan goes on, after those shown.
  void append(std::vector<fleet::FleetEntry> rows) {
    // An empty batch stops here, since beginInsertRows with its last row below its first, e.g.
    // first 5 and last 4, is not a valid range.
    if (rows.empty()) return;
    // By crane, new readings can regroup crane rows or change a crane's newest reading, so the
    // whole model is reset; by file, rows only go on at the end and a plain insert keeps the
    // selection and scroll.
    if (byCrane_) beginResetModel();
    if (!byCrane_) {
      const int first = static_cast<int>(entries_.size());
      beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
    }
    std::move(rows.begin(), rows.end(), std::back_inserter(entries_));
    // Crane rows are rebuilt in the file view too, so a later switch to the crane view finds them
    // current; during a scan they come from entries_ alone.
    cranes_ = fleet::CraneRows(entries_);
    if (byCrane_) {
      endResetModel();
    } else {
      endInsertRows();
    }
  }

  // The scan's files; its cranes those of every reading of a shared index.
  void show(fleet::FleetScan&& scan) {
    beginResetModel();
    entries_ = std::move(scan.entries);
    // Set before craneReadings() is called two lines down, because that call chooses between
    // everyReading_ and entries_ by this flag.
    sharedReadings_ = scan.sharedIndex;
    everyReading_ = std::move(scan.everyReading);
    cranes_ = fleet::CraneRows(craneReadings());
    endResetModel();
  }
  void showByCrane(bool byCrane) {
    beginResetModel();
    byCrane_ = byCrane;
    endResetModel();
  }
  // The readings the cranes are made of.
  const std::vector<fleet::FleetEntry>& craneReadings() const {
    // With a shared index the cranes and their histories are built from every reading the scan
    // returned, not only from this folder's files.
    return sharedReadings_ ? everyReading_ : entries_;
  }
  // The file a row stands for: by crane, its newest reading.
  const fleet::FleetEntry& entryOf(int row) const {
    const auto r = static_cast<std::size_t>(row);
    // Rows here are source rows, and callers map proxy indexes through mapToSource first; there is
    // no bounds check, so row must be below rowCount.
    return byCrane_ ? cranes_[r].newest : entries_[r];
  }
  std::optional<fleet::CraneKey> craneOf(int row) const {
    // By file, the crane comes from the entry itself and may be empty, and then the history
    // actions stay disabled.
    return byCrane_ ? std::optional(cranes_[static_cast<std::size_t>(row)].crane) : fleet::CraneKeyOf(entryOf(row));
  }
  std::string_view columnName(int column) const {
    const auto c = static_cast<std::size_t>(column);
    // Columns are matched by this name rather than by number, because the two tables put different
    // columns at each number.
    return byCrane_ ? fleet::kCraneColumns[c].name : fleet::kFleetColumns[c].name;
  }

  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(byCrane_ ? cranes_.size() : entries_.size());
  }
  int columnCount(const QModelIndex& parent) const override {
    if (parent.isValid()) return 0;
    return static_cast<int>(byCrane_ ? fleet::kCraneColumns.size() : fleet::kFleetColumns.size());
  }

  QVariant data(const QModelIndex& index, int role) const override {
    const fleet::FleetEntry& entry = entryOf(index.row());
    switch (role) {
      case Qt::DisplayRole:
        return ToQString(text(index));
      case kSortRole:
        return fleet::VariantOf(value(index));
      case Qt::TextAlignmentRole:
        return QVariant::fromValue(
            (fleet_tab::PlaceOf(columnName(index.column())).number ? Qt::AlignRight : Qt::AlignLeft) |
            Qt::AlignVCenter);
      // A rejected file's colour wins; only an accepted crane row whose resource is a lower bound
      // gets the other colour, and every other row keeps the view's background.
      case Qt::BackgroundRole:
        if (!entry.accepted) return QColor::fromRgb(fleet_tab::kRejectedColour);
        if (byCrane_ && crane(index).resource.atLeast()) return QColor::fromRgb(fleet_tab::kAtLeastColour);
        return {};
      case Qt::ToolTipRole:
        return toolTip(index);
      default:
        return {};
    }
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    // Only horizontal display text is given, so the row header and every other role get an empty
    // value.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    const auto c = static_cast<std::size_t>(section);
    return ToQString(byCrane_ ? fleet::kCraneColumns[c].heading : fleet::kFleetColumns[c].heading);
  }

 private:
  const fleet::CraneRow& crane(const QModelIndex& index) const {
    return cranes_[static_cast<std::size_t>(index.row())];
  }

  std::string text(const QModelIndex& index) const {
    const auto c = static_cast<std::size_t>(index.column());
    // The text is built on each DisplayRole request with the tab's decimal separator and is never
    // stored.
    if (byCrane_) return fleet::CraneCellText(fleet::kCraneColumns[c], crane(index), decimalSeparator_);
    return fleet::kFleetColumns[c].text(entryOf(index.row()), decimalSeparator_);
  }

  fleet::FieldValue value(const QModelIndex& index) const {
    const auto c = static_cast<std::size_t>(index.column());
    if (byCrane_) return fleet::CraneCellValue(fleet::kCraneColumns[c], crane(index));
    // A file column names its sort field as an index into kEntryFields, separately from the
    // function that makes its text.
    return fleet::FieldValueOf(entryOf(index.row()), fleet::kEntryFields[fleet::kFleetColumns[c].sortField]);
  }

  // Why a file is not accepted, or a crane's whole-life resource is a
  // lower bound; the path of a file.
  QVariant toolTip(const QModelIndex& index) const {
    const fleet::FleetEntry& entry = entryOf(index.row());
    // A rejected file's reason comes before every other tooltip, on every column of its row.
    if (!entry.accepted) return ToQString(fleet::StateText(entry, decimalSeparator_));
    const std::string_view name = columnName(index.column());
    if (name == "file") return PathOf(entry);
    // The lower-bound hint appears only on a crane row's resource and state columns, where the
    // marked value is.
    if (byCrane_ && (name == "resourcePercent" || name == "state") && crane(index).resource.atLeast()) {
      return ToQString(fleet::WholeLifeResourceHint(crane(index), decimalSeparator_));
    }
    return {};
  }

  const std::string& decimalSeparator_;
  std::vector<fleet::FleetEntry> entries_;
  // True when the scan's readings came from a shared index, and then everyReading_ is what the
  // cranes are built from.
  bool sharedReadings_ = false;
  std::vector<fleet::FleetEntry> everyReading_;
  std::vector<fleet::CraneRow> cranes_;
  // Chooses whether rows, columns and texts come from cranes_ or from entries_.
  bool byCrane_ = false;
};

FleetTab::FleetTab(std::string decimalSeparator, std::function<void(const QString& path)> openFile, QWidget* parent)
    : QWidget(parent),
      decimalSeparator_(std::move(decimalSeparator)),
      openFile_(std::move(openFile)),
      model_(new FleetModel(decimalSeparator_, this)),
      shown_(new QSortFilterProxyModel(this)) {
  // Both scan signals are emitted on the worker thread; queued connections run their slots on the
  // tab's thread, where widgets and the model may be touched.
  connect(this, &FleetTab::scanProgressed, this, &FleetTab::showProgress, Qt::QueuedConnection);
  // The result travels in a shared_ptr so that the queued signal carries only a pointer, and
  // showScan then moves the scan's vectors into the model.
  connect(
      this, &FleetTab::scanEnded, this,
      [this](unsigned scan, const std::shared_ptr<fleet::FleetScan>& result) { showScan(scan, *result); },
      Qt::QueuedConnection);
  shown_->setSourceModel(model_);
  shown_->setSortRole(FleetModel::kSortRole);
  // -1 filters on every column, so a row stays when any of its cells' display texts holds the
  // filter string.
  shown_->setFilterKeyColumn(-1);
  shown_->setFilterCaseSensitivity(Qt::CaseInsensitive);

  auto* filter = new QLineEdit(this);
  filter->setObjectName(ToQString(fleet_tab::kFilter.name));
  filter->setPlaceholderText(ToQString(fleet_tab::kFilter.text));
  filter->setClearButtonEnabled(true);
  connect(filter, &QLineEdit::textChanged, shown_, &QSortFilterProxyModel::setFilterFixedString);

  byCrane_ = new QCheckBox(ToQString(fleet_tab::kByCrane.text), this);
  byCrane_->setObjectName(ToQString(fleet_tab::kByCrane.name));
  connect(byCrane_, &QCheckBox::toggled, this, &FleetTab::showByCrane);

  recursive_ = new QCheckBox(ToQString(fleet_tab::kRecursive.text), this);
  recursive_->setObjectName(ToQString(fleet_tab::kRecursive.name));
  connect(recursive_, &QCheckBox::toggled, this, [this] {
    // A change of the recursive box rescans only once a folder has been chosen.
    if (!folder_.isEmpty()) startScan();
  });

  status_ = new QLabel(this);
  status_->setObjectName(ToQString(fleet_tab::kStatus));

  auto* indexLabel = new QLabel(ToQString(fleet_tab::kIndexLabel.text), this);
  indexLabel->setObjectName(ToQString(fleet_tab::kIndexLabel.name));
  index_ = new QLineEdit(this);
  index_->setObjectName(ToQString(fleet_tab::kIndexField));
  index_->setPlaceholderText(fleet::FleetIndex::DefaultPath());
  index_->setToolTip(ToQString(fleet_tab::kIndexHint));
  index_->setClearButtonEnabled(true);
  indexLabel->setBuddy(index_);
  // Restores the index path named last; an empty field means the default path, which the
  // placeholder shows.
  index_->setText(Settings().value(ToQString(fleet_tab::kIndexSetting)).toString());
  connect(index_, &QLineEdit::editingFinished, this, [this] {
    QSettings settings = Settings();
    const QString key = ToQString(fleet_tab::kIndexSetting);
    // editingFinished also fires when the field merely loses focus, so an unchanged path neither
    // writes the settings nor restarts the scan.
    if (settings.value(key).toString() == index_->text()) return;
    settings.setValue(key, index_->text());
    if (!folder_.isEmpty()) startScan();
  });

  history_ = new QPushButton(ToQString(fleet_tab::kHistoryButton.text), this);
  history_->setObjectName(ToQString(fleet_tab::kHistoryButton.name));
  connect(history_, &QPushButton::clicked, this, &FleetTab::showCraneHistory);

  table_ = new QTableView(this);
  table_->setObjectName(ToQString(fleet_tab::kTable));
  table_->setModel(shown_);
  table_->setSortingEnabled(true);
  // The initial sort gives the header a sort section, which showByCrane reads by name.
  table_->sortByColumn(0, Qt::AscendingOrder);
  StyleAsList(*table_);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  // One delegate shared by every path column and owned by the table; placeColumns assigns it
  // column by column.
  keepEnd_ = new ElidedAtStart(table_);
  placeColumns();
  // A double click, or Enter on the current row.
  connect(table_, &QTableView::activated, this, [this](const QModelIndex& index) {
    // The view's index belongs to the proxy and is mapped to the model's row first; by crane, this
    // opens the crane's newest file.
    openFile_(PathOf(model_->entryOf(shown_->mapToSource(index).row())));
  });
  historyItem_ = new QAction(ToQString(fleet_tab::kHistoryItem.text), table_);
  historyItem_->setObjectName(ToQString(fleet_tab::kHistoryItem.name));
  connect(historyItem_, &QAction::triggered, this, &FleetTab::showCraneHistory);
  table_->addAction(historyItem_);
  // The table's own actions, here the history item, make up its right-click menu.
  table_->setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this, &FleetTab::enableHistory);
  // A reset of the rows by a new scan or a view switch can change whether the current row has a
  // crane, so the history actions are checked again.
  connect(shown_, &QAbstractItemModel::modelReset, this, &FleetTab::enableHistory);

  rowTaker_ = new QTimer(this);
  // Single shot: showProgress restarts it only once it has run out, which allows at most one model
  // update per 150 ms.
  rowTaker_->setSingleShot(true);
  rowTaker_->setInterval(kRowsShownEvery);
  connect(rowTaker_, &QTimer::timeout, this, &FleetTab::showReadRows);
  progress_ = new QProgressBar(this);
  progress_->setObjectName(ToQString(fleet_tab::kProgress));
  auto* cancel = new QPushButton(ToQString(fleet_tab::kCancelButton.text), this);
  cancel->setObjectName(ToQString(fleet_tab::kCancelButton.name));
  connect(cancel, &QPushButton::clicked, this, &FleetTab::cancelScan);
  scanBar_ = new QWidget(this);
  auto* scanRow = new QHBoxLayout(scanBar_);
  scanRow->setContentsMargins(0, 0, 0, 0);
  scanRow->addWidget(progress_, 1);
  scanRow->addWidget(cancel);
  scanBar_->hide();

  auto* top = new QHBoxLayout;
  top->addWidget(filter, 2);
  top->addWidget(byCrane_);
  top->addWidget(recursive_);
  top->addWidget(status_, 3);
  top->addWidget(history_);
  auto* where = new QHBoxLayout;
  where->addWidget(indexLabel);
  where->addWidget(index_, 1);
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(4, 4, 4, 4);
  page->addLayout(top);
  page->addLayout(where);
  page->addWidget(table_, 1);
  page->addWidget(scanBar_);
  // Sets the history actions' starting state, disabled while no row is current.
  enableHistory();
}

FleetTab::~FleetTab() {
  // The worker reads cancel_ and emits through this tab, so the destructor stops it and waits
  // before the members it uses are destroyed.
  cancel_ = true;
  if (worker_) worker_->wait();
}

void FleetTab::scanFolder(const QString& folder) {
  folder_ = folder;
  startScan();
}

void FleetTab::cancelScan() { cancel_ = true; }

void FleetTab::startScan() {
  // Stops any running scan and waits for its thread before the buffer and model are cleared and
  // the thread replaced; cancel_ is cleared only afterwards, so the new scan does not see the old
  // stop request.
  cancel_ = true;
  if (worker_) worker_->wait();
  cancel_ = false;
  scanning_ = true;
  // Each scan gets a new number, and a scanEnded still queued from an earlier scan carries an old
  // one that showScan drops.
  const unsigned scan = ++scan_;
  const fs::path folder = ToPath(folder_);
  const fleet::ScanOptions options{.recursive = recursive_->isChecked(),
                                   .jobs = static_cast<unsigned>(std::max(1, QThread::idealThreadCount()))};
  const QString named = index_->text().trimmed();
  // An empty or blank field means the index's default path.
  const QString database = named.isEmpty() ? fleet::FleetIndex::DefaultPath() : named;
  // A range of 0 to 0 shows the bar as busy until the first progress gives a total.
  progress_->setRange(0, 0);
  progress_->setFormat(QString());
  scanBar_->show();
  {
    const std::lock_guard<std::mutex> lock(readRowsMutex_);
    readRows_.clear();
  }
  // Clears the table so the previous folder's rows do not stay while the new ones come in.
  model_->show({});
  // Folder, options and database are read from the widgets here and captured by value, so the
  // worker thread never reads a widget.
  worker_.reset(QThread::create([this, scan, folder, options, database] {
    const fleet::ScanProgress progress = [this](const fleet::FleetEntry& row, std::size_t done, std::size_t total) {
      {
        // Each row goes into the buffer before its signal, so the slot the signal runs finds it
        // there.
        const std::lock_guard<std::mutex> lock(readRowsMutex_);
        readRows_.push_back(row);
      }
      emit scanProgressed(done, total);
    };
    emit scanEnded(scan,
                   std::make_shared<fleet::FleetScan>(fleet::ScanFleet(database, {folder}, options, progress, cancel_)));
  }));
  worker_->start();
}

void FleetTab::showProgress(std::size_t done, std::size_t total) {
  // Progress that is still queued after a scan has ended is ignored.
  if (!scanning_) return;
  // The first rows at once, the next at most a few times a second.
  if (!rowTaker_->isActive()) {
    showReadRows();
    rowTaker_->start();
  }
  progress_->setRange(0, static_cast<int>(total));
  progress_->setValue(static_cast<int>(done));
  progress_->setFormat(ToQString(fleet::ScanProgressText(done, total)));
}

void FleetTab::showReadRows() {
  if (!scanning_) return;
  std::vector<fleet::FleetEntry> rows;
  {
    const std::lock_guard<std::mutex> lock(readRowsMutex_);
    // The swap under the lock takes the whole buffer and leaves it empty, so the worker waits only
    // for the swap and not for the model update.
    rows.swap(readRows_);
  }
  model_->append(std::move(rows));
}

void FleetTab::showScan(unsigned scan, fleet::FleetScan& result) {
  // Drops the result of an earlier scan that ended after a newer one began.
  if (scan != scan_) return;
  scanning_ = false;
  // Stopped so that no late showReadRows puts partial rows on top of the full result.
  rowTaker_->stop();
  scanBar_->hide();
  status_->setText(ToQString(fleet_tab::ScanStatusText(result)));
  // The full result replaces the partial rows, and with a shared index it also brings every
  // reading for the crane view.
  model_->show(std::move(result));
  emit scanShown();
}

std::optional<fleet::CraneKey> FleetTab::currentCrane() const {
  // With no current row the proxy index is invalid, and so is the source index it maps to.
  const QModelIndex current = shown_->mapToSource(table_->currentIndex());
  if (!current.isValid()) return std::nullopt;
  return model_->craneOf(current.row());
}

void FleetTab::showByCrane(bool byCrane) {
  // The sorted column is kept by name before the switch, since its number means another column in
  // the other table.
  const std::string sortedBy(model_->columnName(table_->horizontalHeader()->sortIndicatorSection()));
  const Qt::SortOrder order = table_->horizontalHeader()->sortIndicatorOrder();
  model_->showByCrane(byCrane);
  placeColumns();
  // The same column keeps the order where the other table has it.
  int column = 0;
  // E.g. if the crane table is sorted by resourcePercent at number 5 and the file table has that
  // name at 3, the sort moves to 3 in the same order; if there is no such name, it falls back to
  // column 0.
  for (int c = 0; c < model_->columnCount({}); ++c) {
    if (model_->columnName(c) == sortedBy) column = c;
  }
  table_->sortByColumn(column, order);
}

void FleetTab::placeColumns() {
  for (int column = 0; column < model_->columnCount({}); ++column) {
    const fleet_tab::ColumnPlace& place = fleet_tab::PlaceOf(model_->columnName(column));
    // Each column gets at least its design width and at least the width its heading needs.
    table_->setColumnWidth(column, std::max(place.width, table_->horizontalHeader()->sectionSizeHint(column)));
    // nullptr gives the column back the view's default delegate, because the same number may have
    // been a path column in the other table.
    table_->setItemDelegateForColumn(column, place.keepEnd ? keepEnd_ : nullptr);
  }
}

void FleetTab::enableHistory() {
  const bool crane = currentCrane().has_value();
  history_->setEnabled(crane);
  historyItem_->setEnabled(crane);
}

void FleetTab::showCraneHistory() {
  const auto crane = currentCrane();
  if (!crane) return;
  // The history window is made on first use, owned by the tab, and reused afterwards.
  if (historyWindow_ == nullptr) historyWindow_ = new CraneHistoryWindow(decimalSeparator_, this);
  // Built from craneReadings(), so with a shared index the crane's readings from outside this
  // folder count as well.
  historyWindow_->showHistory(fleet::HistoryOf(model_->craneReadings(), *crane));
}

}  // namespace em5::ui
