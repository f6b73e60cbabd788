#include "files/file_writer.h"

#include <dirent.h>
#include <fcntl.h>
#if __has_include(<linux/fs.h>)
#include <linux/fs.h>
#endif
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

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
// The signals whose default action ends the program and that a handler may
// catch (signal(7)); SIGKILL and SIGSTOP cannot be caught.
constexpr std::array<int, 22> kTerminatingSignals = {
    SIGHUP,  SIGINT,  SIGQUIT, SIGILL,    SIGTRAP, SIGABRT,   SIGBUS,  SIGFPE,  SIGUSR1, SIGSEGV, SIGUSR2,
    SIGPIPE, SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS,
};
// The new file's own name: the start, twelve hexadecimal digits, the end.
constexpr std::string_view kNameStart = ".em5-";
constexpr std::string_view kNameEnd = ".tmp";
constexpr std::size_t kNameDigits = 12;

// The paths of the named new files of the writes under way, for the signal
// handler; more writes at once than this are left to a later run's sweep.
constexpr std::size_t kUnfinishedSlots = 16;
std::array<std::atomic<const char*>, kUnfinishedSlots> gUnfinished{};

extern "C" void RemoveUnfinishedAndEnd(int signal) {
  for (const std::atomic<const char*>& slot : gUnfinished) {
    if (const char* path = slot.load()) ::unlink(path);
  }
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// The kernel's rule for protected symbolic links (fs.protected_symlinks),
// kept by our own following whatever the kernel's setting: in a sticky
// folder that anyone may write, a link is followed only when it is the
// caller's or the folder owner's. Else any user could lay a link there under
// the name the caller is about to write, and have the caller's write
// replace a file of that user's choosing.
bool MayFollow(const fs::path& link) {
  struct stat linkStatus {};
  struct stat folderStatus {};
  if (::lstat(link.c_str(), &linkStatus) != 0 || ::stat(FolderOf(link).c_str(), &folderStatus) != 0) return false;
  const bool shared = (folderStatus.st_mode & S_ISVTX) != 0 && (folderStatus.st_mode & S_IWOTH) != 0;
  return !shared || linkStatus.st_uid == folderStatus.st_uid || linkStatus.st_uid == ::geteuid();
}

// The file a name stands for once symbolic links in its last part are
// followed; a link that goes on further is left as it is and refused later.
// `refusal` is kUntrustedLink for a link MayFollow does not follow.
struct NamedFile {
  fs::path path;
  int refusal = 0;
};
NamedFile FileNamedBy(const fs::path& target) {
  fs::path file = target;
  for (int followed = 0; followed < kMostLinksFollowed; ++followed) {
    std::error_code error;
    if (!fs::is_symlink(file, error)) break;
    if (!MayFollow(file)) return {file, kUntrustedLink};
    const fs::path link = fs::read_symlink(file, error);
    if (error) break;
    file = link.is_absolute() ? link : file.parent_path() / link;
  }
  return {file, 0};
}

std::mutex& InputsGuard() {
  static std::mutex guard;
  return guard;
}
std::vector<FileIdentity>& Inputs() {
  static std::vector<FileIdentity> inputs;
  return inputs;
}

FileIdentity IdentityOf(const struct stat& status) {
  return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

bool IsInput(const struct stat& status) {
  const std::scoped_lock lock(InputsGuard());
  return std::find(Inputs().begin(), Inputs().end(), IdentityOf(status)) != Inputs().end();
}

// Why an existing target may not be replaced; 0 when it may.
int ReplaceRefusal(int folder, const std::string& name, const struct stat& existing) {
  if (S_ISDIR(existing.st_mode)) return EISDIR;
  if (S_ISLNK(existing.st_mode)) return ELOOP;
  if (!S_ISREG(existing.st_mode)) return kNotRegularFile;
  if (IsInput(existing)) return kReadInThisRun;
  // The superuser may write any file, but one without a write bit is not meant to be replaced.
  if ((existing.st_mode & kAnyWriteBit) == 0) return kWriteProtected;
  return ::faccessat(folder, name.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

// Where the file system has no unnamed files, O_TMPFILE is refused with one of these.
bool UnnamedFilesUnsupported(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

// ".em5-", twelve random hexadecimal digits and ".tmp": a name no other save picks.
std::string UniqueName() {
  std::array<unsigned char, kNameDigits / 2> random{};
  if (::getentropy(random.data(), random.size()) != 0) {
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    for (std::size_t i = 0; i < random.size(); ++i) {
      random[i] = static_cast<unsigned char>((now >> (8 * i)) ^ (static_cast<unsigned>(::getpid()) >> (i % 4)));
    }
  }
  constexpr char kDigits[] = "0123456789abcdef";
  std::string name(kNameStart);
  for (const unsigned char byte : random) {
    name += kDigits[byte >> 4];
    name += kDigits[byte & 0xF];
  }
  return name + std::string(kNameEnd);
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// A name UniqueName could have made.
bool IsNewFileName(std::string_view name) {
  if (name.size() != kNameStart.size() + kNameDigits + kNameEnd.size()) return false;
  if (!name.starts_with(kNameStart) || !name.ends_with(kNameEnd)) return false;
  const std::string_view digits = name.substr(kNameStart.size(), kNameDigits);
  return std::all_of(digits.begin(), digits.end(), IsHexDigit);
}

std::string ProcessPathOf(int file) { return "/proc/self/fd/" + std::to_string(file); }

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether an unnamed file can be given a name later: that goes through
// /proc, which a container or a chroot may lack.
bool Nameable(int file) {
  struct stat direct {};
  struct stat throughProc {};
  return ::fstat(file, &direct) == 0 && ::stat(ProcessPathOf(file).c_str(), &throughProc) == 0 &&
         SameFile(direct, throughProc);
}

// Whether files may only be added to the folder (chattr +a): none of them
// can be renamed or removed there.
bool AppendOnly(int folder) {
#if defined(FS_IOC_GETFLAGS)
  int flags = 0;
  return ::ioctl(folder, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_APPEND_FL) != 0;
#else
  // A system without Linux's file attributes (the browser's memory) has no such folders.
  (void)folder;
  return false;
#endif
}

// Locks a new file for as long as it is open, so that no sweep takes it for
// one left behind. False when a sweep holds it already, about to remove it;
// a file system without locks lets it be written unlocked.
bool Lock(int file) { return ::flock(file, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK; }

// Whether the file still has a name: a sweep may have removed it between
// its making and its locking.
bool StillNamed(int file) {
  struct stat status {};
  return ::fstat(file, &status) == 0 && status.st_nlink > 0;
}

// Removes the file if it is a new file of ours that no living write holds:
// a regular file, locked here, still under the same name.
void RemoveIfAbandoned(int folder, const char* name) {
  struct stat named {};
  if (::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode)) return;
  const int file = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (file < 0) return;
  struct stat opened {};
  struct stat stillNamed {};
  if (::fstat(file, &opened) == 0 && SameFile(opened, named) && ::flock(file, LOCK_EX | LOCK_NB) == 0 &&
      ::fstatat(folder, name, &stillNamed, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(stillNamed, opened)) {
    ::unlinkat(folder, name, 0);
  }
  ::close(file);
}

// Whether the folder is met for the first time in this run: it is swept
// once, not read again for each of the thousands of files a batch may write
// into it.
bool FirstVisit(const struct stat& folder) {
  static std::mutex guard;
  static std::set<std::pair<dev_t, ino_t>> visited;
  const std::scoped_lock lock(guard);
  return visited.emplace(folder.st_dev, folder.st_ino).second;
}

// Removes the new files that writes killed outright left in the folder.
void RemoveAbandonedFiles(int folder) {
  struct stat status {};
  if (::fstat(folder, &status) != 0 || !FirstVisit(status)) return;
  // The listing reads through a descriptor of its own, which closedir closes.
  const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* entries = listed >= 0 ? ::fdopendir(listed) : nullptr;
  if (entries == nullptr) {
    if (listed >= 0) ::close(listed);
    return;
  }
  while (const dirent* entry = ::readdir(entries)) {
    if (IsNewFileName(entry->d_name)) RemoveIfAbandoned(folder, entry->d_name);
  }
  ::closedir(entries);
}

}  // namespace

NewFile::NewFile(const fs::path& target, WriteSeams seams) : seams_(std::move(seams)) {
  const NamedFile file = FileNamedBy(target);
  if (file.refusal != 0) {
    fail(file.refusal);
    return;
  }
  name_ = file.path.filename();
  if (name_.empty()) {
    fail(target.empty() ? ENOENT : EISDIR);
    return;
  }
  folderPath_ = FolderOf(file.path);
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
  const bool appendOnly = AppendOnly(folder_);
  if (appendOnly && replacing_) {
    fail(kAppendOnlyFolder);
    return;
  }
  RemoveAbandonedFiles(folder_);
  create(appendOnly);
}

void NewFile::create(bool appendOnly) {
  if (seams_.unnamedFiles) {
    file_ = ::openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, kNewFileMode);
    if (file_ >= 0 && Nameable(file_) && Lock(file_)) return;
    if (file_ < 0 && !UnnamedFilesUnsupported(errno)) {
      fail(errno);
      return;
    }
    if (file_ >= 0) ::close(file_);
    file_ = -1;
  }
  if (appendOnly) {
    fail(kAppendOnlyFolder);
    return;
  }
  for (int attempt = 0; attempt < kNameAttempts && file_ < 0; ++attempt) {
    temporaryName_ = UniqueName();
    file_ = ::openat(folder_, temporaryName_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
    if (file_ < 0 && errno != EEXIST) break;
    // A sweep took it before it was locked: it goes, and another name is tried.
    if (file_ >= 0 && !(Lock(file_) && StillNamed(file_))) {
      ::close(file_);
      file_ = -1;
      errno = EEXIST;
    }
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
  for (std::size_t slot = 0; slot < gUnfinished.size() && unfinishedSlot_ < 0; ++slot) {
    const char* none = nullptr;
    if (gUnfinished[slot].compare_exchange_strong(none, temporaryPath_.c_str())) {
      unfinishedSlot_ = static_cast<int>(slot);
    }
  }
}

void NewFile::discard() {
  if (unfinishedSlot_ >= 0) gUnfinished[static_cast<std::size_t>(unfinishedSlot_)].store(nullptr);
  unfinishedSlot_ = -1;
  if (!temporaryName_.empty()) ::unlinkat(folder_, temporaryName_.c_str(), 0);
  temporaryName_.clear();
}

WriteResult WriteWholeFile(const fs::path& target, std::span<const std::uint8_t> bytes, WriteSeams seams) {
  NewFile file(target, std::move(seams));
  file.write(bytes);
  return file.commit();
}

void ProtectInput(FileIdentity file) {
  const std::scoped_lock lock(InputsGuard());
  if (std::find(Inputs().begin(), Inputs().end(), file) == Inputs().end()) Inputs().push_back(file);
}

void RemoveUnfinishedFileOnInterruption() {
  struct sigaction action {};
  action.sa_handler = RemoveUnfinishedAndEnd;
  sigemptyset(&action.sa_mask);
  for (const int signal : kTerminatingSignals) sigaddset(&action.sa_mask, signal);
  for (const int signal : kTerminatingSignals) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_DFL &&
        (current.sa_flags & SA_SIGINFO) == 0) {
      sigaction(signal, &action, nullptr);
    }
  }
}

}  // namespace em5
