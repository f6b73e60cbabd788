// The index as one table over a folder of sample files: what a first scan
// reads, what a second one leaves alone, and what changes in the folder do.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "files/file_messages.h"
#include "fleet_index/fleet_index.h"
#include "samples/sample_image.h"

namespace em5::fleet {

namespace {

namespace fs = std::filesystem;

const std::atomic<bool> kGoOn{false};

void WriteSample(const fs::path& path, const samples::SampleOptions& options) {
  QVERIFY(samples::WriteSampleFile(samples::MakeSampleImage(options), options.form, path));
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
    WriteSample(folder_ / "archive.bin", {.seed = 1});
    WriteSample(folder_ / "raw.bin", {.seed = 2, .form = samples::SampleForm::RawDump});
    WriteSample(folder_ / "damaged.bin", {.seed = 3, .damage = {.sum = true}});
    fs::copy_file(folder_ / "archive.bin", folder_ / "copy.bin");

    FleetIndex index(database_);
    QVERIFY2(index.isOpen(), qPrintable(index.errorText()));
    std::vector<std::pair<std::size_t, std::size_t>> progress;
    const ScanSummary first = index.scan({folder_}, {.jobs = 2},
                                         [&](std::size_t done, std::size_t total) { progress.emplace_back(done, total); },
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
    Session session;
    const fs::path archive = folder_ / "archive.bin";
    FleetEntry fresh = ReadFleetEntry({archive, 0, 0}, session);
    fresh.modifiedNs = Named(rows, "archive.bin")->modifiedNs;
    QVERIFY(fresh == *Named(rows, "archive.bin"));

    const ScanSummary again = FleetIndex(database_).scan({folder_}, {.jobs = 2}, {}, kGoOn);
    QCOMPARE(again.read, 0u);
    QCOMPARE(again.unchanged, 4u);

    WriteSample(folder_ / "damaged.bin", {.seed = 3});  // repaired: the same size
    Touch(folder_ / "damaged.bin");
    fs::remove(folder_ / "raw.bin");
    WriteSample(folder_ / "new.bin", {.seed = 4});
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
    WriteSample(folder_ / "a.bin", {.seed = 1});
    WriteSample(folder_ / "sub" / "b.bin", {.seed = 2});
    WriteSample(other / "c.bin", {.seed = 3});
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
    WriteSample(folder_ / "a.bin", {.seed = 1});
    FleetIndex index(database_);
    const std::atomic<bool> cancel{true};
    const ScanSummary cancelled = index.scan({folder_}, {.jobs = 2}, {}, cancel);
    QVERIFY(cancelled.cancelled);
    QCOMPARE(cancelled.read, 0u);
    QVERIFY(index.allEntries().empty());

    const ScanSummary missing = index.scan({folder_ / "missing"}, {}, {}, kGoOn);
    QCOMPARE(missing.unlisted, std::vector<fs::path>{folder_ / "missing"});
  }

  // A database of another schema version is made anew.
  void otherSchemaVersionIsRebuilt() {
    WriteSample(folder_ / "a.bin", {.seed = 1});
    FleetIndex(database_).scan({folder_}, {}, {}, kGoOn);
    {
      QSqlDatabase old = QSqlDatabase::addDatabase("QSQLITE", "old");
      old.setDatabaseName(database_);
      QVERIFY(old.open());
      QSqlQuery query(old);
      QVERIFY(query.exec("PRAGMA user_version = 0"));
      QVERIFY(query.exec("ALTER TABLE files ADD COLUMN gone INTEGER"));
      old.close();
    }
    QSqlDatabase::removeDatabase("old");
    FleetIndex index(database_);
    QVERIFY(index.isOpen());
    QVERIFY(index.allEntries().empty());
    QCOMPARE(index.scan({folder_}, {}, {}, kGoOn).read, 1u);
  }

  void databaseThatCannotBeOpenedSaysWhy() {
    std::ofstream(dir_->filePath("blocker").toStdString()) << "x";
    const FleetIndex index(dir_->filePath("blocker/fleet.sqlite"));
    QVERIFY(!index.isOpen());
    QVERIFY(!index.errorText().isEmpty());
  }

  void defaultPathIsInTheDataFolder() {
    qputenv("XDG_DATA_HOME", dir_->path().toUtf8());
    QCOMPARE(FleetIndex::DefaultPath(), dir_->filePath("em5/fleet-index.sqlite"));
  }

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  fs::path folder_;
  QString database_;
};

}  // namespace em5::fleet

QTEST_GUILESS_MAIN(em5::fleet::FleetIndexTest)
#include "fleet_index_test.moc"
