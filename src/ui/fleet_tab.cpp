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
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>

#include "fleet/fleet_scan.h"
#include "fleet/fleet_table.h"
#include "fleet_index/fleet_index.h"
#include "toolkit/qt_text.h"
#include "ui/history_window.h"
#include "ui/look.h"
#include "ui/paths.h"

namespace em5::ui {

namespace {

namespace fs = std::filesystem;

QString PathOf(const fleet::FleetEntry& entry) { return QFile::decodeName(QByteArray::fromStdString(entry.path)); }

// Texts too long for their cell show their end.
class ElidedAtStart final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->textElideMode = Qt::ElideLeft;
  }
};

}  // namespace

// The rows of a scan, each cell's text made when it is drawn; the sort role
// gives the value behind it.
class FleetModel final : public QAbstractTableModel {
 public:
  static constexpr int kSortRole = Qt::UserRole;

  FleetModel(const std::string& decimalSeparator, QObject* parent)
      : QAbstractTableModel(parent), decimalSeparator_(decimalSeparator) {}

  void show(std::vector<fleet::FleetEntry> entries) {
    beginResetModel();
    entries_ = std::move(entries);
    endResetModel();
  }
  const std::vector<fleet::FleetEntry>& entries() const { return entries_; }

  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
  }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(fleet::kFleetColumns.size());
  }

  QVariant data(const QModelIndex& index, int role) const override {
    const fleet::FleetEntry& entry = entries_[static_cast<std::size_t>(index.row())];
    const auto column = static_cast<std::size_t>(index.column());
    switch (role) {
      case Qt::DisplayRole:
        return ToQString(fleet::kFleetColumns[column].text(entry, decimalSeparator_));
      case kSortRole:
        return fleet::VariantOf(fleet::FieldValueOf(entry, fleet::kEntryFields[fleet::kFleetColumns[column].sortField]));
      case Qt::TextAlignmentRole:
        return QVariant::fromValue((fleet_tab::kColumnPlaces[column].number ? Qt::AlignRight : Qt::AlignLeft) |
                                   Qt::AlignVCenter);
      case Qt::BackgroundRole:
        return entry.accepted ? QVariant() : QVariant(QColor::fromRgb(fleet_tab::kRejectedColour));
      case Qt::ToolTipRole:
        if (!entry.accepted) return ToQString(fleet::StateText(entry, decimalSeparator_));
        return column == 0 ? PathOf(entry) : QVariant();
      default:
        return {};
    }
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return ToQString(fleet::kFleetColumns[static_cast<std::size_t>(section)].heading);
  }

 private:
  const std::string& decimalSeparator_;
  std::vector<fleet::FleetEntry> entries_;
};

FleetTab::FleetTab(std::string decimalSeparator, std::function<void(const QString& path)> openFile, QWidget* parent)
    : QWidget(parent),
      decimalSeparator_(std::move(decimalSeparator)),
      openFile_(std::move(openFile)),
      model_(new FleetModel(decimalSeparator_, this)),
      shown_(new QSortFilterProxyModel(this)) {
  shown_->setSourceModel(model_);
  shown_->setSortRole(FleetModel::kSortRole);
  shown_->setFilterKeyColumn(-1);
  shown_->setFilterCaseSensitivity(Qt::CaseInsensitive);

  auto* filter = new QLineEdit(this);
  filter->setObjectName(ToQString(fleet_tab::kFilter.name));
  filter->setPlaceholderText(ToQString(fleet_tab::kFilter.text));
  filter->setClearButtonEnabled(true);
  connect(filter, &QLineEdit::textChanged, shown_, &QSortFilterProxyModel::setFilterFixedString);

  recursive_ = new QCheckBox(ToQString(fleet_tab::kRecursive.text), this);
  recursive_->setObjectName(ToQString(fleet_tab::kRecursive.name));
  connect(recursive_, &QCheckBox::toggled, this, [this] {
    if (!folder_.isEmpty()) startScan();
  });

  status_ = new QLabel(this);
  status_->setObjectName(ToQString(fleet_tab::kStatus));

  history_ = new QPushButton(ToQString(fleet_tab::kHistoryButton.text), this);
  history_->setObjectName(ToQString(fleet_tab::kHistoryButton.name));
  connect(history_, &QPushButton::clicked, this, &FleetTab::showCraneHistory);

  table_ = new QTableView(this);
  table_->setObjectName(ToQString(fleet_tab::kTable));
  table_->setModel(shown_);
  table_->setSortingEnabled(true);
  table_->sortByColumn(0, Qt::AscendingOrder);
  StyleAsList(*table_);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  for (std::size_t column = 0; column < fleet_tab::kColumnPlaces.size(); ++column) {
    table_->setColumnWidth(static_cast<int>(column), fleet_tab::kColumnPlaces[column].width);
    if (fleet_tab::kColumnPlaces[column].keepEnd) {
      table_->setItemDelegateForColumn(static_cast<int>(column), new ElidedAtStart(table_));
    }
  }
  connect(table_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    openFile_(PathOf(model_->entries()[static_cast<std::size_t>(shown_->mapToSource(index).row())]));
  });
  historyItem_ = new QAction(ToQString(fleet_tab::kHistoryItem.text), table_);
  historyItem_->setObjectName(ToQString(fleet_tab::kHistoryItem.name));
  connect(historyItem_, &QAction::triggered, this, &FleetTab::showCraneHistory);
  table_->addAction(historyItem_);
  table_->setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this, &FleetTab::enableHistory);
  connect(shown_, &QAbstractItemModel::modelReset, this, &FleetTab::enableHistory);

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
  top->addWidget(recursive_);
  top->addWidget(status_, 3);
  top->addWidget(history_);
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(4, 4, 4, 4);
  page->addLayout(top);
  page->addWidget(table_, 1);
  page->addWidget(scanBar_);
  enableHistory();
}

FleetTab::~FleetTab() {
  cancel_ = true;
  if (worker_) worker_->wait();
}

void FleetTab::scanFolder(const QString& folder) {
  folder_ = folder;
  startScan();
}

void FleetTab::cancelScan() { cancel_ = true; }

void FleetTab::startScan() {
  cancel_ = true;
  if (worker_) worker_->wait();
  cancel_ = false;
  scanning_ = true;
  const unsigned scan = ++scan_;
  const fs::path folder = ToPath(folder_);
  const fleet::ScanOptions options{.recursive = recursive_->isChecked(),
                                   .jobs = static_cast<unsigned>(std::max(1, QThread::idealThreadCount()))};
  const QString database = fleet::FleetIndex::DefaultPath();
  progress_->setRange(0, 0);
  progress_->setFormat(QString());
  scanBar_->show();
  worker_.reset(QThread::create([this, scan, folder, options, database] {
    const fleet::ScanProgress progress = [this](std::size_t done, std::size_t total) {
      QMetaObject::invokeMethod(this, [this, done, total] { showProgress(done, total); }, Qt::QueuedConnection);
    };
    auto result = std::make_shared<fleet::FleetScan>(fleet::ScanFleet(database, {folder}, options, progress, cancel_));
    QMetaObject::invokeMethod(this, [this, scan, result] { showScan(scan, *result); }, Qt::QueuedConnection);
  }));
  worker_->start();
}

void FleetTab::showProgress(std::size_t done, std::size_t total) {
  if (!scanning_) return;
  progress_->setRange(0, static_cast<int>(total));
  progress_->setValue(static_cast<int>(done));
  progress_->setFormat(ToQString(fleet::ScanProgressText(done, total)));
}

void FleetTab::showScan(unsigned scan, fleet::FleetScan& result) {
  if (scan != scan_) return;
  scanning_ = false;
  scanBar_->hide();
  status_->setText(ToQString(fleet_tab::ScanStatusText(result)));
  model_->show(std::move(result.entries));
  emit scanShown();
}

std::optional<fleet::CraneKey> FleetTab::currentCrane() const {
  const QModelIndex current = shown_->mapToSource(table_->currentIndex());
  if (!current.isValid()) return std::nullopt;
  return fleet::CraneKeyOf(model_->entries()[static_cast<std::size_t>(current.row())]);
}

void FleetTab::enableHistory() {
  const bool crane = currentCrane().has_value();
  history_->setEnabled(crane);
  historyItem_->setEnabled(crane);
}

void FleetTab::showCraneHistory() {
  const auto crane = currentCrane();
  if (!crane) return;
  if (historyWindow_ == nullptr) historyWindow_ = new CraneHistoryWindow(decimalSeparator_, this);
  historyWindow_->showHistory(fleet::HistoryOf(model_->entries(), *crane));
}

}  // namespace em5::ui
