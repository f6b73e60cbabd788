#include "image_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <random>
#include <system_error>

#include "image/integrity.h"

namespace em5 {

namespace {

// Small enough that each part is still in the processor's cache when it is
// added to the image sum.
constexpr std::size_t kReadPartSize = std::size_t{1} << 20;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool IsRegularFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

// A fresh name beside the target; "x" creates it only if it does not exist.
std::pair<File, std::filesystem::path> CreateTemporaryBeside(const std::filesystem::path& target) {
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 16; ++attempt) {
    std::filesystem::path temporary = target;
    temporary += ".em5-" + std::to_string(random() % 1'000'000'000) + ".tmp";
    if (File file{std::fopen(temporary.c_str(), "wbx")}) return {std::move(file), temporary};
    if (errno != EEXIST) break;
  }
  return {File{}, std::filesystem::path{}};
}

}  // namespace

FileForm FormOfSize(std::uint64_t size) {
  return size == layout::kRawDumpSize ? FileForm::RawDump : FileForm::Archive;
}

ReadResult ReadImageFile(const std::filesystem::path& path, RecorderImage& image) {
  ReadResult result;
  if (!IsRegularFile(path)) return result;
  const File file{std::fopen(path.c_str(), "rb")};
  if (!file) return result;
  std::error_code error;
  result.size = std::filesystem::file_size(path, error);
  if (error) return result;

  auto bytes = image.bytes();
  std::size_t read = 0;
  std::uint64_t sum = 0;
  while (read < bytes.size()) {
    const auto part = bytes.subspan(read, std::min(kReadPartSize, bytes.size() - read));
    const std::size_t got = std::fread(part.data(), 1, part.size(), file.get());
    // The stored sum's own four bytes at the end of an archive are not summed.
    const std::size_t summed = read < layout::kImageSumOffset ? std::min(got, layout::kImageSumOffset - read) : 0;
    sum += SumOfBytes(part.first(summed));
    read += got;
    if (got < part.size()) break;
  }
  if (std::ferror(file.get())) {
    std::fill(bytes.begin(), bytes.end(), std::uint8_t{0});
    result.status = ReadStatus::ReadFailed;
    return result;
  }
  std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(read), bytes.end(), std::uint8_t{0});
  result.status = ReadStatus::Read;
  result.imageSum = static_cast<std::uint32_t>(sum);
  result.form = FormOfSize(result.size);
  return result;
}

void CompleteRawDump(RecorderImage& image, const OperatorRecord& record, std::uint32_t sumBefore) {
  // The part of the record that the image sum covers; the rest lies under the sum itself.
  const auto summed = image.region(layout::kOperatorRecordOffset, layout::kImageSumOffset - layout::kOperatorRecordOffset);
  const auto replaced = static_cast<std::uint32_t>(SumOfBytes(summed));
  std::copy(record.begin(), record.end(), image.region(layout::kOperatorRecordOffset, record.size()).begin());
  StoreImageSum(image, sumBefore - replaced + static_cast<std::uint32_t>(SumOfBytes(summed)));
}

SaveStatus SaveArchive(const RecorderImage& image, const std::filesystem::path& target) {
  std::error_code error;
  if (std::filesystem::exists(target, error) && !IsRegularFile(target)) return SaveStatus::CannotCreate;
  auto [file, temporary] = CreateTemporaryBeside(target);
  if (!file) return SaveStatus::CannotCreate;

  const auto bytes = image.bytes();
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() &&
                       std::fflush(file.get()) == 0;
  const bool closed = std::fclose(file.release()) == 0;
  if (written && closed) {
    std::filesystem::rename(temporary, target, error);
    if (!error) return SaveStatus::Saved;
  }
  std::filesystem::remove(temporary, error);
  return SaveStatus::CannotWrite;
}

}  // namespace em5
