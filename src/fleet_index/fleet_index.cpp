#include "fleet_index.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>

#include "files/failure_codes.h"
#include "fleet/fleet_scan.h"
#include "fleet/fleet_table.h"
#include "fleet_index/database_owner.h"
#include "files/terminal_text.h"
#include "image/time_texts.h"
#include "toolkit/qt_text.h"

namespace em5::fleet {

namespace {

namespace fs = std::filesystem;

const QString kTable = QString::fromUtf8(kIndexTable);
const QString kView = QStringLiteral("readings");
constexpr char kFileName[] = "fleet-index.sqlite";
constexpr char kCacheFolderName[] = "em5";
// The members of the stamp, by the names kEntryFields gives their columns.
constexpr char kStampColumns[] = "path, size, modifiedNs, inode, changedNs";

// A name as the file system spells it.
fs::path FilePath(const QString& path) { return fs::path(QFile::encodeName(path).toStdString()); }

// Two rows or stamps of the same file, neighbours once sorted by path. (Not
// std::ranges::unique: clang 14, which make lint runs, cannot instantiate it
// over GCC 12's library.)
template <class Row>
bool SamePath(const Row& a, const Row& b) {
  return a.path == b.path;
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
  // As JSON: [{"code", "offset", "error"}], which SQLite's json_each reads.
  const char* operator()(std::vector<Failure> FleetEntry::*) const { return "TEXT NOT NULL"; }
};

QString ColumnList() {
  QStringList names;
  for (const EntryField& field : kEntryFields) names << ToQString(field.name);
  return names.join(", ");
}

// The path's text for the view beside its bytes: valid UTF-8, a byte that is
// not UTF-8 escaped as JSON holds it (a cp1251 name from a Windows zip).
const QString kPathText = QStringLiteral("pathText");

QString CreateStatement() {
  QStringList columns;
  for (const EntryField& field : kEntryFields) {
    QString column = ToQString(field.name) + " " + std::visit(SqlType{}, field.member);
    // The path is the key: its bytes, as the file system has them.
    if (IsPathField(field)) column = ToQString(field.name) + " BLOB PRIMARY KEY";
    columns << column;
  }
  columns << kPathText + " TEXT NOT NULL";
  return QString("CREATE TABLE %1 (%2)").arg(kTable, columns.join(", "));
}

// Every column of a row, each bound by its place: the members, then the path's text.
QString InsertStatement() {
  QStringList marks;
  for (std::size_t i = 0; i <= kEntryFields.size(); ++i) marks << "?";
  return QString("INSERT OR REPLACE INTO %1 (%2, %3) VALUES (%4)")
      .arg(kTable, ColumnList(), kPathText, marks.join(", "));
}

// A column of the view: the member, or what programs get of it.
QString ViewColumn(const EntryField& field) {
  const QString name = ToQString(field.name);
  if (IsPathField(field)) return QString("%1 AS %2").arg(kPathText, name);
  const ProgramMember* member = ProgramMemberOf(field);
  if (!member) return name;
  const QString typedName = ToQString(member->typedName);
  const QString seconds = ToQString(member->seconds);
  switch (member->form) {
    case ProgramForm::IsoStamp:
      return QString("%1, strftime('%Y-%m-%dT%H:%M:%f', %1 / 1e9, 'unixepoch') || 'Z' AS %2").arg(name, typedName);
    case ProgramForm::IsoDate:
      return QString("date(%1 + %2, 'unixepoch') AS %3").arg(seconds).arg(kUnixSecondsAt2000).arg(typedName);
    case ProgramForm::IsoDateTime:
      return QString("strftime('%Y-%m-%dT%H:%M:%S', %1 + %2, 'unixepoch') AS %3")
          .arg(seconds)
          .arg(kUnixSecondsAt2000)
          .arg(typedName);
    case ProgramForm::Plain:
    case ProgramForm::Failures:
    case ProgramForm::ShownText:
      break;
  }
  return name;
}

// The view `readings`, for plain SQL: the path as valid UTF-8 text (the
// table keeps its bytes), the failures as JSON of their codes beside their
// words, dates in ISO 8601, the file's stamp as an ISO time beside its
// nanoseconds, and beside each time in seconds from 01.01.2000 the same as
// Unix time (`readingUnix` beside `readingSeconds`).
QString ViewStatement() {
  QStringList columns;
  for (const EntryField& field : kEntryFields) {
    columns << ViewColumn(field);
    const auto dated = std::ranges::find(kProgramMembers, field.name, &ProgramMember::seconds);
    if (dated != kProgramMembers.end()) {
      QString unix = ToQString(field.name);
      unix.replace("Seconds", "Unix");
      columns << QString("%1 + %2 AS %3").arg(ToQString(field.name)).arg(kUnixSecondsAt2000).arg(unix);
    }
  }
  return QString("CREATE VIEW %1 AS SELECT %2 FROM %3").arg(kView, columns.join(", "), kTable);
}

// How the rows' values are read from a file, beside their columns: a new
// revision makes the rows of every earlier index stale, as a new column
// does. 2: a file of neither form's size has its own verdict, "size". 3:
// failures as their codes, and a counter section failed in both copies as
// none.
constexpr int kRowsRevision = 3;

// The identity of the table's columns and the view, kept as the database's
// user_version: any change of a name or a type in kEntryFields gives
// another, and so does a new kRowsRevision; the index is then made anew.
// The 32-bit FNV-1a hash of the statements that make them and the
// revision, kept positive, as user_version is a signed number.
int SchemaIdentity() {
  constexpr std::uint32_t kOffsetBasis = 2166136261u;
  constexpr std::uint32_t kPrime = 16777619u;
  constexpr std::uint32_t kPositive = 0x7FFFFFFFu;
  std::uint32_t hash = kOffsetBasis;
  for (const char byte : (CreateStatement() + ViewStatement() + QString::number(kRowsRevision)).toUtf8()) {
    hash = (hash ^ static_cast<unsigned char>(byte)) * kPrime;
  }
  return static_cast<int>(hash & kPositive);
}

// A moment in which the index could only be read (its file or its folder
// write-protected) leaves SQLite's companions as that moment made them:
// write-protected like the index then was. SQLite would open them for
// reading only from then on, and every scan would fail. They are made as
// writable as the index is again; their mode may change safely while
// another connection uses them. Where that is not allowed, opening the
// index says why.
void MakeCompanionsWritable(const QString& path) {
  const QByteArray database = QFile::encodeName(path);
  struct stat status {};
  if (::stat(database.constData(), &status) != 0 || (status.st_mode & S_IWUSR) == 0) return;
  for (const std::string_view ending : kDatabaseCompanions) {
    const QByteArray companion = database + QByteArray(ending.data(), static_cast<qsizetype>(ending.size()));
    struct stat companionStatus {};
    if (::stat(companion.constData(), &companionStatus) == 0 && (companionStatus.st_mode & S_IWUSR) == 0) {
      ::chmod(companion.constData(), status.st_mode & ALLPERMS);
    }
  }
}

// The query's error, else the database's (of a transaction or a commit).
QSqlError ErrorOf(const QSqlQuery& query, const QSqlDatabase& database) {
  return query.lastError().type() != QSqlError::NoError ? query.lastError() : database.lastError();
}

// A row's failures by their stable codes, not their words: the words are
// the reason's column.
QString FailuresText(const std::vector<Failure>& failures) {
  QJsonArray array;
  for (const Failure& failure : failures) {
    array.append(QJsonObject{{"code", ToQString(FailureRowOf(failure.code).key)},
                             {"offset", static_cast<qint64>(failure.offset)},
                             {"error", failure.error}});
  }
  return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// The failures FailuresText wrote; a code this em5 does not know is left out
// (the index is made anew when its rows' revision changes).
std::vector<Failure> FailuresOf(const QString& text) {
  std::vector<Failure> failures;
  for (const QJsonValue& value : QJsonDocument::fromJson(text.toUtf8()).array()) {
    const std::string key = ToUtf8(value["code"].toString());
    const auto row = std::ranges::find(kFailureRows, key, &FailureRow::key);
    if (row == kFailureRows.end()) continue;
    failures.push_back({.code = row->code,
                        .place = row->place,
                        .offset = static_cast<std::uint64_t>(value["offset"].toInteger()),
                        .error = value["error"].toInt()});
  }
  return failures;
}

QVariant ValueOf(const FleetEntry& entry, const EntryField& field) {
  if (IsPathField(field)) return QByteArray::fromStdString(entry.path);
  if (field.member == EntryField::Member(&FleetEntry::failures)) return FailuresText(entry.failures);
  return VariantOf(FieldValueOf(entry, field));
}

void BindRow(QSqlQuery& insert, const FleetEntry& entry) {
  for (std::size_t i = 0; i < kEntryFields.size(); ++i) {
    insert.bindValue(static_cast<int>(i), ValueOf(entry, kEntryFields[i]));
  }
  insert.bindValue(static_cast<int>(kEntryFields.size()), ToQString(Utf8Text(entry.path)));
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
        } else if constexpr (std::is_same_v<Value, std::vector<Failure>>) {
          target = FailuresOf(value.toString());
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

FleetIndex::FleetIndex(const QString& databasePath) : connection_(NewConnectionName()), path_(databasePath) {
  if (path_.isEmpty()) {
    error_ = ToQString(kNoIndexPlaceText);
    return;
  }
  const OwnerCheck check = OwnerOf(path_);
  const std::string file = ToUtf8(path_);
  switch (check.owner) {
    case DatabaseOwner::OtherProgram:
      error_ = ToQString(ForeignDatabaseText(file));
      return;
    case DatabaseOwner::NotDatabase:
      error_ = ToQString(NotDatabaseText(file));
      return;
    case DatabaseOwner::Unreadable:
      error_ = ToQString(IndexFailureText(file, IndexStep::Open, ReadErrorText(check.error), {}));
      return;
    case DatabaseOwner::Nobody:
      QDir().mkpath(QFileInfo(path_).absolutePath());
      break;
    case DatabaseOwner::Index:
      MakeCompanionsWritable(path_);
      break;
    case DatabaseOwner::EarlierIndex:
      break;
  }
  open(check.owner != DatabaseOwner::Index);
}

void FleetIndex::open(bool anew) {
  QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", connection_);
  database.setDatabaseName(path_);
  if (!database.open()) {
    fail(IndexStep::Open, database.lastError());
    return;
  }
  QSqlQuery query(database);
  if (!anew) {
    if (!query.exec("PRAGMA user_version") || !query.next()) {
      fail(IndexStep::Open, query.lastError());
      return;
    }
    anew = query.value(0).toInt() != SchemaIdentity() || !database.tables().contains(kTable);
    query.finish();
  }
  if (anew && !makeTable()) return;
  // A database that cannot switch (one that may only be read) goes on as it is.
  query.exec("PRAGMA journal_mode=WAL");
  query.exec("PRAGMA synchronous=NORMAL");
}

bool FleetIndex::makeTable() {
  QSqlDatabase database = QSqlDatabase::database(connection_, false);
  QSqlQuery query(database);
  const bool made = database.transaction() && query.exec(QString("DROP VIEW IF EXISTS %1").arg(kView)) &&
                    query.exec(QString("DROP TABLE IF EXISTS %1").arg(kTable)) && query.exec(CreateStatement()) &&
                    query.exec(ViewStatement()) &&
                    query.exec(QString("PRAGMA application_id = %1").arg(kIndexApplicationId)) &&
                    query.exec(QString("PRAGMA user_version = %1").arg(SchemaIdentity())) && database.commit();
  if (!made) {
    fail(IndexStep::Write, ErrorOf(query, database));
    database.rollback();
  }
  return made;
}

FleetIndex::~FleetIndex() {
  {
    QSqlDatabase database = QSqlDatabase::database(connection_, false);
    database.close();
  }
  QSqlDatabase::removeDatabase(connection_);
}

QString FleetIndex::DefaultPath() {
  QString caches = qEnvironmentVariable("XDG_CACHE_HOME");
  if (!QDir::isAbsolutePath(caches)) {
    const QString home = qEnvironmentVariable("HOME");
    if (!QDir::isAbsolutePath(home) || !QFileInfo(home).isDir()) return {};
    caches = home + "/.cache";
  }
  return QDir::cleanPath(caches + "/" + kCacheFolderName + "/" + kFileName);
}

void FleetIndex::fail(IndexStep step, const QSqlError& error) {
  if (!error_.isEmpty()) return;
  bool coded = false;
  const int code = error.nativeErrorCode().toInt(&coded);
  const std::string reason = coded ? SqliteReasonText(code) : std::string(kDatabaseFailureText);
  const QString detail = error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
  error_ = ToQString(IndexFailureText(ToUtf8(path_), step, reason, ToUtf8(detail)));
}

std::vector<FileStamp> FleetIndex::knownStamps(const fs::path& folder, bool recursive) {
  QSqlQuery query(QSqlDatabase::database(connection_, false));
  query.setForwardOnly(true);
  query.prepare(QString("SELECT %1 FROM %2 WHERE path >= ? AND path < ?").arg(kStampColumns, kTable));
  BindFolderRange(query, folder);
  std::vector<FileStamp> stamps;
  if (!query.exec()) {
    fail(IndexStep::Read, query.lastError());
    return stamps;
  }
  while (query.next()) {
    FileStamp stamp{query.value(0).toByteArray().toStdString(), query.value(1).toLongLong(),
                    query.value(2).toLongLong(), query.value(3).toLongLong(), query.value(4).toLongLong()};
    if (ListedIn(stamp.path, folder, recursive)) stamps.push_back(std::move(stamp));
  }
  return stamps;
}

ScanSummary FleetIndex::scan(const std::vector<fs::path>& folders, const ScanOptions& options,
                             const ScanProgress& progress, const std::atomic<bool>& cancel) {
  ScanSummary summary;
  if (!isOpen()) return summary;
  const Listing listed = ListFolders(folders, options.recursive, FilePath(path_));
  std::vector<FileStamp> known;
  for (const fs::path& folder : folders) {
    std::ranges::move(knownStamps(IndexedFolder(folder), options.recursive), std::back_inserter(known));
  }
  // Folders given twice, or one inside another, know a file twice.
  std::ranges::sort(known, {}, &FileStamp::path);
  known.erase(std::unique(known.begin(), known.end(), SamePath<FileStamp>), known.end());
  const ScanPlan plan = PlanScan(listed.files, known);
  summary.listed = listed.files.size();
  summary.unchanged = plan.unchanged;
  summary.unlisted = listed.unlisted;
  if (!isOpen()) return summary;

  QSqlDatabase database = QSqlDatabase::database(connection_, false);
  if (!database.transaction()) {
    fail(IndexStep::Write, database.lastError());
    return summary;
  }
  QSqlQuery remove(database);
  remove.prepare(QString("DELETE FROM %1 WHERE path = ?").arg(kTable));
  for (const std::string& path : plan.toRemove) {
    remove.bindValue(0, QByteArray::fromStdString(path));
    if (!remove.exec()) {
      fail(IndexStep::Write, remove.lastError());
      break;
    }
    ++summary.removed;
  }
  QSqlQuery insert(database);
  insert.prepare(InsertStatement());
  if (isOpen()) {
    ReadEntries(plan.toRead, options.jobs,
                [&](FleetEntry&& entry) {
                  BindRow(insert, entry);
                  if (!insert.exec()) {
                    fail(IndexStep::Write, insert.lastError());
                    return false;
                  }
                  ++summary.read;
                  if (progress) progress(entry, summary.read, plan.toRead.size());
                  return true;
                },
                cancel);
  }
  summary.cancelled = summary.read < plan.toRead.size();
  if (isOpen() && !database.commit()) fail(IndexStep::Write, database.lastError());
  if (!isOpen()) database.rollback();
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
      fail(IndexStep::Read, query.lastError());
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
    fail(IndexStep::Read, query.lastError());
    return rows;
  }
  while (query.next()) rows.push_back(EntryOf(query));
  return rows;
}

FleetScan ScanFleet(const QString& databasePath, const std::vector<fs::path>& folders, const ScanOptions& options,
                    const ScanProgress& progress, const std::atomic<bool>& cancel) {
  FleetScan scan;
  {
    FleetIndex index(databasePath);
    scan.summary = index.scan(folders, options, progress, cancel);
    scan.entries = index.entries(folders, options.recursive);
    if (index.isOpen()) return scan;
    scan.indexError = ToUtf8(index.errorText());
  }
  FleetScan read = ReadFolders(folders, options, FilePath(databasePath), progress, cancel);
  read.indexError = std::move(scan.indexError);
  return read;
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
