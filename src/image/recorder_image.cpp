#include "recorder_image.h"

#include <sys/mman.h>

#include <new>
#include <stdexcept>

namespace em5 {

namespace {

// The size of a transparent huge page on x86-64 and most other systems.
constexpr std::size_t kHugePageSize = std::size_t{2} << 20;
// The image rounded up to whole huge pages (five of them).
constexpr std::size_t kMappedSize = (layout::kImageSize + kHugePageSize - 1) / kHugePageSize * kHugePageSize;

// Zero pages aligned to a huge page, asked to be backed by huge pages where
// the system allows it: an image then takes five page faults instead of
// about two thousand. The alignment is cut out of a mapping one huge page
// longer than needed.
std::uint8_t* MapZeroPages() {
  const std::size_t length = kMappedSize + kHugePageSize;
  void* mapped = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  auto* const start = static_cast<std::uint8_t*>(mapped);
  const std::size_t misalignment = reinterpret_cast<std::uintptr_t>(start) % kHugePageSize;
  const std::size_t head = misalignment == 0 ? 0 : kHugePageSize - misalignment;
  std::uint8_t* const aligned = start + head;
  if (head != 0) munmap(start, head);
  munmap(aligned + kMappedSize, length - head - kMappedSize);
#ifdef MADV_HUGEPAGE
  // Only a request: where huge pages are off, the image keeps ordinary pages.
  madvise(aligned, kMappedSize, MADV_HUGEPAGE);
#endif
  return aligned;
}

void RequireInside(std::size_t offset, std::size_t length) {
  if (offset > layout::kImageSize || length > layout::kImageSize - offset) {
    throw std::out_of_range("range outside the recorder image");
  }
}

}  // namespace

void RecorderImage::Unmap::operator()(std::uint8_t* data) const { munmap(data, kMappedSize); }

RecorderImage::RecorderImage() : data_(MapZeroPages()) {}

std::span<const std::uint8_t> RecorderImage::region(std::size_t offset, std::size_t length) const {
  RequireInside(offset, length);
  return bytes().subspan(offset, length);
}

std::span<std::uint8_t> RecorderImage::region(std::size_t offset, std::size_t length) {
  RequireInside(offset, length);
  return bytes().subspan(offset, length);
}

}  // namespace em5
