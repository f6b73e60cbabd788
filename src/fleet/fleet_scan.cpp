#include "fleet_scan.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace em5::fleet {

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;

bool Hidden(const fs::path& path) { return path.filename().native().starts_with('.'); }

std::int64_t Nanoseconds(const timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * kNanosecondsPerSecond + time.tv_nsec;
}

// The stamp of a listed name: of a regular file, symbolic links followed;
// the path alone when the name cannot be looked at; none for anything else,
// and for a name gone since the folder was read.
std::optional<FileStamp> StampOf(const fs::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    if (errno == ENOENT) return std::nullopt;
    return FileStamp{.path = path};
  }
  if (!S_ISREG(status.st_mode)) return std::nullopt;
  return FileStamp{path, static_cast<std::int64_t>(status.st_size), Nanoseconds(status.st_mtim),
                   static_cast<std::int64_t>(status.st_ino), Nanoseconds(status.st_ctim)};
}

// The index's database and its companions, named as a listing names files.
std::vector<fs::path> IndexFiles(const fs::path& index) {
  std::error_code error;
  const fs::path absolute = fs::absolute(index, error);
  if (index.empty() || error) return {};
  const fs::path database = IndexedFolder(absolute.parent_path()) / absolute.filename();
  std::vector<fs::path> files{database};
  for (const std::string_view ending : kDatabaseCompanions) files.emplace_back(database.native() + std::string(ending));
  return files;
}

// The files of one folder into the listing, and its subfolders onto
// `pending` when the listing goes into them. Each folder is listed on its
// own, so that one that cannot be listed costs only its own files.
void ListOneFolder(const fs::path& folder, bool recursive, std::span<const fs::path> leftOut, Listing& listing,
                   std::vector<fs::path>& pending) {
  std::error_code error;
  for (fs::directory_iterator entry(folder, error); !error && entry != fs::directory_iterator();
       entry.increment(error)) {
    const fs::path& path = entry->path();
    if (Hidden(path) || std::ranges::find(leftOut, path) != leftOut.end()) continue;
    // The type the folder's listing gave, where it gives one: a folder too
    // deep to be looked at by its path is still known as a folder.
    std::error_code typeUnknown;
    if (!entry->is_symlink(typeUnknown) && entry->is_directory(typeUnknown)) {
      if (recursive) pending.push_back(path);
      continue;
    }
    if (auto stamp = StampOf(path)) listing.files.push_back(std::move(*stamp));
  }
  if (error) listing.unlisted.push_back({folder, error.value()});
}

// The entries read so far that `take` has not had yet, by their place in the
// list of files, and how many threads are still reading.
class Handover {
 public:
  explicit Handover(unsigned readers) : readers_(readers) {}

  void put(std::size_t index, FleetEntry&& entry) {
    {
      const std::lock_guard lock(mutex_);
      ready_.emplace(index, std::move(entry));
    }
    changed_.notify_one();
  }
  void readerDone() {
    {
      const std::lock_guard lock(mutex_);
      --readers_;
    }
    changed_.notify_one();
  }
  // The entry at `index` once it is read; none when no thread will read it.
  std::optional<FleetEntry> take(std::size_t index) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return ready_.contains(index) || readers_ == 0; });
    const auto found = ready_.find(index);
    if (found == ready_.end()) return std::nullopt;
    FleetEntry entry = std::move(found->second);
    ready_.erase(found);
    return entry;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::size_t, FleetEntry> ready_;
  unsigned readers_;
};

}  // namespace

Listing ListFolders(const std::vector<fs::path>& folders, bool recursive, const fs::path& index) {
  const std::vector<fs::path> leftOut = IndexFiles(index);
  Listing listing;
  std::vector<fs::path> pending;
  for (const fs::path& folder : folders) pending.push_back(IndexedFolder(folder));
  while (!pending.empty()) {
    const fs::path folder = std::move(pending.back());
    pending.pop_back();
    ListOneFolder(folder, recursive, leftOut, listing, pending);
  }
  // Folders given twice, or one inside another, list a file twice.
  std::ranges::sort(listing.files, {}, &FileStamp::path);
  const auto samePath = [](const FileStamp& a, const FileStamp& b) { return a.path == b.path; };
  listing.files.erase(std::unique(listing.files.begin(), listing.files.end(), samePath), listing.files.end());
  std::ranges::sort(listing.unlisted, {}, &UnlistedFolder::path);
  listing.unlisted.erase(std::unique(listing.unlisted.begin(), listing.unlisted.end()), listing.unlisted.end());
  return listing;
}

int FolderListingError(const fs::path& folder) {
  std::error_code error;
  const fs::directory_iterator entries(folder, error);
  return error.value();
}

fs::path IndexedFolder(const fs::path& folder) {
  std::error_code error;
  fs::path resolved = fs::weakly_canonical(fs::absolute(folder, error), error);
  if (error) resolved = fs::absolute(folder).lexically_normal();
  if (!resolved.has_filename() && resolved.has_relative_path()) resolved = resolved.parent_path();
  return resolved;
}

bool ListedIn(const fs::path& path, const fs::path& folder, bool recursive) {
  if (!recursive) return path.parent_path() == folder;
  const auto [folderEnd, pathAt] = std::ranges::mismatch(folder, path);
  return folderEnd == folder.end() && pathAt != path.end();
}

ScanPlan PlanScan(std::span<const FileStamp> listed, std::span<const FileStamp> known) {
  std::unordered_map<std::string, const FileStamp*> byPath;
  byPath.reserve(known.size());
  for (const FileStamp& stamp : known) byPath.emplace(stamp.path.native(), &stamp);
  ScanPlan plan;
  for (const FileStamp& file : listed) {
    const auto found = byPath.find(file.path.native());
    if (found != byPath.end() && *found->second == file) {
      ++plan.unchanged;
    } else {
      plan.toRead.push_back(file);
    }
    if (found != byPath.end()) byPath.erase(found);
  }
  for (const auto& [path, stamp] : byPath) plan.toRemove.push_back(path);
  std::ranges::sort(plan.toRemove);
  return plan;
}

void ReadEntries(std::span<const FileStamp> files, unsigned jobs, const std::function<bool(FleetEntry&&)>& take,
                 const std::atomic<bool>& cancel) {
  const unsigned readers = static_cast<unsigned>(std::clamp<std::size_t>(files.size(), 1, std::max(jobs, 1u)));
  Handover handover(readers);
  std::atomic<std::size_t> next{0};
  std::atomic<bool> refused{false};
  std::vector<std::jthread> threads;
  threads.reserve(readers);
  for (unsigned r = 0; r < readers; ++r) {
    threads.emplace_back([&] {
      // One image buffer per thread, reused from file to file.
      FleetWorkspace workspace;
      for (std::size_t i; !cancel.load(std::memory_order_relaxed) && !refused.load(std::memory_order_relaxed) &&
                          (i = next++) < files.size();) {
        handover.put(i, ReadFleetEntry(files[i], workspace));
      }
      handover.readerDone();
    });
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::optional<FleetEntry> entry = handover.take(i);
    if (!entry) break;
    if (!take(std::move(*entry))) {
      refused = true;
      break;
    }
  }
}

FleetScan ReadFolders(const std::vector<fs::path>& folders, const ScanOptions& options, const fs::path& index,
                      const ScanProgress& progress, const std::atomic<bool>& cancel) {
  const Listing listing = ListFolders(folders, options.recursive, index);
  FleetScan scan;
  scan.summary.listed = listing.files.size();
  scan.summary.unlisted = listing.unlisted;
  scan.entries.reserve(listing.files.size());
  ReadEntries(
      listing.files, options.jobs,
      [&](FleetEntry&& entry) {
        scan.entries.push_back(std::move(entry));
        if (progress) progress(scan.entries.back(), scan.entries.size(), listing.files.size());
        return true;
      },
      cancel);
  scan.summary.read = scan.entries.size();
  scan.summary.cancelled = scan.summary.read < listing.files.size();
  return scan;
}

std::string ScanProgressText(std::size_t done, std::size_t total) {
  return "Чтение " + std::to_string(done) + " из " + std::to_string(total);
}

}  // namespace em5::fleet
