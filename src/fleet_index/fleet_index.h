// The index of dumps: one SQLite table (through Qt SQL) of fleet rows keyed
// by the file's path, with its stamp and image sum, so that scanning a
// folder again reads only the files that are new or changed. It is a cache:
// deleting the database loses nothing but the time to read the files again.
// The database is marked as em5's index by its application id and carries
// the identity of its columns as its user_version; a database of another
// program is never changed.
//
// Threads: a FleetIndex is one connection and belongs to the thread that
// made it; make, use and destroy it on one thread (the window runs its scan
// on a worker thread with an index of its own). A scan reads the files on further
// threads of its own and writes every row from the thread it was called on,
// in one transaction.
#pragma once

#include <QString>
#include <QVariant>

#include <atomic>
#include <filesystem>
#include <vector>

#include "fleet/fleet_entry.h"
#include "fleet/fleet_messages.h"
#include "fleet/fleet_scan.h"
#include "fleet/fleet_table.h"

class QSqlError;

namespace em5::fleet {

// A member's value as Qt holds it: none as a null variant, whole numbers as
// qlonglong, fractions as double, texts as QString.
QVariant VariantOf(const FieldValue& value);

class FleetIndex {
 public:
  // Opens the index, creating it and its folder when missing. An index of
  // other columns, of an earlier em5 or an empty database is made anew; a
  // database that is not em5's index is refused untouched. An empty path
  // (DefaultPath without a home) has no index.
  explicit FleetIndex(const QString& databasePath);
  ~FleetIndex();
  FleetIndex(const FleetIndex&) = delete;
  FleetIndex& operator=(const FleetIndex&) = delete;

  // "fleet-index.sqlite" in em5's folder of the user's caches, placed as the
  // XDG base directory rules place it: $XDG_CACHE_HOME/em5 where that is an
  // absolute path (a relative one is ignored), else $HOME/.cache/em5 where
  // HOME is an absolute path to a folder. Empty without a usable home: the
  // files are then read without an index (kNoIndexPlaceText).
  static QString DefaultPath();

  bool isOpen() const { return error_.isEmpty(); }
  // Why the database could not be opened, read or written, in words; empty
  // when all is well.
  const QString& errorText() const { return error_; }

  // Lists the folders, removes the rows of files no longer listed, keeps
  // unchanged rows untouched and reads the rest. `cancel` may be set from
  // any thread; `progress` runs on this one. The index's own files are
  // never listed.
  ScanSummary scan(const std::vector<std::filesystem::path>& folders, const ScanOptions& options,
                   const ScanProgress& progress, const std::atomic<bool>& cancel);

  // The rows of the files listed in the folders, in path order.
  std::vector<FleetEntry> entries(const std::vector<std::filesystem::path>& folders, bool recursive);
  // Every row of the index, in path order.
  std::vector<FleetEntry> allEntries();

 private:
  void open(bool anew);
  bool makeTable();
  std::vector<FileStamp> knownStamps(const std::filesystem::path& folder, bool recursive);
  void fail(IndexStep step, const QSqlError& error);

  QString connection_;
  QString path_;
  QString error_;
};

// The rows of the folders through the index at `databasePath`; when the
// index cannot be opened, read or written, the files read without it and
// the reason in the scan's indexError. The window and em5-cli scan so.
FleetScan ScanFleet(const QString& databasePath, const std::vector<std::filesystem::path>& folders,
                    const ScanOptions& options, const ScanProgress& progress, const std::atomic<bool>& cancel);

}  // namespace em5::fleet
