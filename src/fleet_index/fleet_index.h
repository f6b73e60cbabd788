// The index of dumps: one SQLite table (through Qt SQL) of fleet rows keyed
// by the file's path, with its size, modification time and image sum, so
// that scanning a folder again reads only the files that are new or changed.
// Deleting the database loses nothing but the time to read the files again.
//
// Threads: a FleetIndex is one connection and belongs to the thread that
// made it; make, use and destroy it on one thread (the window runs its scan
// on a worker thread with an index of its own, and reads the rows through
// another index on its own thread). A scan reads the files on further
// threads of its own and writes every row from the thread it was called on,
// in one transaction.
#pragma once

#include <QString>
#include <QVariant>

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <vector>

#include "fleet/fleet_entry.h"
#include "fleet/fleet_table.h"

namespace em5::fleet {

// A member's value as Qt holds it: none as a null variant, whole numbers as
// qlonglong, fractions as double, texts as QString.
QVariant VariantOf(const FieldValue& value);

struct ScanOptions {
  bool recursive = false;
  unsigned jobs = 1;  // threads that read files
};

// Called after each file read: how many of the new or changed files are
// read, of how many.
using ScanProgress = std::function<void(std::size_t done, std::size_t total)>;

struct ScanSummary {
  std::size_t listed = 0;     // files in the folders
  std::size_t read = 0;       // read now: new or changed
  std::size_t unchanged = 0;  // kept as indexed
  std::size_t removed = 0;    // rows of files no longer there
  bool cancelled = false;     // stopped early: the rows read so far are kept
  // Folders that could not be listed: their rows are left as they were.
  std::vector<std::filesystem::path> unlisted;
};

class FleetIndex {
 public:
  // Raise it whenever the table's columns change: a database of another
  // version is emptied and made anew when it is opened.
  static constexpr int kSchemaVersion = 2;

  // Opens the database, creating it and its folder when missing.
  explicit FleetIndex(const QString& databasePath);
  ~FleetIndex();
  FleetIndex(const FleetIndex&) = delete;
  FleetIndex& operator=(const FleetIndex&) = delete;

  // "fleet-index.sqlite" in em5's data folder (QStandardPaths'
  // AppDataLocation of the window, whichever of em5's programs asks).
  static QString DefaultPath();

  bool isOpen() const { return error_.isEmpty(); }
  // Why the database could not be opened or written; empty when all is well.
  const QString& errorText() const { return error_; }

  // Lists the folders, removes the rows of files no longer there, keeps
  // unchanged rows untouched and reads the rest. `cancel` may be set from
  // any thread; `progress` runs on this one.
  ScanSummary scan(const std::vector<std::filesystem::path>& folders, const ScanOptions& options,
                   const ScanProgress& progress, const std::atomic<bool>& cancel);

  // The rows of the files listed in the folders, in path order.
  std::vector<FleetEntry> entries(const std::vector<std::filesystem::path>& folders, bool recursive);
  // Every row of the index, in path order.
  std::vector<FleetEntry> allEntries();

 private:
  std::vector<FileStamp> knownStamps(const std::filesystem::path& folder, bool recursive);
  void fail(const QString& what);

  QString connection_;
  QString error_;
};

}  // namespace em5::fleet
