// Scanning folders of dumps: listing their files, deciding which of them an
// index must read again, and reading many files at once, one thread per
// core, each with its own image buffer.
#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "fleet/fleet_entry.h"

namespace em5::fleet {

// The regular files of a folder (symbolic links followed), and of its
// subfolders when `recursive`, in path order. Names beginning with '.' are
// left out: hidden files, and the temporary file a save writes. `error` is
// set when the folder itself cannot be listed; a subfolder that cannot be
// is passed over.
std::vector<FileStamp> ListFolder(const std::filesystem::path& folder, bool recursive, std::error_code& error);

// A folder as the index names it and its files: absolute, without "." or
// "..", symbolic links resolved.
std::filesystem::path IndexedFolder(const std::filesystem::path& folder);

// Whether an indexed path belongs to a listing of `folder`: inside it, and
// directly inside unless `recursive`.
bool ListedIn(const std::filesystem::path& path, const std::filesystem::path& folder, bool recursive);

// What a scan must do with what the index knows of the listed folders.
struct ScanPlan {
  std::vector<FileStamp> toRead;     // new, or changed in size or time
  std::vector<std::string> toRemove;  // indexed, no longer listed
  std::size_t unchanged = 0;
};

// `listed`: the folders' files now; `known`: the index's rows in them.
ScanPlan PlanScan(std::span<const FileStamp> listed, std::span<const FileStamp> known);

// Reads the files on `jobs` threads (at least one) and hands each entry to
// `take` on the calling thread, in the order of `files`, as soon as it and
// all before it are read. Once `cancel` is set no further file is begun;
// the entries already read are still handed over.
void ReadEntries(std::span<const FileStamp> files, unsigned jobs, const std::function<void(FleetEntry&&)>& take,
                 const std::atomic<bool>& cancel);

// How far a scan has read: "Чтение 120 из 1000".
std::string ScanProgressText(std::size_t done, std::size_t total);

}  // namespace em5::fleet
