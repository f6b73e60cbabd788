#include "recorder_image.h"

#include <sys/mman.h>

#include <algorithm>
#include <new>
#include <stdexcept>

namespace em5 {

namespace {

#ifdef __linux__
// Linux backs a mapping aligned to a huge page (2 MB on x86-64 and most
// other systems) with transparent huge pages where they are allowed.
constexpr std::size_t kAlignment = std::size_t{2} << 20;
#else
// Elsewhere (emscripten's memory among them) no page is larger than another.
constexpr std::size_t kAlignment = 1;
#endif
// The image rounded up to whole huge pages (five of them on Linux).
constexpr std::size_t kMappedSize = (layout::kImageSize + kAlignment - 1) / kAlignment * kAlignment;
// A mapping long enough to hold an aligned image, unmapped whole when the
// image goes: not every system's munmap takes back part of a mapping
// (emscripten's does not, and would keep all of it), and the pages before
// and after the image are never touched, so they take no memory where pages
// are mapped on first use.
constexpr std::size_t kMappingSize = kMappedSize + kAlignment - 1;

// Zero pages aligned to a huge page. The image and how far into the mapping it starts.
std::pair<std::uint8_t*, std::size_t> MapAlignedZeroPages() {
  void* mapped = mmap(nullptr, kMappingSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  auto* const start = static_cast<std::uint8_t*>(mapped);
  const std::size_t misalignment = reinterpret_cast<std::uintptr_t>(start) % kAlignment;
  const std::size_t head = misalignment == 0 ? 0 : kAlignment - misalignment;
  return {start + head, head};
}

// Zero pages asked to be backed by huge pages where the system allows it: an
// image then takes five page faults instead of about two thousand.
std::pair<std::uint8_t*, std::size_t> MapZeroPages() {
  const auto mapped = MapAlignedZeroPages();
#ifdef MADV_HUGEPAGE
  // Only a request: where huge pages are off, the image keeps ordinary pages.
  madvise(mapped.first, kMappedSize, MADV_HUGEPAGE);
#endif
  return mapped;
}

void RequireInside(std::size_t offset, std::size_t length) {
  if (offset > layout::kImageSize || length > layout::kImageSize - offset) {
    throw std::out_of_range("range outside the recorder image");
  }
}

}  // namespace

void RecorderImage::Unmap::operator()(std::uint8_t* data) const { munmap(data - head, kMappingSize); }

RecorderImage::RecorderImage() : RecorderImage(MapZeroPages()) {}

std::optional<RecorderImage> RecorderImage::MapFile(int descriptor, std::size_t length) {
  // Zero pages first, so that whatever the file does not cover stays zero and
  // the whole mapping goes as one; the file's pages then take the place of
  // the first of them.
  RecorderImage image(MapAlignedZeroPages());
  const std::size_t covered = std::min(length, layout::kImageSize);
  if (covered == 0) return image;
  void* const file = mmap(image.data_.get(), covered, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_FIXED, descriptor, 0);
  if (file == MAP_FAILED) return std::nullopt;
  return image;
}

RecorderImage::RecorderImage(std::pair<std::uint8_t*, std::size_t> mapped)
    : data_(mapped.first, Unmap{.head = mapped.second}) {}

std::span<const std::uint8_t> RecorderImage::region(std::size_t offset, std::size_t length) const {
  RequireInside(offset, length);
  return bytes().subspan(offset, length);
}

std::span<std::uint8_t> RecorderImage::region(std::size_t offset, std::size_t length) {
  RequireInside(offset, length);
  return bytes().subspan(offset, length);
}

}  // namespace em5
