#include "recorder_image.h"

#include <sys/mman.h>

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
// The part of the image that fills whole huge pages (four of them on
// Linux): its last 33 KB would take a fifth, zeroed whole at its first write.
constexpr std::size_t kHugePaged = layout::kImageSize / kAlignment * kAlignment;

// Zero pages aligned to a huge page, the whole ones asked to be backed by
// huge pages where the system allows it: an image then takes a dozen page
// faults instead of about two thousand. The image and how far into the
// mapping it starts.
std::pair<std::uint8_t*, std::size_t> MapZeroPages() {
  void* mapped = mmap(nullptr, kMappingSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  auto* const start = static_cast<std::uint8_t*>(mapped);
  const std::size_t misalignment = reinterpret_cast<std::uintptr_t>(start) % kAlignment;
  const std::size_t head = misalignment == 0 ? 0 : kAlignment - misalignment;
  std::uint8_t* const aligned = start + head;
#ifdef MADV_HUGEPAGE
  // Only a request: where huge pages are off, the image keeps ordinary pages.
  madvise(aligned, kHugePaged, MADV_HUGEPAGE);
#endif
  return {aligned, head};
}

void RequireInside(std::size_t offset, std::size_t length) {
  if (offset > layout::kImageSize || length > layout::kImageSize - offset) {
    throw std::out_of_range("range outside the recorder image");
  }
}

}  // namespace

void RecorderImage::Unmap::operator()(std::uint8_t* data) const { munmap(data - head, kMappingSize); }

RecorderImage::RecorderImage() : RecorderImage(MapZeroPages()) {}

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
