#include "recorder_image.h"

#include <stdexcept>

namespace em5 {

RecorderImage::RecorderImage() : data_(std::make_unique<std::uint8_t[]>(layout::kImageSize)) {}

namespace {
void RequireInside(std::size_t offset, std::size_t length) {
  if (offset > layout::kImageSize || length > layout::kImageSize - offset) {
    throw std::out_of_range("range outside the recorder image");
  }
}
}  // namespace

std::span<const std::uint8_t> RecorderImage::region(std::size_t offset, std::size_t length) const {
  RequireInside(offset, length);
  return bytes().subspan(offset, length);
}

std::span<std::uint8_t> RecorderImage::region(std::size_t offset, std::size_t length) {
  RequireInside(offset, length);
  return bytes().subspan(offset, length);
}

}  // namespace em5
