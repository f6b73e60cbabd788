#include "files/file_writer.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <system_error>
#include <utility>

namespace em5 {

namespace {

namespace fs = std::filesystem;

// As many links as the kernel itself follows in one path.
constexpr int kMostLinksFollowed = 40;
constexpr mode_t kAnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr mode_t kPermissionBits = 07777;
constexpr mode_t kNewFileMode = 0666;  // less the umask, as for any new file
// Names tried before a folder is taken to refuse new names.
constexpr int kNameAttempts = 100;
constexpr std::array<int, 2> kInterruptions = {SIGINT, SIGTERM};

// The path of the named new file of the write under way, for the signal handler.
std::atomic<const char*> gUnfinished{nullptr};

extern "C" void RemoveUnfinishedAndEnd(int signal) {
  if (const char* path = gUnfinished.load()) ::unlink(path);
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

// The file a name stands for once symbolic links in its last part are
// followed; a link that goes on further is left as it is and refused later.
fs::path FileNamedBy(const fs::path& target) {
  fs::path file = target;
  for (int followed = 0; followed < kMostLinksFollowed; ++followed) {
    std::error_code error;
    if (!fs::is_symlink(file, error)) break;
    const fs::path link = fs::read_symlink(file, error);
    if (error) break;
    file = link.is_absolute() ? link : file.parent_path() / link;
  }
  return file;
}

fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// Why an existing target may not be replaced; 0 when it may.
int ReplaceRefusal(int folder, const std::string& name, const struct stat& existing) {
  if (S_ISDIR(existing.st_mode)) return EISDIR;
  if (S_ISLNK(existing.st_mode)) return ELOOP;
  if (!S_ISREG(existing.st_mode)) return kNotRegularFile;
  // The superuser may write any file, but one without a write bit is not meant to be replaced.
  if ((existing.st_mode & kAnyWriteBit) == 0) return kWriteProtected;
  return ::faccessat(folder, name.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

// Where the file system has no unnamed files, O_TMPFILE is refused with one of these.
bool UnnamedFilesUnsupported(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

// ".em5-" and twelve random hexadecimal digits: a name no other save picks.
std::string UniqueName() {
  std::array<unsigned char, 6> random{};
  if (::getentropy(random.data(), random.size()) != 0) {
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    for (std::size_t i = 0; i < random.size(); ++i) {
      random[i] = static_cast<unsigned char>((now >> (8 * i)) ^ (static_cast<unsigned>(::getpid()) >> (i % 4)));
    }
  }
  constexpr char kDigits[] = "0123456789abcdef";
  std::string name = ".em5-";
  for (const unsigned char byte : random) {
    name += kDigits[byte >> 4];
    name += kDigits[byte & 0xF];
  }
  return name + ".tmp";
}

std::string ProcessPathOf(int file) { return "/proc/self/fd/" + std::to_string(file); }

}  // namespace

NewFile::NewFile(const fs::path& target, WriteSeams seams) : seams_(std::move(seams)) {
  const fs::path file = FileNamedBy(target);
  name_ = file.filename();
  if (name_.empty()) {
    fail(target.empty() ? ENOENT : EISDIR);
    return;
  }
  folderPath_ = FolderOf(file);
  folder_ = ::open(folderPath_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0) {
    fail(errno);
    return;
  }
  struct stat existing {};
  if (::fstatat(folder_, name_.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
    if (const int refusal = ReplaceRefusal(folder_, name_, existing)) {
      fail(refusal);
      return;
    }
    replacing_ = true;
    replacedMode_ = existing.st_mode & kPermissionBits;
    replacedOwner_ = existing.st_uid;
    replacedGroup_ = existing.st_gid;
  } else if (errno != ENOENT) {
    fail(errno);
    return;
  }

  if (seams_.unnamedFiles) {
    file_ = ::openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, kNewFileMode);
    if (file_ >= 0) return;
    if (!UnnamedFilesUnsupported(errno)) {
      fail(errno);
      return;
    }
  }
  for (int attempt = 0; attempt < kNameAttempts && file_ < 0; ++attempt) {
    temporaryName_ = UniqueName();
    file_ = ::openat(folder_, temporaryName_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
    if (file_ < 0 && errno != EEXIST) break;
  }
  if (file_ < 0) {
    temporaryName_.clear();
    fail(errno);
    return;
  }
  markUnfinished();
}

NewFile::NewFile(StandardOutput) : file_(STDOUT_FILENO), standardOutput_(true) {}

NewFile::~NewFile() {
  if (!committed_) discard();
  if (file_ >= 0 && !standardOutput_) ::close(file_);
  if (folder_ >= 0) ::close(folder_);
}

void NewFile::fail(int error) {
  if (!result_.written()) return;
  result_ = {file_ < 0 ? WriteStatus::CannotCreate : WriteStatus::CannotWrite, error};
}

bool NewFile::write(std::span<const std::uint8_t> bytes) {
  std::size_t written = 0;
  while (result_.written() && written < bytes.size()) {
    const ssize_t n = ::write(file_, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      fail(n < 0 ? errno : EIO);
      break;
    }
    written += static_cast<std::size_t>(n);
  }
  return result_.written();
}

bool NewFile::write(std::string_view text) {
  return write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool NewFile::name() {
  if (temporaryName_.empty()) {
    const std::string self = ProcessPathOf(file_);
    // With nothing to replace, the unnamed file takes the target's name at
    // once; a file that appeared there meanwhile is not replaced unchecked.
    if (!replacing_) return ::linkat(AT_FDCWD, self.c_str(), folder_, name_.c_str(), AT_SYMLINK_FOLLOW) == 0;
    for (int attempt = 0; attempt < kNameAttempts && temporaryName_.empty(); ++attempt) {
      const std::string candidate = UniqueName();
      if (::linkat(AT_FDCWD, self.c_str(), folder_, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        temporaryName_ = candidate;
        markUnfinished();
      } else if (errno != EEXIST) {
        return false;
      }
    }
    if (temporaryName_.empty()) return false;
  }
#if defined(RENAME_NOREPLACE)
  if (!replacing_) {
    if (::renameat2(folder_, temporaryName_.c_str(), folder_, name_.c_str(), RENAME_NOREPLACE) == 0) return true;
    // Network file systems know no RENAME_NOREPLACE.
    if (errno != EINVAL) return false;
  }
#endif
  // C libraries without renameat2 (emscripten's) name the file unchecked.
  return ::renameat(folder_, temporaryName_.c_str(), folder_, name_.c_str()) == 0;
}

WriteResult NewFile::commit() {
  if (!result_.written() || standardOutput_) return result_;
  if (replacing_) {
    // The superuser may give any owner, so there a refusal fails the write;
    // anyone else's new file stays their own.
    const bool ownerKept = ::fchown(file_, replacedOwner_, replacedGroup_) == 0 || ::geteuid() != 0;
    if (!ownerKept || ::fchmod(file_, replacedMode_) != 0) {
      fail(errno);
      return result_;
    }
  }
  if (::fsync(file_) != 0) {
    fail(errno);
    return result_;
  }
  if (seams_.beforeNaming) seams_.beforeNaming();
  if (!name()) {
    fail(errno);
    return result_;
  }
  committed_ = true;
  temporaryName_.clear();
  discard();
  // The new name is on disk only once the folder is.
  if (::fsync(folder_) != 0) fail(errno);
  return result_;
}

void NewFile::markUnfinished() {
  temporaryPath_ = (folderPath_ / temporaryName_).native();
  const char* none = nullptr;
  gUnfinished.compare_exchange_strong(none, temporaryPath_.c_str());
}

void NewFile::discard() {
  if (!temporaryName_.empty()) ::unlinkat(folder_, temporaryName_.c_str(), 0);
  temporaryName_.clear();
  const char* ours = temporaryPath_.c_str();
  gUnfinished.compare_exchange_strong(ours, nullptr);
}

WriteResult WriteWholeFile(const fs::path& target, std::span<const std::uint8_t> bytes, WriteSeams seams) {
  NewFile file(target, std::move(seams));
  file.write(bytes);
  return file.commit();
}

void RemoveUnfinishedFileOnInterruption() {
  struct sigaction action {};
  action.sa_handler = RemoveUnfinishedAndEnd;
  sigemptyset(&action.sa_mask);
  for (const int signal : kInterruptions) sigaddset(&action.sa_mask, signal);
  for (const int signal : kInterruptions) sigaction(signal, &action, nullptr);
}

}  // namespace em5
