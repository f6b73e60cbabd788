#include "image_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "files/file_messages.h"
#include "image/integrity.h"

namespace em5 {

namespace {

namespace fs = std::filesystem;

// Small enough that each part is still in the processor's cache when it is
// added to the image sum.
constexpr std::size_t kReadPartSize = std::size_t{1} << 20;

// As many links as the kernel itself follows in one path.
constexpr int kMostLinksFollowed = 40;

constexpr mode_t kAnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr mode_t kPermissionBits = 07777;

// The reasons of the errno values an open or a read gives most.
struct Reason {
  int error;
  std::string_view text;
};
constexpr Reason kReasons[] = {
    {ENOENT, "файл не найден"},
    {EACCES, "нет права на чтение"},
    {EPERM, "нет права на чтение"},
    {EISDIR, "это папка, а не файл"},
    {kNotRegularFile, "это не обычный файл"},
    {ELOOP, "слишком много символических ссылок"},
    {ENAMETOOLONG, "слишком длинное имя"},
    {ENOTDIR, "часть пути — не папка"},
    {EIO, "ошибка ввода-вывода"},
};

// A file descriptor, closed when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  int get() const { return descriptor_; }
  explicit operator bool() const { return descriptor_ >= 0; }

 private:
  int descriptor_;
};

// Bytes read into `part` until it is full or the file ends; -1 on an error.
ssize_t ReadPart(int file, std::span<std::uint8_t> part) {
  std::size_t got = 0;
  while (got < part.size()) {
    const ssize_t n = ::read(file, part.data() + got, part.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return static_cast<ssize_t>(got);
}

bool WriteAll(int file, std::span<const std::uint8_t> bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(file, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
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

// A regular file that the user may write and that is not write-protected:
// the superuser may write any file, but a file without a write bit is not
// meant to be replaced.
bool MayReplace(int folder, const std::string& name, const struct stat& existing) {
  return S_ISREG(existing.st_mode) && (existing.st_mode & kAnyWriteBit) != 0 &&
         ::faccessat(folder, name.c_str(), W_OK, AT_EACCESS) == 0;
}

// Where the file system has no unnamed files, O_TMPFILE is refused with one
// of these.
bool UnnamedFilesUnsupported(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

// The file being written: unnamed where the file system allows it, else
// under kSaveTemporaryName.
struct Temporary {
  int descriptor = -1;
  bool named = false;
};

Temporary CreateTemporary(int folder) {
  constexpr mode_t kNewFileMode = 0666;  // less the umask, as for any new file
  const int unnamed = ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, kNewFileMode);
  if (unnamed >= 0 || !UnnamedFilesUnsupported(errno)) return {unnamed, false};
  const std::string name(kSaveTemporaryName);
  return {::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode), true};
}

// Gives an unnamed file a name in the folder.
bool Link(int file, int folder, const char* name) {
  const std::string self = "/proc/self/fd/" + std::to_string(file);
  return ::linkat(AT_FDCWD, self.c_str(), folder, name, AT_SYMLINK_FOLLOW) == 0;
}

// The archive takes the replaced file's permissions, and its owner where
// the process may give it; where not, it stays the user's own. The superuser
// may give any owner, so there a refusal fails the save.
bool KeepOwnerAndMode(int file, const struct stat& replaced) {
  const bool ownerKept = ::fchown(file, replaced.st_uid, replaced.st_gid) == 0;
  return ::fchmod(file, replaced.st_mode & kPermissionBits) == 0 && (ownerKept || ::geteuid() != 0);
}

// Writes, flushes and names the archive; false leaves no name of its own.
bool WriteAndName(std::span<const std::uint8_t> bytes, int folder, const std::string& name, const Temporary& file,
                  bool replacing) {
  if (!WriteAll(file.descriptor, bytes) || ::fsync(file.descriptor) != 0) return false;
  const std::string temporary(kSaveTemporaryName);
  if (!file.named) {
    // With no file to replace, the unnamed file takes its final name at once.
    if (!replacing) return Link(file.descriptor, folder, name.c_str());
    if (!Link(file.descriptor, folder, temporary.c_str())) return false;
  }
  return ::renameat(folder, temporary.c_str(), folder, name.c_str()) == 0;
}

}  // namespace

FileForm FormOfSize(std::uint64_t size) {
  return size == layout::kRawDumpSize ? FileForm::RawDump : FileForm::Archive;
}

std::string_view FormKey(FileForm form) { return form == FileForm::RawDump ? "raw" : "archive"; }

std::string_view FormText(FileForm form) { return form == FileForm::RawDump ? "сырой дамп" : "архив"; }

std::string ReadErrorText(int error) {
  for (const Reason& reason : kReasons) {
    if (reason.error == error) return std::string(reason.text);
  }
  const char* name = ::strerrorname_np(error);
  return "системная ошибка " + (name ? std::string(name) : std::to_string(error));
}

std::string ReadFailureText(int error) {
  return std::string(messages::kFileCannotBeOpened) + " (" + ReadErrorText(error) + ")";
}

ReadResult ReadImageFile(const std::filesystem::path& path, RecorderImage& image,
                         const std::function<void()>& afterOpen) {
  ReadResult result;
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!file) {
    result.error = errno;
    return result;
  }
  if (afterOpen) afterOpen();
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) {
    result.error = errno;
    return result;
  }
  if (!S_ISREG(status.st_mode)) {
    result.error = S_ISDIR(status.st_mode) ? EISDIR : kNotRegularFile;
    return result;
  }
  result.size = static_cast<std::uint64_t>(status.st_size);

  auto bytes = image.bytes();
  std::size_t read = 0;
  std::uint64_t sum = 0;
  while (read < bytes.size()) {
    const auto part = bytes.subspan(read, std::min(kReadPartSize, bytes.size() - read));
    const ssize_t got = ReadPart(file.get(), part);
    if (got < 0) {
      result.error = errno;
      std::fill(bytes.begin(), bytes.end(), std::uint8_t{0});
      result.status = ReadStatus::ReadFailed;
      return result;
    }
    const auto gotBytes = static_cast<std::size_t>(got);
    // The stored sum's own four bytes at the end of an archive are not summed.
    const std::size_t summed = read < layout::kImageSumOffset ? std::min(gotBytes, layout::kImageSumOffset - read) : 0;
    sum += SumOfBytes(part.first(summed));
    read += gotBytes;
    if (gotBytes < part.size()) break;
  }
  std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(read), bytes.end(), std::uint8_t{0});
  result.status = ReadStatus::Read;
  result.imageSum = static_cast<std::uint32_t>(sum);
  result.wholeArchive = read == bytes.size();
  result.form = FormOfSize(result.size);
  return result;
}

bool ArchiveSumHolds(const ReadResult& read, const RecorderImage& image) {
  return read.wholeArchive && read.imageSum == StoredImageSum(image);
}

void CompleteRawDump(RecorderImage& image, const OperatorRecord& record, std::uint32_t sumBefore) {
  // The part of the record that the image sum covers; the rest lies under the sum itself.
  const auto summed = image.region(layout::kOperatorRecordOffset, layout::kImageSumOffset - layout::kOperatorRecordOffset);
  const auto replaced = static_cast<std::uint32_t>(SumOfBytes(summed));
  std::copy(record.begin(), record.end(), image.region(layout::kOperatorRecordOffset, record.size()).begin());
  StoreImageSum(image, sumBefore - replaced + static_cast<std::uint32_t>(SumOfBytes(summed)));
}

SaveStatus SaveArchive(const RecorderImage& image, const std::filesystem::path& target) {
  const fs::path file = FileNamedBy(target);
  const std::string name = file.filename();
  if (name.empty()) return SaveStatus::CannotCreate;
  const Descriptor folder(::open(FolderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder) return SaveStatus::CannotCreate;

  const std::string temporaryName(kSaveTemporaryName);
  ::unlinkat(folder.get(), temporaryName.c_str(), 0);
  struct stat existing {};
  const bool replacing = ::fstatat(folder.get(), name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
  if (replacing ? !MayReplace(folder.get(), name, existing) : errno != ENOENT) return SaveStatus::CannotCreate;

  const Temporary temporary = CreateTemporary(folder.get());
  const Descriptor written(temporary.descriptor);
  if (!written) return SaveStatus::CannotCreate;
  const bool saved = (!replacing || KeepOwnerAndMode(written.get(), existing)) &&
                     WriteAndName(image.bytes(), folder.get(), name, temporary, replacing);
  if (!saved) {
    ::unlinkat(folder.get(), temporaryName.c_str(), 0);
    return SaveStatus::CannotWrite;
  }
  // The new name is on disk only once the folder is.
  return ::fsync(folder.get()) == 0 ? SaveStatus::Saved : SaveStatus::CannotWrite;
}

std::filesystem::path SaveTemporaryPath(const std::filesystem::path& target) {
  return FolderOf(FileNamedBy(target)) / kSaveTemporaryName;
}

}  // namespace em5
