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
#include <QSysInfo>
#include <QVariant>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <utility>
#include <cstdint>
#include <string_view>

#include "files/failure_codes.h"
#include "fleet/fleet_scan.h"
#include "fleet/fleet_table.h"
#include "fleet_index/database_owner.h"
#include "fleet_index/index_location.h"
#include "files/terminal_text.h"
#include "image/time_texts.h"
#include "toolkit/qt_text.h"

namespace em5::fleet {

namespace {

namespace fs = std::filesystem;

// One row per reading, keyed by the SHA-256 of its bytes: what the file
// gives, wherever and however often it was seen.
const QString kContents = QStringLiteral("contents");
// One row per file seen: the machine and the path, the file's stamp, the
// reading it held, and when it was first and last seen there. A file that
// could not be read holds no reading; its verdict stays with its sighting.
const QString kSightings = QStringLiteral("sightings");
const QString kView = QStringLiteral("readings");
// The one table of an earlier em5's index, keyed by the path.
const QString kEarlierTable = QString::fromUtf8(kIndexTable);
constexpr char kFileName[] = "fleet-index.sqlite";
constexpr char kCacheFolderName[] = "em5";
// The schema that holds em5's tables on a server, and the mark em5 leaves
// on it: its comment, followed by the identity of the tables.
constexpr char kServerSchema[] = "em5";
const QString kSchemaMark = QStringLiteral("em5 fleet index ");
// The members of the stamp, by the names kEntryFields gives their columns.
constexpr char kStampColumns[] = "path, size, modifiedNs, inode, changedNs";
// How many rows a transaction writes: what a failure of the server may take
// back, and how often a scan waits for a commit.
constexpr std::size_t kRowsPerCommit = 200;
// How often a transaction is tried again when the server refused it for
// writers at once (a serialization failure or a deadlock).
constexpr int kWriteAttempts = 8;
constexpr std::array<std::string_view, 2> kRetriedStates = {"40001", "40P01"};

// What differs between the two engines; everything else is the same SQL.
struct EngineStatements {
  const char* driver;    // Qt SQL's driver
  const char* bytes;     // a path's bytes
  const char* whole;     // a 64-bit whole number
  const char* fraction;  // a double
  const char* truth;     // a boolean
  const char* isoStamp;     // %1: nanoseconds since 1970 UTC, as yyyy-mm-ddThh:mm:ss.mmmZ
  const char* isoDate;      // %1: seconds since 1970, as yyyy-mm-dd
  const char* isoDateTime;  // %1: seconds since 1970, as yyyy-mm-ddThh:mm:ss
  // True when no '/' follows the byte of `path` at the place bound: a
  // path directly inside the folder whose name and '/' end before it.
  const char* directlyInside;
};

constexpr EngineStatements kSqlite{
    .driver = "QSQLITE",
    .bytes = "BLOB",
    .whole = "INTEGER",
    .fraction = "REAL",
    .truth = "INTEGER",
    .isoStamp = "strftime('%Y-%m-%dT%H:%M:%f', %1 / 1e9, 'unixepoch') || 'Z'",
    .isoDate = "date(%1, 'unixepoch')",
    .isoDateTime = "strftime('%Y-%m-%dT%H:%M:%S', %1, 'unixepoch')",
    .directlyInside = "instr(substr(path, ?), x'2f') = 0",
};

constexpr EngineStatements kPostgres{
    .driver = "QPSQL",
    .bytes = "BYTEA",
    .whole = "BIGINT",
    .fraction = "DOUBLE PRECISION",
    .truth = "BOOLEAN",
    .isoStamp = "to_char(to_timestamp(%1 / 1e9::float8) AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS') || 'Z'",
    .isoDate = "to_char(to_timestamp(%1) AT TIME ZONE 'UTC', 'YYYY-MM-DD')",
    .isoDateTime = "to_char(to_timestamp(%1) AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS')",
    .directlyInside = "position('\\x2f'::bytea in substring(path from ?)) = 0",
};

const EngineStatements& StatementsOf(bool shared) { return shared ? kPostgres : kSqlite; }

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

// The members of a file seen rather than of its bytes: where it lies, its
// stamp, and which reading it held.
constexpr std::array<std::string_view, 6> kSightingMembers = {"path",      "size",      "modifiedNs",
                                                              "inode",     "changedNs", "contentSha256"};
// The verdict, which a file that could not be read keeps on its sighting.
constexpr std::array<std::string_view, 2> kVerdictMembers = {"reason", "failures"};

bool IsSightingField(const EntryField& field) {
  return std::ranges::find(kSightingMembers, field.name) != kSightingMembers.end();
}

bool IsVerdictField(const EntryField& field) {
  return std::ranges::find(kVerdictMembers, field.name) != kVerdictMembers.end();
}

struct SqlType {
  const EngineStatements& engine;
  QString operator()(std::string FleetEntry::*) const { return "TEXT NOT NULL"; }
  QString operator()(std::int64_t FleetEntry::*) const { return QString(engine.whole) + " NOT NULL"; }
  QString operator()(std::optional<std::int64_t> FleetEntry::*) const { return engine.whole; }
  QString operator()(std::optional<double> FleetEntry::*) const { return engine.fraction; }
  QString operator()(bool FleetEntry::*) const { return QString(engine.truth) + " NOT NULL"; }
  // As JSON: [{"code", "offset", "error"}].
  QString operator()(std::vector<Failure> FleetEntry::*) const { return "TEXT NOT NULL"; }
};

QString ColumnType(const EngineStatements& engine, const EntryField& field) {
  if (IsPathField(field)) return QString(engine.bytes) + " NOT NULL";
  return std::visit(SqlType{engine}, field.member);
}

// The members a reading keeps, its key first.
std::vector<const EntryField*> ContentFields() {
  std::vector<const EntryField*> fields;
  for (const EntryField& field : kEntryFields) {
    if (field.name == "contentSha256") fields.insert(fields.begin(), &field);
    if (!IsSightingField(field)) fields.push_back(&field);
  }
  return fields;
}

// The members a sighting keeps, its path first; the machine, the path's
// text and the times seen come beside them.
std::vector<const EntryField*> SightingFields() {
  std::vector<const EntryField*> fields;
  for (const EntryField& field : kEntryFields) {
    if (IsSightingField(field) || IsVerdictField(field)) fields.push_back(&field);
  }
  return fields;
}

QString NamesOf(const std::vector<const EntryField*>& fields) {
  QStringList names;
  for (const EntryField* field : fields) names << ToQString(field->name);
  return names.join(", ");
}

QString Marks(std::size_t count) {
  QStringList marks;
  for (std::size_t i = 0; i < count; ++i) marks << "?";
  return marks.join(", ");
}

// The path's text for the view beside its bytes: valid UTF-8, a byte that is
// not UTF-8 escaped as JSON holds it (a cp1251 name from a Windows zip).
const QString kPathText = QStringLiteral("pathText");
// The sighting's own columns beside the members, in the order BindSighting binds them.
const QStringList kSightingColumns = {QStringLiteral("host"), kPathText, QStringLiteral("firstSeenNs"),
                                      QStringLiteral("lastSeenNs")};

QString CreateContents(const EngineStatements& engine) {
  QStringList columns;
  for (const EntryField* field : ContentFields()) columns << ToQString(field->name) + " " + ColumnType(engine, *field);
  columns.front() += " PRIMARY KEY";
  return QString("CREATE TABLE %1 (%2)").arg(kContents, columns.join(", "));
}

QString CreateSightings(const EngineStatements& engine) {
  QStringList columns{"host TEXT NOT NULL"};
  for (const EntryField* field : SightingFields()) columns << ToQString(field->name) + " " + ColumnType(engine, *field);
  columns << kPathText + " TEXT NOT NULL" << QString("firstSeenNs %1 NOT NULL").arg(engine.whole)
          << QString("lastSeenNs %1 NOT NULL").arg(engine.whole) << "PRIMARY KEY (host, path)";
  return QString("CREATE TABLE %1 (%2)").arg(kSightings, columns.join(", "));
}

QString CreateSightingsOfContent() {
  return QString("CREATE INDEX sightings_of_content ON %1 (contentSha256)").arg(kSightings);
}

QString InsertContent() {
  const std::vector<const EntryField*> fields = ContentFields();
  return QString("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT (contentSha256) DO NOTHING")
      .arg(kContents, NamesOf(fields), Marks(fields.size()));
}

// A file seen again keeps when it was first seen.
QString UpsertSighting() {
  const std::vector<const EntryField*> fields = SightingFields();
  QStringList updates;
  for (const EntryField* field : fields) {
    if (!IsPathField(*field)) updates << QString("%1 = excluded.%1").arg(ToQString(field->name));
  }
  updates << QString("%1 = excluded.%1").arg(kPathText) << "lastSeenNs = excluded.lastSeenNs";
  return QString("INSERT INTO %1 (%2, %3) VALUES (%4) ON CONFLICT (host, path) DO UPDATE SET %5")
      .arg(kSightings, NamesOf(fields), kSightingColumns.join(", "), Marks(fields.size() + kSightingColumns.size()),
           updates.join(", "));
}

// The member's column in a query over a sighting `s` and its reading `c`:
// a file that could not be read has its verdict on the sighting.
QString SelectedColumn(const EntryField& field) {
  const QString name = ToQString(field.name);
  if (IsSightingField(field)) return "s." + name;
  if (IsVerdictField(field)) return QString("COALESCE(c.%1, s.%1)").arg(name);
  return "c." + name;
}

QString SelectedColumns() {
  QStringList columns;
  for (const EntryField& field : kEntryFields) columns << SelectedColumn(field);
  return columns.join(", ");
}

// The rows of this machine's files (the machine bound first), each with the
// reading it holds, in path order; `narrowed` adds to the condition.
QString FilesSeenHere(const QString& narrowed) {
  return QString("SELECT %1 FROM %2 s LEFT JOIN %3 c ON c.contentSha256 = s.contentSha256 "
                 "WHERE s.host = ? %4 ORDER BY s.path")
      .arg(SelectedColumns(), kSightings, kContents, narrowed);
}

// The sighting a reading is named by: the one seen last (the latest
// machine and path among those seen at once).
QString LatestSightingCondition() {
  return QString("s.contentSha256 = c.contentSha256 AND (s.host, s.path) = (SELECT host, path FROM %1 "
                 "WHERE contentSha256 = c.contentSha256 ORDER BY lastSeenNs DESC, host DESC, path DESC LIMIT 1)")
      .arg(kSightings);
}

// A column of the view: the member, or what programs get of it.
QString ViewColumn(const EngineStatements& engine, const EntryField& field) {
  const QString name = IsSightingField(field) ? "s." + ToQString(field.name) : "c." + ToQString(field.name);
  if (IsPathField(field)) return QString("s.%1 AS path").arg(kPathText);
  const ProgramMember* member = ProgramMemberOf(field);
  if (!member) return name;
  const QString typedName = ToQString(member->typedName);
  const QString unixSeconds = QString("c.%1 + %2").arg(ToQString(member->seconds)).arg(kUnixSecondsAt2000);
  switch (member->form) {
    case ProgramForm::IsoStamp:
      return QString("%1, %2 AS %3").arg(name, QString(engine.isoStamp).arg(name), typedName);
    case ProgramForm::IsoDate:
      return QString("%1 AS %2").arg(QString(engine.isoDate).arg(unixSeconds), typedName);
    case ProgramForm::IsoDateTime:
      return QString("%1 AS %2").arg(QString(engine.isoDateTime).arg(unixSeconds), typedName);
    case ProgramForm::Plain:
    case ProgramForm::Failures:
    case ProgramForm::ShownText:
      break;
  }
  return name;
}

// The view `readings`, for plain SQL: one row per reading, named by the
// file last seen holding it (its machine, its path as valid UTF-8 text,
// when last seen) and how many files hold it; the failures as JSON of their
// codes beside their words, dates in ISO 8601, the file's stamp as an ISO
// time beside its nanoseconds, and beside each time in seconds from
// 01.01.2000 the same as Unix time (`readingUnix` beside `readingSeconds`).
QString ViewStatement(const EngineStatements& engine) {
  QStringList columns;
  for (const EntryField& field : kEntryFields) {
    columns << ViewColumn(engine, field);
    const auto dated = std::ranges::find(kProgramMembers, field.name, &ProgramMember::seconds);
    if (dated != kProgramMembers.end()) {
      QString unix = ToQString(field.name);
      unix.replace("Seconds", "Unix");
      columns << QString("c.%1 + %2 AS %3").arg(ToQString(field.name)).arg(kUnixSecondsAt2000).arg(unix);
    }
  }
  columns << "s.host AS host" << QString("%1 AS lastSeen").arg(QString(engine.isoStamp).arg("s.lastSeenNs"))
          << QString("(SELECT count(*) FROM %1 WHERE contentSha256 = c.contentSha256) AS files").arg(kSightings);
  return QString("CREATE VIEW %1 AS SELECT %2 FROM %3 c LEFT JOIN %4 s ON %5")
      .arg(kView, columns.join(", "), kContents, kSightings, LatestSightingCondition());
}

QStringList CreateStatements(const EngineStatements& engine) {
  return {CreateContents(engine), CreateSightings(engine), CreateSightingsOfContent(), ViewStatement(engine)};
}

// What an index made by another em5 may hold, dropped before the tables are made anew.
QStringList DropStatements() {
  return {QString("DROP VIEW IF EXISTS %1").arg(kView), QString("DROP TABLE IF EXISTS %1").arg(kSightings),
          QString("DROP TABLE IF EXISTS %1").arg(kContents), QString("DROP TABLE IF EXISTS %1").arg(kEarlierTable)};
}

// How the rows' values are read from a file, beside their columns: a new
// revision makes the rows of every earlier index stale, as a new column
// does. 2: a file of neither form's size has its own verdict, "size". 3:
// failures as their codes, and a counter section failed in both copies as
// none. 4: a reading keyed by its contents, apart from the files seen
// holding it.
constexpr int kRowsRevision = 4;

// The identity of the tables and the view, kept with the index (SQLite's
// user_version, the mark on the server's schema): any change of a name or
// a type in kEntryFields gives another, and so does a new kRowsRevision;
// the index is then made anew. The 32-bit FNV-1a hash of the statements
// that make them and the revision, kept positive, as user_version is a
// signed number.
int SchemaIdentity(const EngineStatements& engine) {
  constexpr std::uint32_t kOffsetBasis = 2166136261u;
  constexpr std::uint32_t kPrime = 16777619u;
  constexpr std::uint32_t kPositive = 0x7FFFFFFFu;
  std::uint32_t hash = kOffsetBasis;
  for (const char byte : (CreateStatements(engine).join(";") + QString::number(kRowsRevision)).toUtf8()) {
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

bool IsRetried(const QSqlError& error) {
  const std::string state = ToUtf8(error.nativeErrorCode());
  return std::ranges::find(kRetriedStates, state) != kRetriedStates.end();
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
  if (field.member == EntryField::Member(&FleetEntry::accepted)) return entry.accepted;
  return VariantOf(FieldValueOf(entry, field));
}

void BindValues(QSqlQuery& query, const FleetEntry& entry, const std::vector<const EntryField*>& fields) {
  int place = 0;
  for (const EntryField* field : fields) query.bindValue(place++, ValueOf(entry, *field));
}

// A sighting of a file read holds no verdict of its own: its reading has it.
void BindSighting(QSqlQuery& query, const FleetEntry& entry, const QString& host, std::int64_t seenNs) {
  static const std::vector<const EntryField*> fields = SightingFields();
  int place = 0;
  for (const EntryField* field : fields) {
    const bool kept = !IsVerdictField(*field) || entry.contentSha256.empty();
    query.bindValue(place++, kept ? ValueOf(entry, *field) : ValueOf(FleetEntry{}, *field));
  }
  query.bindValue(place++, host);
  query.bindValue(place++, ToQString(Utf8Text(entry.path)));
  query.bindValue(place++, QVariant::fromValue<qlonglong>(seenNs));
  query.bindValue(place, QVariant::fromValue<qlonglong>(seenNs));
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
// "folder/" up to, not including, "folder0" ('0' follows '/'), bound from
// the place `first` on.
void BindFolderRange(QSqlQuery& query, int first, const fs::path& folder) {
  const QByteArray prefix = PathBytes(folder / "");
  QByteArray end = prefix;
  end.back() = static_cast<char>('/' + 1);
  query.bindValue(first, prefix);
  query.bindValue(first + 1, end);
}

std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The database's first line of the failure, without the client library's advice.
QString DetailOf(const QSqlError& error) {
  const QString text = error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
  return text.section(QLatin1Char('\n'), 0, 0).simplified();
}

}  // namespace

FleetIndex::FleetIndex(const QString& where) : connection_(NewConnectionName()), host_(QSysInfo::machineHostName()) {
  if (where.isEmpty()) {
    error_ = ToQString(kNoIndexPlaceText);
    return;
  }
  auto parsed = ParseIndexLocation(where);
  if (const std::string* failure = std::get_if<std::string>(&parsed)) {
    shared_ = true;
    name_ = where;
    error_ = ToQString(*failure);
    return;
  }
  location_ = std::get<IndexLocation>(std::move(parsed));
  name_ = location_.name();
  shared_ = location_.shared();
  if (shared_) {
    openServer();
  } else {
    openFile();
  }
}

void FleetIndex::openFile() {
  const QString& path = location_.file;
  const OwnerCheck check = OwnerOf(path);
  const std::string file = ToUtf8(path);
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
      QDir().mkpath(QFileInfo(path).absolutePath());
      break;
    case DatabaseOwner::Index:
      MakeCompanionsWritable(path);
      break;
    case DatabaseOwner::EarlierIndex:
      break;
  }
  QSqlDatabase database = QSqlDatabase::addDatabase(kSqlite.driver, connection_);
  database.setDatabaseName(path);
  if (!database.open()) {
    fail(IndexStep::Open, database.lastError());
    return;
  }
  if (!prepareTables(check.owner != DatabaseOwner::Index)) return;
  // A database that cannot switch (one that may only be read) goes on as it is.
  QSqlQuery query(database);
  query.exec("PRAGMA journal_mode=WAL");
  query.exec("PRAGMA synchronous=NORMAL");
}

void FleetIndex::openServer() {
  const ServerAddress& server = *location_.server;
  QSqlDatabase database = QSqlDatabase::addDatabase(kPostgres.driver, connection_);
  database.setHostName(server.host);
  database.setPort(server.port);
  database.setUserName(server.user);
  database.setDatabaseName(server.database);
  QStringList options{"connect_timeout=15", "application_name=em5"};
  if (!server.sslMode.isEmpty()) options << "sslmode=" + server.sslMode;
  database.setConnectOptions(options.join(';'));
  if (!database.open()) {
    fail(IndexStep::Open, database.lastError());
    return;
  }
  // The server's notices (of a table dropped that was not there) are not for the user.
  QSqlQuery query(database);
  if (!query.exec(QString("SET search_path TO %1").arg(kServerSchema)) ||
      !query.exec("SET client_min_messages TO warning")) {
    fail(IndexStep::Open, query.lastError());
    return;
  }
  prepareTables(false);
}

FleetIndex::Mark FleetIndex::readMark(QSqlQuery& query) {
  if (!shared_) {
    if (!query.exec("PRAGMA user_version") || !query.next()) return Mark::Unread;
    const bool current = query.value(0).toInt() == SchemaIdentity(kSqlite) &&
                         QSqlDatabase::database(connection_, false).tables().contains(kContents);
    return current ? Mark::Current : Mark::Stale;
  }
  if (!query.exec(QString("SELECT obj_description(n.oid, 'pg_namespace'), "
                          "EXISTS (SELECT 1 FROM pg_class r WHERE r.relnamespace = n.oid) "
                          "FROM pg_namespace n WHERE n.nspname = '%1'")
                      .arg(kServerSchema))) {
    return Mark::Unread;
  }
  if (!query.next()) return Mark::Absent;
  const QString comment = query.value(0).toString();
  if (!comment.startsWith(kSchemaMark)) return query.value(1).toBool() ? Mark::Foreign : Mark::Empty;
  return comment.mid(kSchemaMark.size()) == QString::number(SchemaIdentity(kPostgres)) ? Mark::Current : Mark::Stale;
}

QStringList FleetIndex::markStatements() const {
  if (!shared_) {
    return {QString("PRAGMA application_id = %1").arg(kIndexApplicationId),
            QString("PRAGMA user_version = %1").arg(SchemaIdentity(kSqlite))};
  }
  return {QString("COMMENT ON SCHEMA %1 IS '%2%3'").arg(kServerSchema, kSchemaMark).arg(SchemaIdentity(kPostgres))};
}

// Makes the tables when they are missing or of another identity, in one
// transaction: the old tables stay until the new ones are complete. On a
// server, scanners starting at once wait for each other here, and a schema
// holding another program's tables is left as it is.
bool FleetIndex::prepareTables(bool anew) {
  QSqlDatabase database = QSqlDatabase::database(connection_, false);
  QSqlQuery query(database);
  if (!database.transaction()) {
    fail(IndexStep::Open, database.lastError());
    return false;
  }
  if (shared_ && !query.exec(QString("SELECT pg_advisory_xact_lock(hashtext('%1'))").arg(kSchemaMark))) {
    fail(IndexStep::Open, query.lastError());
    database.rollback();
    return false;
  }
  const Mark mark = readMark(query);
  if (mark == Mark::Unread || mark == Mark::Foreign) {
    if (mark == Mark::Unread) fail(IndexStep::Open, query.lastError());
    if (mark == Mark::Foreign) error_ = ToQString(ForeignSchemaText(ToUtf8(name_)));
    database.rollback();
    return false;
  }
  QStringList statements;
  if (mark == Mark::Absent) statements << QString("CREATE SCHEMA %1").arg(kServerSchema);
  if (mark != Mark::Current || anew) {
    statements << DropStatements() << CreateStatements(StatementsOf(shared_)) << markStatements();
  }
  for (const QString& statement : statements) {
    if (!query.exec(statement)) {
      fail(IndexStep::Write, query.lastError());
      database.rollback();
      return false;
    }
  }
  if (!database.commit()) {
    fail(IndexStep::Write, database.lastError());
    database.rollback();
    return false;
  }
  return true;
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
  const std::string detail = ToUtf8(DetailOf(error));
  if (shared_) {
    const std::string reason = PostgresReasonText(ToUtf8(error.nativeErrorCode()));
    error_ = ToQString(SharedIndexFailureText(ToUtf8(name_), step, reason, detail));
    return;
  }
  bool coded = false;
  const int code = error.nativeErrorCode().toInt(&coded);
  const std::string reason = coded ? SqliteReasonText(code) : std::string(kDatabaseFailureText);
  error_ = ToQString(IndexFailureText(ToUtf8(name_), step, reason, detail));
}

bool FleetIndex::write(const std::function<QSqlError()>& statements) {
  QSqlDatabase database = QSqlDatabase::database(connection_, false);
  for (int attempt = 1;; ++attempt) {
    QSqlError error = database.transaction() ? statements() : database.lastError();
    if (error.type() == QSqlError::NoError && database.commit()) return true;
    if (error.type() == QSqlError::NoError) error = database.lastError();
    database.rollback();
    if (!IsRetried(error) || attempt == kWriteAttempts) {
      fail(IndexStep::Write, error);
      return false;
    }
  }
}

// The statements of a scan, prepared before its first transaction: a
// statement prepared, or freed, in a transaction the server has aborted
// fails.
struct FleetIndex::ScanStatements {
  explicit ScanStatements(const QSqlDatabase& database)
      : content(database), sighting(database), remove(database), touch(database), forget(database) {}
  QSqlQuery content;
  QSqlQuery sighting;
  QSqlQuery remove;
  QSqlQuery touch;
  QSqlQuery forget;
};

std::unique_ptr<FleetIndex::ScanStatements> FleetIndex::prepareScan(bool recursive) {
  auto statements = std::make_unique<ScanStatements>(QSqlDatabase::database(connection_, false));
  QString touch = QString("UPDATE %1 SET lastSeenNs = ? WHERE host = ? AND path >= ? AND path < ?").arg(kSightings);
  if (!recursive) touch += QString(" AND ") + StatementsOf(shared_).directlyInside;
  const std::array<std::pair<QSqlQuery*, QString>, 5> prepared = {{
      {&statements->content, InsertContent()},
      {&statements->sighting, UpsertSighting()},
      {&statements->remove, QString("DELETE FROM %1 WHERE host = ? AND path = ?").arg(kSightings)},
      {&statements->touch, touch},
      {&statements->forget, QString("DELETE FROM %1 WHERE NOT EXISTS (SELECT 1 FROM %2 s WHERE "
                                    "s.contentSha256 = %1.contentSha256)")
                                .arg(kContents, kSightings)},
  }};
  for (const auto& [query, statement] : prepared) {
    if (!query->prepare(statement)) {
      fail(IndexStep::Write, query->lastError());
      return nullptr;
    }
  }
  return statements;
}

bool FleetIndex::writeRows(ScanStatements& statements, std::vector<FleetEntry>& rows, std::int64_t seenNs) {
  if (rows.empty()) return true;
  // The same order in every scanner, readings by their keys and files by
  // their paths (as the rows come, and as a scan marks them seen): writers
  // of the same rows wait for each other rather than lock each other out.
  std::vector<const FleetEntry*> byContent;
  byContent.reserve(rows.size());
  for (const FleetEntry& row : rows) {
    if (!row.contentSha256.empty()) byContent.push_back(&row);
  }
  std::ranges::sort(byContent, {}, [](const FleetEntry* row) -> const std::string& { return row->contentSha256; });
  const bool written = write([&] {
    static const std::vector<const EntryField*> contentFields = ContentFields();
    for (const FleetEntry* row : byContent) {
      BindValues(statements.content, *row, contentFields);
      if (!statements.content.exec()) return statements.content.lastError();
    }
    for (const FleetEntry& row : rows) {
      BindSighting(statements.sighting, row, host_, seenNs);
      if (!statements.sighting.exec()) return statements.sighting.lastError();
    }
    return QSqlError();
  });
  rows.clear();
  return written;
}

// Removes the sightings of files no longer listed and marks the listed ones
// seen; a local index also forgets the readings no file holds any longer.
bool FleetIndex::finishScan(ScanStatements& statements, const std::vector<fs::path>& folders, bool recursive,
                            const std::vector<std::string>& removed, std::int64_t seenNs) {
  return write([&] {
    for (const std::string& path : removed) {
      statements.remove.bindValue(0, host_);
      statements.remove.bindValue(1, QByteArray::fromStdString(path));
      if (!statements.remove.exec()) return statements.remove.lastError();
    }
    for (const fs::path& given : folders) {
      const fs::path folder = IndexedFolder(given);
      statements.touch.bindValue(0, QVariant::fromValue<qlonglong>(seenNs));
      statements.touch.bindValue(1, host_);
      BindFolderRange(statements.touch, 2, folder);
      if (!recursive) statements.touch.bindValue(4, static_cast<int>(PathBytes(folder / "").size()) + 1);
      if (!statements.touch.exec()) return statements.touch.lastError();
    }
    if (!shared_ && !statements.forget.exec()) return statements.forget.lastError();
    return QSqlError();
  });
}

std::vector<FileStamp> FleetIndex::knownStamps(const fs::path& folder, bool recursive) {
  QSqlQuery query(QSqlDatabase::database(connection_, false));
  query.setForwardOnly(true);
  query.prepare(
      QString("SELECT %1 FROM %2 WHERE host = ? AND path >= ? AND path < ?").arg(kStampColumns, kSightings));
  query.bindValue(0, host_);
  BindFolderRange(query, 1, folder);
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
  const Listing listed = ListFolders(folders, options.recursive, shared_ ? fs::path() : FilePath(location_.file));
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

  const std::int64_t seenNs = NowNs();
  const std::unique_ptr<ScanStatements> statements = prepareScan(options.recursive);
  if (!statements) return summary;
  std::vector<FleetEntry> rows;
  rows.reserve(kRowsPerCommit);
  ReadEntries(plan.toRead, options.jobs,
              [&](FleetEntry&& entry) {
                ++summary.read;
                if (progress) progress(entry, summary.read, plan.toRead.size());
                rows.push_back(std::move(entry));
                return rows.size() < kRowsPerCommit || writeRows(*statements, rows, seenNs);
              },
              cancel);
  if (isOpen() && writeRows(*statements, rows, seenNs) &&
      finishScan(*statements, folders, options.recursive, plan.toRemove, seenNs)) {
    summary.removed = plan.toRemove.size();
  }
  summary.cancelled = summary.read < plan.toRead.size();
  return summary;
}

std::vector<FleetEntry> FleetIndex::entries(const std::vector<fs::path>& folders, bool recursive) {
  std::vector<FleetEntry> rows;
  if (!isOpen()) return rows;
  QSqlQuery query(QSqlDatabase::database(connection_, false));
  query.setForwardOnly(true);
  query.prepare(FilesSeenHere("AND s.path >= ? AND s.path < ?"));
  for (const fs::path& given : folders) {
    const fs::path folder = IndexedFolder(given);
    query.bindValue(0, host_);
    BindFolderRange(query, 1, folder);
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

std::vector<FleetEntry> FleetIndex::selectAll(const QString& statement, const QVariantList& values) {
  std::vector<FleetEntry> rows;
  if (!isOpen()) return rows;
  QSqlQuery query(QSqlDatabase::database(connection_, false));
  query.setForwardOnly(true);
  query.prepare(statement);
  for (int i = 0; i < values.size(); ++i) query.bindValue(i, values[i]);
  if (!query.exec()) {
    fail(IndexStep::Read, query.lastError());
    return rows;
  }
  while (query.next()) rows.push_back(EntryOf(query));
  return rows;
}

std::vector<FleetEntry> FleetIndex::allEntries() {
  return selectAll(FilesSeenHere(""), {host_});
}

std::vector<FleetEntry> FleetIndex::readings() {
  return selectAll(QString("SELECT %1 FROM %2 c LEFT JOIN %3 s ON %4 ORDER BY c.contentSha256")
                       .arg(SelectedColumns(), kContents, kSightings, LatestSightingCondition()),
                   {});
}

FleetScan ScanFleet(const QString& where, const std::vector<fs::path>& folders, const ScanOptions& options,
                    const ScanProgress& progress, const std::atomic<bool>& cancel) {
  FleetScan scan;
  {
    FleetIndex index(where);
    scan.sharedIndex = index.shared();
    scan.summary = index.scan(folders, options, progress, cancel);
    scan.entries = index.entries(folders, options.recursive);
    if (index.shared()) scan.everyReading = index.readings();
    if (index.isOpen()) return scan;
    scan.indexError = ToUtf8(index.errorText());
  }
  // The rows of a shared index are the company's record, not a cache: its
  // failure ends the scan.
  if (scan.sharedIndex) return scan;
  FleetScan read = ReadFolders(folders, options, FilePath(where), progress, cancel);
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
