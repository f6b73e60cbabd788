// Scanning folders of dumps: listing their files, deciding which of them an
// index must read again, and reading many files at once, one thread per
// core, each with its own image buffer.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fleet/fleet_entry.h"

namespace em5::fleet {

// The endings of the files SQLite keeps beside a database while it is used:
// the write-ahead log, its shared memory and the rollback journal.
inline constexpr std::array<std::string_view, 3> kDatabaseCompanions = {"-wal", "-shm", "-journal"};

struct ScanOptions {
  bool recursive = false;
  unsigned jobs = 1;  // threads that read files
};

// Called after each file read, with its row: how many of the new or changed
// files are read, of how many.
using ScanProgress = std::function<void(const FleetEntry& row, std::size_t done, std::size_t total)>;

// A folder that could not be listed or entered, or not to its end: its files
// are missing from the table.
struct UnlistedFolder {
  std::filesystem::path path;
  int error = 0;  // the errno of the call that failed
  friend bool operator==(const UnlistedFolder&, const UnlistedFolder&) = default;
};

struct ScanSummary {
  std::size_t listed = 0;     // files in the folders
  std::size_t read = 0;       // read now: new or changed
  std::size_t unchanged = 0;  // kept as indexed
  std::size_t removed = 0;    // rows of files no longer listed
  bool cancelled = false;     // stopped early: the rows read so far are kept
  std::vector<UnlistedFolder> unlisted;
};

// The folders' files, and the folders that could not be listed.
struct Listing {
  std::vector<FileStamp> files;  // in path order, each once
  std::vector<UnlistedFolder> unlisted;
};

// The regular files of the folders (symbolic links followed), and of their
// subfolders when `recursive` (symbolic links to folders are not gone
// into). Names beginning with '.' are left out, hidden files and folders
// and the temporary file a save writes, and so are the database `index`
// and its companions, should they lie in a folder listed. A name that cannot be looked at (a folder without the
// right to enter it, a path too long) is listed with its path alone, so that
// reading it gives the reason; a folder that cannot be listed is named in
// `unlisted`. The folders are taken as IndexedFolder names them.
Listing ListFolders(const std::vector<std::filesystem::path>& folders, bool recursive,
                    const std::filesystem::path& index);

// Why the folder cannot be listed: the errno of opening it, 0 when it can be.
int FolderListingError(const std::filesystem::path& folder);

// A folder as the index names it and its files: absolute, without "." or
// "..", symbolic links resolved.
std::filesystem::path IndexedFolder(const std::filesystem::path& folder);

// Whether an indexed path belongs to a listing of `folder`: inside it, and
// directly inside unless `recursive`.
bool ListedIn(const std::filesystem::path& path, const std::filesystem::path& folder, bool recursive);

// What a scan must do with what the index knows of the listed folders.
struct ScanPlan {
  std::vector<FileStamp> toRead;      // new, or changed in any part of the stamp
  std::vector<std::string> toRemove;  // indexed, no longer listed
  std::size_t unchanged = 0;
};

// `listed`: the folders' files now; `known`: the index's rows in them.
ScanPlan PlanScan(std::span<const FileStamp> listed, std::span<const FileStamp> known);

// Reads the files on `jobs` threads (at least one) and hands each entry to
// `take` on the calling thread, in the order of `files`, as soon as it and
// all before it are read. Once `cancel` is set no further file is begun;
// the entries already read are still handed over. When `take` returns false
// no further file is begun and nothing more is handed over.
void ReadEntries(std::span<const FileStamp> files, unsigned jobs, const std::function<bool(FleetEntry&&)>& take,
                 const std::atomic<bool>& cancel);

// The rows of a scan of folders, in path order, and what the scan found.
struct FleetScan {
  std::vector<FleetEntry> entries;
  ScanSummary summary;
  // Why the index could not be used; the files were then read without it,
  // unless the index is shared.
  std::string indexError;
  // The index is a company's shared database: its failure ends the scan.
  bool sharedIndex = false;
  // Of a shared index: every reading in it, whoever made it, for the table
  // by crane and the crane's history.
  std::vector<FleetEntry> everyReading;
};

// Lists the folders and reads every file, without an index: nothing is kept
// for the next scan. The database `index`, unused, is still not listed.
FleetScan ReadFolders(const std::vector<std::filesystem::path>& folders, const ScanOptions& options,
                      const std::filesystem::path& index, const ScanProgress& progress,
                      const std::atomic<bool>& cancel);

// How far a scan has read: "Чтение 120 из 1000".
std::string ScanProgressText(std::size_t done, std::size_t total);

}  // namespace em5::fleet
