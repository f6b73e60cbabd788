// The index as one table over a folder of sample files: what a first scan
// reads, what a second one leaves alone, and what changes in the folder do;
// which databases it takes as its own and which it leaves untouched.
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "files/file_messages.h"
#include "fleet/fleet_messages.h"
#include "fleet_index/database_owner.h"
#include "fleet_index/fleet_index.h"
#include "fleet_index/index_location.h"
#include "samples/sample_fleet.h"
#include "samples/sample_image.h"
#include "toolkit/qt_text.h"

namespace em5::fleet {

namespace {

namespace fs = std::filesystem;

const std::atomic<bool> kGoOn{false};

void WriteSample(const fs::path& path, const samples::SampleOptions& options) {
  QVERIFY(samples::WriteSampleFile(samples::MakeSampleImage(options), options.form, path).written());
}

// The sample archive of a seed.
void WriteSample(const fs::path& path, std::uint64_t seed) {
  samples::SampleOptions options;
  options.seed = seed;
  WriteSample(path, options);
}

const FleetEntry* Named(const std::vector<FleetEntry>& rows, const std::string& name) {
  for (const FleetEntry& row : rows) {
    if (fs::path(row.path).filename() == name) return &row;
  }
  return nullptr;
}

// The file's modification time moved on by a second, as an edit would.
void Touch(const fs::path& path) {
  fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(1));
}

// Runs the statements on the database through a connection of the test's
// own; the first that fails is returned as the test's failure.
QString RunSql(const QString& database, const QStringList& statements) {
  QString failed;
  {
    QSqlDatabase connection = QSqlDatabase::addDatabase("QSQLITE", "test");
    connection.setDatabaseName(database);
    if (!connection.open()) failed = connection.lastError().text();
    QSqlQuery query(connection);
    for (const QString& statement : statements) {
      if (failed.isEmpty() && !query.exec(statement)) failed = statement + ": " + query.lastError().text();
    }
    connection.close();
  }
  QSqlDatabase::removeDatabase("test");
  return failed;
}

// One number a statement gives, -1 when it gives none.
qlonglong SqlNumber(const QString& database, const QString& statement) {
  qlonglong number = -1;
  {
    QSqlDatabase connection = QSqlDatabase::addDatabase("QSQLITE", "number");
    connection.setDatabaseName(database);
    QSqlQuery query(connection);
    if (connection.open() && query.exec(statement) && query.next()) number = query.value(0).toLongLong();
    connection.close();
  }
  QSqlDatabase::removeDatabase("number");
  return number;
}

QByteArray Contents(const QString& file) {
  QFile read(file);
  return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
}

// Each entry of the folder with its size and modification time.
QStringList FolderState(const QString& folder) {
  QStringList state;
  for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
    state << QString("%1 %2 %3").arg(entry.fileName()).arg(entry.size()).arg(entry.lastModified().toMSecsSinceEpoch());
  }
  return state;
}

bool Writable(const fs::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && (status.st_mode & S_IWUSR) != 0;
}
}  // namespace

class FleetIndexTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    folder_ = fs::path(dir_->path().toStdString()) / "dumps";
    fs::create_directories(folder_);
    database_ = dir_->filePath("index/fleet.sqlite");
  }

  void firstScanReadsAllSecondNoneAndChangesOnlyWhatChanged() {
    WriteSample(folder_ / "archive.bin", 1);
    WriteSample(folder_ / "raw.bin", {.seed = 2, .form = samples::SampleForm::RawDump});
    WriteSample(folder_ / "damaged.bin", {.seed = 3, .damage = {.sum = true}});
    fs::copy_file(folder_ / "archive.bin", folder_ / "copy.bin");

    FleetIndex index(database_);
    QVERIFY2(index.isOpen(), qPrintable(index.errorText()));
    std::vector<std::pair<std::size_t, std::size_t>> progress;
    const ScanSummary first = index.scan({folder_}, {.jobs = 2},
                                         [&](const FleetEntry&, std::size_t done, std::size_t total) { progress.emplace_back(done, total); },
                                         kGoOn);
    QCOMPARE(first.listed, 4u);
    QCOMPARE(first.read, 4u);
    QCOMPARE(first.unchanged, 0u);
    QCOMPARE(progress.back(), (std::pair<std::size_t, std::size_t>(4, 4)));
    const std::vector<FleetEntry> rows = index.entries({folder_}, false);
    QCOMPARE(rows.size(), 4u);
    QVERIFY(Named(rows, "archive.bin")->accepted);
    QCOMPARE(Named(rows, "raw.bin")->form, std::string("raw"));
    QVERIFY(!Named(rows, "damaged.bin")->accepted);
    QCOMPARE(Named(rows, "damaged.bin")->reason, std::string(messages::kFileDamaged));
    // A duplicate reading of the same crane: the same contents, the same sum.
    QCOMPARE(Named(rows, "copy.bin")->imageSum, Named(rows, "archive.bin")->imageSum);
    QCOMPARE(Named(rows, "copy.bin")->craneSerial, Named(rows, "archive.bin")->craneSerial);

    // What the index gives back is what was read, every member.
    FleetWorkspace workspace;
    const FileStamp archive = ListFolders({folder_}, false, {}).files.at(0);
    QCOMPARE(archive.path.filename(), fs::path("archive.bin"));
    QVERIFY(ReadFleetEntry(archive, workspace) == *Named(rows, "archive.bin"));

    const ScanSummary again = FleetIndex(database_).scan({folder_}, {.jobs = 2}, {}, kGoOn);
    QCOMPARE(again.read, 0u);
    QCOMPARE(again.unchanged, 4u);

    WriteSample(folder_ / "damaged.bin", 3);  // repaired: the same size
    Touch(folder_ / "damaged.bin");
    fs::remove(folder_ / "raw.bin");
    WriteSample(folder_ / "new.bin", 4);
    const ScanSummary changed = index.scan({folder_}, {.jobs = 2}, {}, kGoOn);
    QCOMPARE(changed.read, 2u);
    QCOMPARE(changed.removed, 1u);
    QCOMPARE(changed.unchanged, 2u);
    const std::vector<FleetEntry> after = index.entries({folder_}, false);
    QCOMPARE(after.size(), 4u);
    QVERIFY(Named(after, "raw.bin") == nullptr);
    QVERIFY(Named(after, "damaged.bin")->accepted);
    QVERIFY(*Named(after, "archive.bin") == *Named(rows, "archive.bin"));
  }

  // Only the folder scanned is touched: rows of another folder, and of a
  // subfolder in a flat scan, stay.
  void scanKeepsRowsOfOtherFolders() {
    fs::create_directories(folder_ / "sub");
    const fs::path other = folder_.parent_path() / "dumps2";
    fs::create_directories(other);
    WriteSample(folder_ / "a.bin", 1);
    WriteSample(folder_ / "sub" / "b.bin", 2);
    WriteSample(other / "c.bin", 3);
    FleetIndex index(database_);
    QCOMPARE(index.scan({folder_, other}, {.recursive = true, .jobs = 2}, {}, kGoOn).read, 3u);
    const ScanSummary flat = index.scan({folder_}, {}, {}, kGoOn);
    QCOMPARE(flat.removed, 0u);
    QCOMPARE(flat.unchanged, 1u);
    QCOMPARE(index.allEntries().size(), 3u);
    QCOMPARE(index.entries({folder_}, true).size(), 2u);

    fs::remove_all(folder_ / "sub");
    QCOMPARE(index.scan({folder_}, {.recursive = true}, {}, kGoOn).removed, 1u);
    QCOMPARE(index.allEntries().size(), 2u);
  }

  void cancelledScanKeepsWhatWasThereAndUnlistableFolderIsNamed() {
    WriteSample(folder_ / "a.bin", 1);
    FleetIndex index(database_);
    const std::atomic<bool> cancel{true};
    const ScanSummary cancelled = index.scan({folder_}, {.jobs = 2}, {}, cancel);
    QVERIFY(cancelled.cancelled);
    QCOMPARE(cancelled.read, 0u);
    QVERIFY(index.allEntries().empty());

    const ScanSummary missing = index.scan({folder_ / "missing"}, {}, {}, kGoOn);
    QCOMPARE(missing.unlisted, (std::vector<UnlistedFolder>{{folder_ / "missing", ENOENT}}));
  }

  // A build whose columns differ finds an identity other than its own: the
  // index is made anew rather than failing every scan.
  void indexOfOtherColumnsIsMadeAnew() {
    WriteSample(folder_ / "a.bin", 1);
    FleetIndex(database_).scan({folder_}, {}, {}, kGoOn);
    const qlonglong identity = SqlNumber(database_, "PRAGMA user_version");
    QVERIFY(identity > 0);
    // The view reads every column: a column goes only with the view.
    QCOMPARE(RunSql(database_, {"DROP VIEW readings", "ALTER TABLE contents DROP COLUMN newestFrameSeconds",
                                QString("PRAGMA user_version = %1").arg(identity + 1)}),
             QString());
    FleetIndex index(database_);
    QVERIFY2(index.isOpen(), qPrintable(index.errorText()));
    QVERIFY(index.allEntries().empty());
    QCOMPARE(index.scan({folder_}, {}, {}, kGoOn).read, 1u);
    QCOMPARE(index.allEntries().size(), 1u);
    QCOMPARE(SqlNumber(database_, "PRAGMA user_version"), identity);
  }

  // The index an earlier em5 wrote (its table, its columns, no application
  // id, version 1) is recognised and made anew; an empty file or a database
  // without any table becomes the index.
  void earlierIndexAndEmptyDatabasesBecomeTheIndex_data() {
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<bool>("keepsARow");
    QTest::newRow("earlier em5") << QStringList{"CREATE TABLE files (path BLOB PRIMARY KEY, size INTEGER NOT NULL, "
                                                "modifiedNs INTEGER NOT NULL, imageSum INTEGER, form TEXT NOT NULL)",
                                                "INSERT INTO files VALUES (x'2f612e62696e', 1, 2, 3, 'raw')",
                                                "PRAGMA user_version = 1", "PRAGMA journal_mode = WAL"}
                                 << false;
    QTest::newRow("empty database") << QStringList{"VACUUM"} << false;
    QTest::newRow("empty file") << QStringList{} << false;
  }
  void earlierIndexAndEmptyDatabasesBecomeTheIndex() {
    QFETCH(QStringList, statements);
    QVERIFY(QDir().mkpath(QFileInfo(database_).path()));
    QVERIFY(QFile(database_).open(QIODevice::WriteOnly));
    if (!statements.isEmpty()) QCOMPARE(RunSql(database_, statements), QString());
    WriteSample(folder_ / "a.bin", 1);
    {
      FleetIndex index(database_);
      QVERIFY2(index.isOpen(), qPrintable(index.errorText()));
      QVERIFY(index.allEntries().empty());
      QCOMPARE(index.scan({folder_}, {}, {}, kGoOn).read, 1u);
    }
    QCOMPARE(SqlNumber(database_, "PRAGMA application_id"), static_cast<qlonglong>(kIndexApplicationId));
    QCOMPARE(FleetIndex(database_).scan({folder_}, {}, {}, kGoOn).unchanged, 1u);
  }

  // A database that is not the index is refused with its reason and left
  // as it was, byte for byte, nothing made beside it; the files are read
  // without an index all the same. Every shape a foreign database takes:
  // plain, in write-ahead-log mode while its program has it open, crashed
  // before a checkpoint, checkpointed with its program still there,
  // corrupt, garbage after a good header, read-only, a folder. The crashed
  // log was taken over: the check opened the file alone (immutable=1), saw
  // no table and took it for empty.
  void foreignDatabaseIsRefusedAndUntouched_data() {
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QString>("refusal");  // "foreign", "not a database" or "unreadable"
    const QStringList app = {"PRAGMA journal_mode = WAL", "PRAGMA wal_autocheckpoint = 0",
                             "CREATE TABLE customers (name TEXT)", "CREATE TABLE files (path TEXT, content BLOB)",
                             "INSERT INTO customers VALUES ('Иванов')"};
    QTest::newRow("a table named as ours") << "plain"
                                           << QStringList{"CREATE TABLE files (name TEXT, content TEXT)",
                                                          "INSERT INTO files VALUES ('a', 'b')"}
                                           << "foreign";
    QTest::newRow("another program's id") << "plain"
                                          << QStringList{"PRAGMA application_id = 1234", "CREATE TABLE t (x)",
                                                         "INSERT INTO t VALUES (1)"}
                                          << "foreign";
    QTest::newRow("our columns, another version")
        << "plain"
        << QStringList{"CREATE TABLE files (path BLOB PRIMARY KEY, size INTEGER NOT NULL, modifiedNs INTEGER)",
                       "PRAGMA user_version = 7"}
        << "foreign";
    QTest::newRow("write-ahead log, closed") << "plain" << app << "foreign";
    QTest::newRow("version without tables") << "plain" << QStringList{"PRAGMA user_version = 3"} << "foreign";
    QTest::newRow("write-ahead log, open") << "open" << app << "foreign";
    QTest::newRow("write-ahead log, crashed") << "crashed" << app << "foreign";
    QTest::newRow("write-ahead log, crashed, no file") << "log alone" << app << "foreign";
    QTest::newRow("write-ahead log, checkpointed") << "checkpointed" << app << "foreign";
    QTest::newRow("corrupt") << "corrupt" << QStringList{"CREATE TABLE t (x)", "INSERT INTO t VALUES (1)"}
                             << "foreign";
    QTest::newRow("garbage after the header") << "garbage" << QStringList{"CREATE TABLE t (x)"} << "foreign";
    QTest::newRow("read-only") << "read-only" << QStringList{"CREATE TABLE t (x)"} << "foreign";
    QTest::newRow("not a database") << "text" << QStringList{} << "not a database";
    QTest::newRow("a folder") << "folder" << QStringList{} << "unreadable";
  }
  void foreignDatabaseIsRefusedAndUntouched() {
    QFETCH(QString, shape);
    QFETCH(QStringList, statements);
    QFETCH(QString, refusal);
    const QString notes = dir_->filePath("notes/notes.db");
    QVERIFY(QDir().mkpath(dir_->filePath("notes")));
    // The program that still has its database open, in the shapes that need one.
    const QString program = shape == "crashed" || shape == "log alone" ? dir_->filePath("program.db") : notes;
    const bool held = shape == "open" || shape == "crashed" || shape == "log alone" || shape == "checkpointed";
    QSqlDatabase holder;
    if (held) {
      holder = QSqlDatabase::addDatabase("QSQLITE", "holder");
      holder.setDatabaseName(program);
      QVERIFY(holder.open());
      QSqlQuery query(holder);
      for (const QString& statement : statements) QVERIFY2(query.exec(statement), qPrintable(statement));
      if (shape == "checkpointed") QVERIFY(query.exec("PRAGMA wal_checkpoint(TRUNCATE)"));
    } else if (shape == "text") {
      QFile text(notes);
      QVERIFY(text.open(QIODevice::WriteOnly) && text.write("заметки\n") > 0);
    } else if (shape == "folder") {
      QVERIFY(QDir().mkpath(notes));
    } else {
      QCOMPARE(RunSql(notes, statements), QString());
    }
    if (shape == "crashed" || shape == "log alone") {
      // As the program left them when it was killed: the file and its log, no shared memory.
      if (shape == "crashed") QVERIFY(QFile::copy(program, notes));
      QVERIFY(QFile::copy(program + "-wal", notes + "-wal"));
    } else if (shape == "corrupt") {
      std::fstream scribble(notes.toStdString(), std::ios::in | std::ios::out | std::ios::binary);
      scribble.seekp(100);
      scribble << std::string(4000, '\xFF');
    } else if (shape == "garbage") {
      QFile file(notes);
      QVERIFY(file.open(QIODevice::ReadWrite));
      const QByteArray header = file.read(100);
      file.resize(0);
      file.write(header + QByteArray(8000, 'x'));
    } else if (shape == "read-only") {
      QVERIFY(QFile::setPermissions(notes, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    }
    const QByteArray before = Contents(notes);
    const QStringList folder = FolderState(dir_->filePath("notes"));
    WriteSample(folder_ / "a.bin", 1);

    const FleetScan scan = ScanFleet(notes, {folder_}, {}, {}, kGoOn);
    const std::string file = ToUtf8(notes);
    const std::string expected = refusal == "foreign"          ? ForeignDatabaseText(file)
                                 : refusal == "not a database" ? NotDatabaseText(file)
                                                               : IndexFailureText(file, IndexStep::Open,
                                                                                  ReadErrorText(EISDIR), {});
    QCOMPARE(scan.indexError, expected);
    QCOMPARE(scan.entries.size(), 1u);
    QVERIFY(scan.entries[0].accepted);
    QCOMPARE(Contents(notes), before);
    QCOMPARE(FolderState(dir_->filePath("notes")), folder);
    if (held) {
      // The other program's rows are all there.
      QSqlQuery query(holder);
      QVERIFY(query.exec("SELECT count(*) FROM customers") && query.next());
      QCOMPARE(query.value(0).toInt(), 1);
      holder.close();
      holder = QSqlDatabase();
      QSqlDatabase::removeDatabase("holder");
    }
  }

  // A file replaced by another of the same size and modification time is
  // read again: in place, as cp -p writes (the same inode, a new change
  // time), and renamed over it, as rsync -a does (another inode).
  void replacedFileOfTheSameSizeAndTimeIsReadAgain_data() {
    QTest::addColumn<bool>("renamed");
    QTest::newRow("cp -p") << false;
    QTest::newRow("rsync -a") << true;
  }
  void replacedFileOfTheSameSizeAndTimeIsReadAgain() {
    QFETCH(bool, renamed);
    const fs::path listed = folder_ / "a.bin";
    const fs::path other = dir_->filePath("other.bin").toStdString();
    WriteSample(listed, 1);
    WriteSample(other, 2);
    FleetIndex index(database_);
    index.scan({folder_}, {}, {}, kGoOn);
    const std::optional<std::int64_t> first = index.allEntries().at(0).craneSerial;
    const auto time = fs::last_write_time(listed);
    if (renamed) {
      fs::rename(other, listed);
    } else {
      fs::copy_file(other, listed, fs::copy_options::overwrite_existing);
    }
    fs::last_write_time(listed, time);
    const ScanSummary again = index.scan({folder_}, {}, {}, kGoOn);
    QCOMPARE(again.read, 1u);
    QVERIFY(index.allEntries().at(0).craneSerial != first);
  }

  // The index in the folder it scans lists neither itself nor SQLite's
  // files beside it.
  void indexInsideTheFolderIsNotListed() {
    WriteSample(folder_ / "a.bin", 1);
    const QString inside = QString::fromStdString((folder_ / "fleet.sqlite").string());
    FleetIndex index(inside);
    QVERIFY2(index.isOpen(), qPrintable(index.errorText()));
    for (int scan = 0; scan < 2; ++scan) {
      const ScanSummary summary = index.scan({folder_}, {.recursive = true, .jobs = 1}, {}, kGoOn);
      QCOMPARE(summary.listed, 1u);
      QCOMPARE(summary.read, scan == 0 ? 1u : 0u);
    }
    QVERIFY(fs::exists(folder_ / "fleet.sqlite-wal"));
    QCOMPARE(index.entries({folder_}, true).size(), 1u);
  }

  // SQLite's companions, write-protected as a moment in which the index
  // could only be read left them, are made writable again with the index.
  // SQLite mends the mode of an empty one itself, not of a shared memory
  // file that holds its 32 KiB.
  void leftoversOfAReadOnlyMomentDoNotBlockLaterScans() {
    WriteSample(folder_ / "a.bin", 1);
    FleetIndex(database_).scan({folder_}, {}, {}, kGoOn);
    const fs::path database = database_.toStdString();
    for (const std::string_view ending : kDatabaseCompanions) {
      const fs::path companion = database.string() + std::string(ending);
      std::ofstream(companion) << std::string(ending == "-shm" ? 32'768 : 0, '\0');
      fs::permissions(companion, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    FleetIndex index(database_);
    QVERIFY2(index.isOpen(), qPrintable(index.errorText()));
    for (const std::string_view ending : kDatabaseCompanions) {
      QVERIFY2(Writable(database.string() + std::string(ending)), ending.data());
    }
    Touch(folder_ / "a.bin");
    QCOMPARE(index.scan({folder_}, {}, {}, kGoOn).read, 1u);
    QVERIFY2(index.isOpen(), qPrintable(index.errorText()));
  }

  // SQLite's words only in parentheses after the reason in Russian, and
  // the note that the index may be deleted.
  void damagedIndexSaysWhyInRussian() {
    FleetIndex(database_).scan({folder_}, {}, {}, kGoOn);
    {
      std::fstream scribble(database_.toStdString(), std::ios::in | std::ios::out | std::ios::binary);
      scribble.seekp(100);
      scribble << std::string(4000, '\xFF');
    }
    const FleetIndex index(database_);
    QVERIFY(!index.isOpen());
    QVERIFY2(index.errorText().contains(QString::fromUtf8("он повреждён (")), qPrintable(index.errorText()));
    const QString opening = QString::fromUtf8("Указатель ") + database_ + QString::fromUtf8(" не удалось");
    QVERIFY(index.errorText().startsWith(opening));
    QVERIFY(index.errorText().endsWith(ToQString(kIndexIsACacheText)));
  }

  void databaseThatCannotBeOpenedSaysWhy() {
    std::ofstream(dir_->filePath("blocker").toStdString()) << "x";
    const QString file = dir_->filePath("blocker/fleet.sqlite");
    const FleetIndex index(file);
    QVERIFY(!index.isOpen());
    QCOMPARE(index.errorText(),
             ToQString(IndexFailureText(ToUtf8(file), IndexStep::Open, ReadErrorText(ENOTDIR), {})));
  }

  // The index is a cache, kept where caches live.
  // The view answers the questions a fleet manager asks in plain SQL: the
  // path as text, dates that sort, Unix time beside the recorder's seconds.
  void viewAnswersPlainSqlQueries() {
    QVERIFY(!samples::WriteSampleFleet({.cranes = 8, .readings = 2, .seed = 5}, folder_));
    FleetIndex index(database_);
    index.scan({folder_}, {.jobs = 2}, {}, kGoOn);
    const std::vector<FleetEntry> rows = index.entries({folder_}, false);
    QCOMPARE(rows.size(), 16u);

    QStringList worn;
    for (const FleetEntry& row : rows) {
      if (row.accepted && row.resourcePercent > 90.0) worn << QString::number(*row.craneSerial);
    }
    worn.removeDuplicates();
    worn.sort();
    QVERIFY(!worn.isEmpty());
    QStringList answered;
    {
      QSqlDatabase connection = QSqlDatabase::addDatabase("QSQLITE", "view");
      connection.setDatabaseName(database_);
      QVERIFY(connection.open());
      QSqlQuery query(connection);
      // Cranes above 90 % of their resource.
      QVERIFY2(query.exec("SELECT DISTINCT craneSerial FROM readings WHERE accepted AND resourcePercent > 90 "
                          "ORDER BY CAST(craneSerial AS TEXT)"),
               qPrintable(query.lastError().text()));
      while (query.next()) answered << query.value(0).toString();
      // Every reading of one crane, newest first.
      QVERIFY(query.exec("SELECT path, readingDate, readingUnix, readingSeconds FROM readings "
                         "WHERE path LIKE '%РПК_1001_%' ORDER BY readingDate DESC"));
      QStringList dates;
      while (query.next()) {
        QVERIFY(query.value(0).toString().endsWith(".bin"));
        dates << query.value(1).toString();
        QCOMPARE(query.value(2).toLongLong(), query.value(3).toLongLong() + 946'684'800);
        QCOMPARE(QDateTime::fromSecsSinceEpoch(query.value(2).toLongLong(), Qt::UTC).date(),
                 QDate::fromString(dates.back(), Qt::ISODate));
      }
      QCOMPARE(dates.size(), 2);
      QVERIFY(dates[0] > dates[1]);
      connection.close();
    }
    QSqlDatabase::removeDatabase("view");
    QCOMPARE(answered, worn);
  }

  // What --index and the window's field take: a file, or a server's address
  // in its parts, named back without a password; why an address cannot be used.
  void indexLocationIsAFileOrAServersAddress_data() {
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("name");    // as messages name it; empty: refused
    QTest::addColumn<QString>("refusal");  // the start of why
    QTest::newRow("file") << "/var/em5/index.sqlite" << "/var/em5/index.sqlite" << QString();
    QTest::newRow("server") << "postgresql://anna@db.example.com/fleet" << "postgresql://anna@db.example.com/fleet"
                            << QString();
    QTest::newRow("short scheme, port, sslmode")
        << "postgres://anna@db:6543/fleet?sslmode=require" << "postgresql://anna@db:6543/fleet?sslmode=require"
        << QString();
    QTest::newRow("the default port") << "postgresql://anna@db:5432/fleet" << "postgresql://anna@db/fleet"
                                      << QString();
    QTest::newRow("password") << "postgresql://anna:secret@db/fleet" << QString()
                              << QString::fromUtf8("пароль в адресе указателя не принимается");
    QTest::newRow("empty password") << "postgresql://anna:@db/fleet" << QString()
                                    << QString::fromUtf8("пароль в адресе указателя не принимается");
    QTest::newRow("no database") << "postgresql://anna@db" << QString()
                                 << QString::fromUtf8("адрес указателя на сервере пишут так");
    QTest::newRow("another parameter") << "postgresql://anna@db/fleet?host=/tmp" << QString()
                                       << QString::fromUtf8("в адресе указателя параметр «host»");
    QTest::newRow("unknown sslmode") << "postgresql://anna@db/fleet?sslmode=always" << QString()
                                     << QString::fromUtf8("sslmode=always");
  }

  void indexLocationIsAFileOrAServersAddress() {
    QFETCH(QString, given);
    QFETCH(QString, name);
    QFETCH(QString, refusal);
    const auto location = ParseIndexLocation(given);
    if (refusal.isEmpty()) {
      QVERIFY(std::holds_alternative<IndexLocation>(location));
      QCOMPARE(std::get<IndexLocation>(location).name(), name);
      QCOMPARE(std::get<IndexLocation>(location).shared(), IsServerAddress(given));
    } else {
      QVERIFY(std::holds_alternative<std::string>(location));
      const QString text = ToQString(std::get<std::string>(location));
      QVERIFY2(text.startsWith(refusal), qPrintable(text));
      QVERIFY(!text.contains("secret"));
    }
  }

  // Where the XDG base directory rules put caches: XDG_CACHE_HOME when it
  // is an absolute path, else HOME's .cache when HOME is an absolute path to
  // a folder, else nowhere (it was "//.cache/em5/..." without HOME).
  void defaultPathIsInTheCacheFolder_data() {
    QTest::addColumn<QByteArray>("caches");  // XDG_CACHE_HOME; null: unset; "@" stands for the test's folder
    QTest::addColumn<QByteArray>("home");    // HOME, the same
    QTest::addColumn<QString>("expected");
    QTest::newRow("XDG_CACHE_HOME") << QByteArray("@") << QByteArray("/nonexistent")
                                    << QString("@/em5/fleet-index.sqlite");
    QTest::newRow("relative XDG_CACHE_HOME") << QByteArray("caches") << QByteArray("@")
                                             << QString("@/.cache/em5/fleet-index.sqlite");
    QTest::newRow("empty XDG_CACHE_HOME") << QByteArray("") << QByteArray("@")
                                          << QString("@/.cache/em5/fleet-index.sqlite");
    QTest::newRow("HOME /") << QByteArray() << QByteArray("/") << QString("/.cache/em5/fleet-index.sqlite");
    QTest::newRow("no HOME") << QByteArray() << QByteArray() << QString();
    QTest::newRow("relative HOME") << QByteArray() << QByteArray("home") << QString();
    QTest::newRow("HOME no folder") << QByteArray() << QByteArray("@/missing") << QString();
  }
  void defaultPathIsInTheCacheFolder() {
    QFETCH(QByteArray, caches);
    QFETCH(QByteArray, home);
    QFETCH(QString, expected);
    const QByteArray folder = dir_->path().toUtf8();
    const QByteArray savedCaches = qgetenv("XDG_CACHE_HOME");
    const QByteArray savedHome = qgetenv("HOME");
    caches.isNull() ? qunsetenv("XDG_CACHE_HOME") : qputenv("XDG_CACHE_HOME", caches.replace("@", folder));
    home.isNull() ? qunsetenv("HOME") : qputenv("HOME", home.replace("@", folder));
    const QString path = FleetIndex::DefaultPath();
    qputenv("XDG_CACHE_HOME", savedCaches);
    qputenv("HOME", savedHome);
    QCOMPARE(path, expected.replace("@", dir_->path()));
  }

  // Without a place for the index the files are read all the same, and the
  // reason says why.
  void withoutAPlaceTheFilesAreReadWithoutAnIndex() {
    WriteSample(folder_ / "a.bin", 1);
    const FleetScan scan = ScanFleet(QString(), {folder_}, {}, {}, kGoOn);
    QCOMPARE(scan.indexError, std::string(kNoIndexPlaceText));
    QCOMPARE(scan.entries.size(), 1u);
  }

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  fs::path folder_;
  QString database_;
};

}  // namespace em5::fleet

QTEST_GUILESS_MAIN(em5::fleet::FleetIndexTest)
#include "fleet_index_test.moc"
