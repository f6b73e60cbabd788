#include "integrity.h"

#include <numeric>

#include "byte_reader.h"

namespace em5 {

bool BlockCheck(std::span<const std::uint8_t> record) {
  std::uint8_t s = 1;
  for (std::uint8_t byte : record) {
    s = static_cast<std::uint8_t>(s + byte);
  }
  return s == 0;
}

std::uint32_t ComputeImageSum(const RecorderImage& image) {
  // 255 * 8,421,592 fits an unsigned 32-bit sum without wrapping.
  const auto summed = image.bytes().first(layout::kImageSumOffset);
  return std::accumulate(summed.begin(), summed.end(), std::uint32_t{0});
}

std::uint32_t StoredImageSum(const RecorderImage& image) {
  return readU32le(image.bytes(), layout::kImageSumOffset);
}

bool ImageSumHolds(const RecorderImage& image) {
  return ComputeImageSum(image) == StoredImageSum(image);
}

void StoreImageSum(RecorderImage& image) {
  writeU32le(image.bytes(), layout::kImageSumOffset, ComputeImageSum(image));
}

}  // namespace em5
