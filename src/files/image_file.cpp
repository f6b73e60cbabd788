#include "image_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <optional>
#include <cerrno>
#include <string>
#include <utility>

#include "image/integrity.h"

namespace em5 {

namespace {

// Small enough that each part is still in the processor's cache when it is
// added to the image sum.
constexpr std::size_t kReadPartSize = std::size_t{1} << 20;
// What a stream holds past a whole archive is counted in parts of this size.
constexpr std::size_t kRestPartSize = std::size_t{64} << 10;

// A file descriptor, closed when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  Descriptor(Descriptor&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
  Descriptor& operator=(Descriptor&&) = delete;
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

// Reads from the start of a source into the image, as ReadImageFile says:
// `readPart` fills a part as far as the source goes and gives the bytes it
// put there, -1 on an error. False, the image all zero and the reason kept,
// when a read fails.
template <typename PartReader>
bool ReadIntoImage(RecorderImage& image, ReadResult& result, PartReader readPart) {
  auto bytes = image.bytes();
  std::size_t read = 0;
  std::uint64_t sum = 0;
  while (read < bytes.size()) {
    const auto part = bytes.subspan(read, std::min(kReadPartSize, bytes.size() - read));
    const ssize_t got = readPart(part);
    if (got < 0) {
      result.error = errno;
      std::fill(bytes.begin(), bytes.end(), std::uint8_t{0});
      result.status = ReadStatus::ReadFailed;
      return false;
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
  result.size = read;
  return true;
}

// Reads the rest of a stream only to count it.
std::uint64_t BytesToTheEnd(int stream) {
  std::array<std::uint8_t, kRestPartSize> rest{};
  std::uint64_t count = 0;
  for (ssize_t got; (got = ReadPart(stream, rest)) > 0;) count += static_cast<std::uint64_t>(got);
  return count;
}

}  // namespace

FileForm FormOfSize(std::uint64_t size) {
  return size == layout::kRawDumpSize ? FileForm::RawDump : FileForm::Archive;
}

std::optional<FileForm> FormBySize(std::uint64_t size) {
  if (size != layout::kRawDumpSize && size != layout::kImageSize) return std::nullopt;
  return FormOfSize(size);
}

std::string_view FormKey(FileForm form) { return form == FileForm::RawDump ? "raw" : "archive"; }

std::string_view FormText(FileForm form) { return form == FileForm::RawDump ? "сырой дамп" : "архив"; }

namespace {

// The name opened as the bytes given, and the opened descriptor asked what it
// is: none, the reason kept in `result`, for anything but a regular file.
std::optional<Descriptor> OpenRegularFile(const std::filesystem::path& path, ReadResult& result,
                                          const std::function<void()>& afterOpen, struct stat& status) {
  Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!file) {
    result.error = errno;
    return std::nullopt;
  }
  if (afterOpen) afterOpen();
  if (::fstat(file.get(), &status) != 0) {
    result.error = errno;
    return std::nullopt;
  }
  if (!S_ISREG(status.st_mode)) {
    result.error = S_ISDIR(status.st_mode) ? EISDIR : kNotRegularFile;
    return std::nullopt;
  }
  result.identity = {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
  return file;
}

}  // namespace

ReadResult ReadImageFile(const std::filesystem::path& path, RecorderImage& image,
                         const std::function<void()>& afterOpen) {
  if (path == kStandardStreamName) return ReadImageStream(STDIN_FILENO, image);
  ReadResult result;
  struct stat status {};
  const std::optional<Descriptor> file = OpenRegularFile(path, result, afterOpen, status);
  if (!file) return result;
  const int descriptor = file->get();
  if (!ReadIntoImage(image, result, [descriptor](std::span<std::uint8_t> part) { return ReadPart(descriptor, part); })) {
    return result;
  }
  result.size = static_cast<std::uint64_t>(status.st_size);
  result.form = FormOfSize(result.size);
  return result;
}

ReadResult ReadImageStream(int stream, RecorderImage& image) {
  ReadResult result;
  struct stat status {};
  if (::fstat(stream, &status) == 0) {
    result.identity = {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
  }
  if (!ReadIntoImage(image, result, [stream](std::span<std::uint8_t> part) { return ReadPart(stream, part); })) {
    return result;
  }
  if (result.wholeArchive) result.size += BytesToTheEnd(stream);
  result.form = FormOfSize(result.size);
  return result;
}

ReadResult ReadImageBytes(std::span<const std::uint8_t> bytes, RecorderImage& image) {
  ReadResult result;
  std::size_t taken = 0;
  ReadIntoImage(image, result, [&](std::span<std::uint8_t> part) {
    const std::size_t count = std::min(part.size(), bytes.size() - taken);
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(taken), count, part.begin());
    taken += count;
    return static_cast<ssize_t>(count);
  });
  result.size = bytes.size();
  result.form = FormOfSize(result.size);
  return result;
}

ReadResult ReadImageInPlace(std::size_t size, RecorderImage& image) {
  ReadResult result;
  std::size_t taken = 0;
  ReadIntoImage(image, result, [&](std::span<std::uint8_t> part) {
    const std::size_t count = std::min(part.size(), size - taken);
    taken += count;
    return static_cast<ssize_t>(count);
  });
  result.size = size;
  result.form = FormOfSize(result.size);
  return result;
}

bool ArchiveSumHolds(const ReadResult& read, const RecorderImage& image) {
  return read.wholeArchive && read.imageSum == StoredImageSum(image);
}

std::uint32_t CompleteRawDump(RecorderImage& image, const OperatorRecord& record, std::uint32_t sumBefore) {
  // The part of the record that the image sum covers; the rest lies under the sum itself.
  const auto summed = image.region(layout::kOperatorRecordOffset, layout::kImageSumOffset - layout::kOperatorRecordOffset);
  const auto replaced = static_cast<std::uint32_t>(SumOfBytes(summed));
  std::copy(record.begin(), record.end(), image.region(layout::kOperatorRecordOffset, record.size()).begin());
  const std::uint32_t sum = sumBefore - replaced + static_cast<std::uint32_t>(SumOfBytes(summed));
  StoreImageSum(image, sum);
  return sum;
}

WriteResult SaveArchive(const RecorderImage& image, const std::filesystem::path& target) {
  return WriteWholeFile(target, image.bytes());
}

}  // namespace em5
