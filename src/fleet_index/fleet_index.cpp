#include "fleet_index.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>

#include <algorithm>

#include "fleet/fleet_scan.h"
#include "fleet/fleet_table.h"
#include "toolkit/qt_text.h"

namespace em5::fleet {

namespace {

namespace fs = std::filesystem;

constexpr char kTable[] = "files";
constexpr char kFileName[] = "fleet-index.sqlite";
constexpr char kDataFolderName[] = "em5";

// Two rows or stamps of the same file, neighbours once sorted by path. (Not
// std::ranges::unique: clang 14, which make lint runs, cannot instantiate it
// over GCC 12's library.)
template <class Row>
bool SamePath(const Row& a, const Row& b) {
  return a.path == b.path;
}

// Every connection needs a name of its own: several indexes may be open at
// once, on different threads.
QString NewConnectionName() {
  static std::atomic<unsigned> made{0};
  return QString("em5-fleet-index-%1").arg(made++);
}

// A path's bytes, whatever their encoding: paths are keys, compared as bytes.
QByteArray PathBytes(const fs::path& path) {
  return QByteArray(path.native().data(), static_cast<qsizetype>(path.native().size()));
}

struct SqlType {
  const char* operator()(std::string FleetEntry::*) const { return "TEXT NOT NULL"; }
  const char* operator()(std::int64_t FleetEntry::*) const { return "INTEGER NOT NULL"; }
  const char* operator()(std::optional<std::int64_t> FleetEntry::*) const { return "INTEGER"; }
  const char* operator()(std::optional<double> FleetEntry::*) const { return "REAL"; }
  const char* operator()(bool FleetEntry::*) const { return "INTEGER NOT NULL"; }
};

QString ColumnList() {
  QStringList names;
  for (const EntryField& field : kEntryFields) names << ToQString(field.name);
  return names.join(", ");
}

QString CreateStatement() {
  QStringList columns;
  for (const EntryField& field : kEntryFields) {
    QString column = ToQString(field.name) + " " + std::visit(SqlType{}, field.member);
    // The path is the key: its bytes, as the file system has them.
    if (IsPathField(field)) column = ToQString(field.name) + " BLOB PRIMARY KEY";
    columns << column;
  }
  return QString("CREATE TABLE %1 (%2)").arg(kTable, columns.join(", "));
}

QVariant ValueOf(const FleetEntry& entry, const EntryField& field) {
  if (IsPathField(field)) return QByteArray::fromStdString(entry.path);
  return VariantOf(FieldValueOf(entry, field));
}

void SetValue(FleetEntry& entry, const EntryField& field, const QVariant& value) {
  if (IsPathField(field)) {
    entry.path = value.toByteArray().toStdString();
    return;
  }
  std::visit(
      [&entry, &value](auto member) {
        auto& target = entry.*member;
        using Value = std::decay_t<decltype(target)>;
        if constexpr (std::is_same_v<Value, std::string>) {
          target = ToUtf8(value.toString());
        } else if constexpr (std::is_same_v<Value, std::int64_t>) {
          target = value.toLongLong();
        } else if constexpr (std::is_same_v<Value, bool>) {
          target = value.toLongLong() != 0;
        } else if constexpr (std::is_same_v<Value, std::optional<double>>) {
          target = value.isNull() ? std::nullopt : std::optional(value.toDouble());
        } else {
          target = value.isNull() ? std::nullopt : std::optional(value.toLongLong());
        }
      },
      field.member);
}

FleetEntry EntryOf(const QSqlQuery& query) {
  FleetEntry entry;
  for (std::size_t i = 0; i < kEntryFields.size(); ++i) SetValue(entry, kEntryFields[i], query.value(static_cast<int>(i)));
  return entry;
}

// The rows whose path starts with the folder and a separator: the bytes from
// "folder/" up to, not including, "folder0" ('0' follows '/').
void BindFolderRange(QSqlQuery& query, const fs::path& folder) {
  const QByteArray prefix = PathBytes(folder / "");
  QByteArray end = prefix;
  end.back() = static_cast<char>('/' + 1);
  query.bindValue(0, prefix);
  query.bindValue(1, end);
}

}  // namespace

FleetIndex::FleetIndex(const QString& databasePath) : connection_(NewConnectionName()) {
  QDir().mkpath(QFileInfo(databasePath).absolutePath());
  QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", connection_);
  database.setDatabaseName(databasePath);
  if (!database.open()) {
    fail(database.lastError().text());
    return;
  }
  QSqlQuery query(database);
  query.exec("PRAGMA journal_mode=WAL");
  query.exec("PRAGMA synchronous=NORMAL");
  if (!query.exec("PRAGMA user_version") || !query.next()) {
    fail(query.lastError().text());
    return;
  }
  const bool current = query.value(0).toInt() == kSchemaVersion && database.tables().contains(kTable);
  if (current) return;
  const bool made = query.exec(QString("DROP TABLE IF EXISTS %1").arg(kTable)) && query.exec(CreateStatement()) &&
                    query.exec(QString("PRAGMA user_version = %1").arg(kSchemaVersion));
  if (!made) fail(query.lastError().text());
}

FleetIndex::~FleetIndex() {
  {
    QSqlDatabase database = QSqlDatabase::database(connection_, false);
    database.close();
  }
  QSqlDatabase::removeDatabase(connection_);
}

QString FleetIndex::DefaultPath() {
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  return data + "/" + kDataFolderName + "/" + kFileName;
}

void FleetIndex::fail(const QString& what) {
  if (error_.isEmpty()) error_ = what.isEmpty() ? QString::fromUtf8("неизвестная ошибка базы данных") : what;
}

std::vector<FileStamp> FleetIndex::knownStamps(const fs::path& folder, bool recursive) {
  QSqlQuery query(QSqlDatabase::database(connection_, false));
  query.setForwardOnly(true);
  query.prepare(QString("SELECT path, size, modifiedNs FROM %1 WHERE path >= ? AND path < ?").arg(kTable));
  BindFolderRange(query, folder);
  std::vector<FileStamp> stamps;
  if (!query.exec()) {
    fail(query.lastError().text());
    return stamps;
  }
  while (query.next()) {
    FileStamp stamp{query.value(0).toByteArray().toStdString(), query.value(1).toLongLong(),
                    query.value(2).toLongLong()};
    if (ListedIn(stamp.path, folder, recursive)) stamps.push_back(std::move(stamp));
  }
  return stamps;
}

ScanSummary FleetIndex::scan(const std::vector<fs::path>& folders, const ScanOptions& options,
                             const ScanProgress& progress, const std::atomic<bool>& cancel) {
  ScanSummary summary;
  if (!isOpen()) return summary;
  QSqlDatabase database = QSqlDatabase::database(connection_, false);
  std::vector<FileStamp> toRead;
  std::vector<std::string> toRemove;
  for (const fs::path& given : folders) {
    const fs::path folder = IndexedFolder(given);
    std::error_code error;
    const std::vector<FileStamp> listed = ListFolder(folder, options.recursive, error);
    if (error) {
      summary.unlisted.push_back(given);
      continue;
    }
    ScanPlan plan = PlanScan(listed, knownStamps(folder, options.recursive));
    summary.listed += listed.size();
    summary.unchanged += plan.unchanged;
    std::ranges::move(plan.toRead, std::back_inserter(toRead));
    std::ranges::move(plan.toRemove, std::back_inserter(toRemove));
  }
  // Folders given twice, or one inside another, list a file twice.
  std::ranges::sort(toRead, {}, &FileStamp::path);
  toRead.erase(std::unique(toRead.begin(), toRead.end(), SamePath<FileStamp>), toRead.end());
  if (!isOpen()) return summary;

  database.transaction();
  QSqlQuery remove(database);
  remove.prepare(QString("DELETE FROM %1 WHERE path = ?").arg(kTable));
  for (const std::string& path : toRemove) {
    remove.bindValue(0, QByteArray::fromStdString(path));
    if (remove.exec()) ++summary.removed;
  }
  QSqlQuery insert(database);
  QStringList marks;
  for (std::size_t i = 0; i < kEntryFields.size(); ++i) marks << "?";
  insert.prepare(QString("INSERT OR REPLACE INTO %1 (%2) VALUES (%3)").arg(kTable, ColumnList(), marks.join(", ")));
  ReadEntries(toRead, options.jobs,
              [&](FleetEntry&& entry) {
                for (std::size_t i = 0; i < kEntryFields.size(); ++i) {
                  insert.bindValue(static_cast<int>(i), ValueOf(entry, kEntryFields[i]));
                }
                if (!insert.exec()) fail(insert.lastError().text());
                ++summary.read;
                if (progress) progress(summary.read, toRead.size());
              },
              cancel);
  summary.cancelled = summary.read < toRead.size();
  if (!database.commit()) fail(database.lastError().text());
  return summary;
}

std::vector<FleetEntry> FleetIndex::entries(const std::vector<fs::path>& folders, bool recursive) {
  std::vector<FleetEntry> rows;
  if (!isOpen()) return rows;
  QSqlQuery query(QSqlDatabase::database(connection_, false));
  query.setForwardOnly(true);
  query.prepare(QString("SELECT %1 FROM %2 WHERE path >= ? AND path < ? ORDER BY path").arg(ColumnList(), kTable));
  for (const fs::path& given : folders) {
    const fs::path folder = IndexedFolder(given);
    BindFolderRange(query, folder);
    if (!query.exec()) {
      fail(query.lastError().text());
      return rows;
    }
    while (query.next()) {
      FleetEntry entry = EntryOf(query);
      if (ListedIn(entry.path, folder, recursive)) rows.push_back(std::move(entry));
    }
  }
  std::ranges::sort(rows, {}, &FleetEntry::path);
  rows.erase(std::unique(rows.begin(), rows.end(), SamePath<FleetEntry>), rows.end());
  return rows;
}

std::vector<FleetEntry> FleetIndex::allEntries() {
  std::vector<FleetEntry> rows;
  if (!isOpen()) return rows;
  QSqlQuery query(QSqlDatabase::database(connection_, false));
  query.setForwardOnly(true);
  if (!query.exec(QString("SELECT %1 FROM %2 ORDER BY path").arg(ColumnList(), kTable))) {
    fail(query.lastError().text());
    return rows;
  }
  while (query.next()) rows.push_back(EntryOf(query));
  return rows;
}

QVariant VariantOf(const FieldValue& value) {
  return std::visit(
      [](const auto& held) -> QVariant {
        using Held = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<Held, std::monostate>) {
          return {};
        } else if constexpr (std::is_same_v<Held, std::string_view>) {
          return ToQString(held);
        } else if constexpr (std::is_same_v<Held, double>) {
          return held;
        } else {
          // qlonglong, not long: the type Qt's models compare as a number.
          return QVariant::fromValue<qlonglong>(held);
        }
      },
      value);
}

}  // namespace em5::fleet
