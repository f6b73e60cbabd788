#include "fleet_scan.h"

#include <sys/stat.h>

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <type_traits>
#include <unordered_map>

namespace em5::fleet {

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;

bool Hidden(const fs::path& path) { return path.filename().native().starts_with('.'); }

// The stamp of a regular file, symbolic links followed; none for anything else.
std::optional<FileStamp> StampOf(const fs::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return FileStamp{path, static_cast<std::int64_t>(status.st_size),
                   static_cast<std::int64_t>(status.st_mtim.tv_sec) * kNanosecondsPerSecond + status.st_mtim.tv_nsec};
}

// Hidden folders are not gone into either.
template <class Iterator>
std::vector<FileStamp> StampsOf(Iterator entry, std::error_code& error) {
  std::vector<FileStamp> files;
  for (; !error && entry != Iterator(); entry.increment(error)) {
    if (Hidden(entry->path())) {
      if constexpr (std::is_same_v<Iterator, fs::recursive_directory_iterator>) entry.disable_recursion_pending();
      continue;
    }
    if (auto stamp = StampOf(entry->path())) files.push_back(std::move(*stamp));
  }
  return files;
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

std::vector<FileStamp> ListFolder(const fs::path& folder, bool recursive, std::error_code& error) {
  constexpr auto kOptions = fs::directory_options::skip_permission_denied;
  std::vector<FileStamp> files =
      recursive ? StampsOf(fs::recursive_directory_iterator(folder, kOptions, error), error)
                : StampsOf(fs::directory_iterator(folder, kOptions, error), error);
  std::ranges::sort(files, {}, &FileStamp::path);
  return files;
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

void ReadEntries(std::span<const FileStamp> files, unsigned jobs, const std::function<void(FleetEntry&&)>& take,
                 const std::atomic<bool>& cancel) {
  const unsigned readers = static_cast<unsigned>(std::clamp<std::size_t>(files.size(), 1, std::max(jobs, 1u)));
  Handover handover(readers);
  std::atomic<std::size_t> next{0};
  std::vector<std::jthread> threads;
  threads.reserve(readers);
  for (unsigned r = 0; r < readers; ++r) {
    threads.emplace_back([&] {
      // One image buffer per thread, reused from file to file.
      Session session;
      for (std::size_t i; !cancel.load(std::memory_order_relaxed) && (i = next++) < files.size();) {
        handover.put(i, ReadFleetEntry(files[i], session));
      }
      handover.readerDone();
    });
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::optional<FleetEntry> entry = handover.take(i);
    if (!entry) break;
    take(std::move(*entry));
  }
}

std::string ScanProgressText(std::size_t done, std::size_t total) {
  return "Чтение " + std::to_string(done) + " из " + std::to_string(total);
}

}  // namespace em5::fleet
