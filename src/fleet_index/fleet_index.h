// The index of dumps, through Qt SQL: the readings keyed by the SHA-256 of
// their bytes, and the files seen holding them, by machine and path, with
// their stamps, so that scanning a folder again reads only the files that
// are new or changed, and the same dump copied, renamed or seen from two
// machines is one reading.
//
// Two engines, the same tables and the same SQL but for a few statements:
// - SQLite, a file of this machine: a cache of its files. Deleting it loses
//   nothing but the time to read them again; it is marked as em5's index by
//   its application id and carries the identity of its tables as its
//   user_version; a failure of it has the files read without it.
// - PostgreSQL, a database a company shares: the record of every reading
//   its engineers made, kept when the files are gone. em5's tables live in
//   the schema em5, marked by its comment; several machines scan into it at
//   once; a failure of it ends the scan, with what was committed kept.
// A database, or a schema em5, of another program is never changed.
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
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fleet/fleet_entry.h"
#include "fleet/fleet_messages.h"
#include "fleet/fleet_scan.h"
#include "fleet/fleet_table.h"
#include "fleet_index/index_location.h"

class QSqlDatabase;
class QSqlError;
class QSqlQuery;

namespace em5::fleet {

// A member's value as Qt holds it: none as a null variant, whole numbers as
// qlonglong, fractions as double, texts as QString.
QVariant VariantOf(const FieldValue& value);

class FleetIndex {
 public:
  // Opens the index at `where`, a file or a server's address
  // (index_location.h), creating its tables (and a file's folder) when
  // missing. An index of other columns, of an earlier em5, an empty
  // database or an empty schema em5 is made anew; a database that is not
  // em5's index is refused untouched. An empty path (DefaultPath without a
  // home) has no index.
  explicit FleetIndex(const QString& where);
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
  // On a server that a company shares, not a cache of this machine.
  bool shared() const { return shared_; }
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
  // Every file of this machine the index knows, in path order.
  std::vector<FleetEntry> allEntries();
  // Every reading of the index, whoever made it, each named by the file
  // last seen holding it (none for a reading whose files are all gone), in
  // the order of their keys.
  std::vector<FleetEntry> readings();

 private:
  enum class Mark {
    Unread,   // the mark could not be read: the failure says why
    Absent,   // no tables of ours, nor a schema for them
    Empty,    // a schema em5 without tables, made for em5 by the database's owner
    Current,  // ours, of this identity
    Stale,    // ours, of another identity: made anew
    Foreign,  // another program's: refused
  };
  void openFile();
  void openServer();
  Mark readMark(QSqlQuery& query);
  QStringList markStatements() const;
  bool prepareTables(bool anew);
  std::vector<FileStamp> knownStamps(const std::filesystem::path& folder, bool recursive);
  struct ScanStatements;
  std::unique_ptr<ScanStatements> prepareScan(bool recursive);
  // Runs the statements in one transaction, again while the server refuses
  // it for writers at once; a failure is the index's error.
  bool write(const std::function<QSqlError()>& statements);
  // Writes the rows read and empties them.
  bool writeRows(ScanStatements& statements, std::vector<FleetEntry>& rows, std::int64_t seenNs);
  bool finishScan(ScanStatements& statements, const std::vector<std::filesystem::path>& folders, bool recursive,
                  const std::vector<std::string>& removed, std::int64_t seenNs);
  std::vector<FleetEntry> selectAll(const QString& statement, const QVariantList& values);
  void fail(IndexStep step, const QSqlError& error);

  QString connection_;
  QString host_;  // this machine's name, which its sightings carry
  IndexLocation location_;
  QString name_;  // the file, or the address, as messages name it
  bool shared_ = false;
  QString error_;
};

// The rows of the folders through the index at `where`, and on a shared
// index every reading in it. When a local index cannot be opened, read or
// written, the files are read without it and the reason is in the scan's
// indexError; a shared index's failure ends the scan with the reason. The
// window and em5-cli scan so.
FleetScan ScanFleet(const QString& where, const std::vector<std::filesystem::path>& folders,
                    const ScanOptions& options, const ScanProgress& progress, const std::atomic<bool>& cancel);

}  // namespace em5::fleet
