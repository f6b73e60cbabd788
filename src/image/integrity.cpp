#include "integrity.h"

#include <numeric>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "byte_reader.h"

namespace em5 {

namespace {

// The unsigned sum of a run of bytes. The image sum is a single pass over
// 8 MB made for every file opened, so where the processor has SSE2 it adds
// 64 bytes a step with PSADBW into 64-bit lanes that cannot overflow.
std::uint64_t SumBytes(std::span<const std::uint8_t> bytes) {
  std::size_t at = 0;
  std::uint64_t sum = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  __m128i lanes[4] = {zero, zero, zero, zero};
  const auto load = [&](std::size_t offset) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + offset));
  };
  for (; at + 64 <= bytes.size(); at += 64) {
    for (int i = 0; i < 4; ++i) lanes[i] = _mm_add_epi64(lanes[i], _mm_sad_epu8(load(at + 16 * i), zero));
  }
  const __m128i total = _mm_add_epi64(_mm_add_epi64(lanes[0], lanes[1]), _mm_add_epi64(lanes[2], lanes[3]));
  sum = static_cast<std::uint64_t>(_mm_cvtsi128_si64(total)) +
        static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(total, total)));
#endif
  return std::accumulate(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end(), sum);
}

}  // namespace

bool BlockCheck(std::span<const std::uint8_t> record) {
  std::uint8_t s = 1;
  for (std::uint8_t byte : record) {
    s = static_cast<std::uint8_t>(s + byte);
  }
  return s == 0;
}

std::uint32_t ComputeImageSum(const RecorderImage& image) {
  // 255 * 8,421,592 fits an unsigned 32-bit sum without wrapping.
  return static_cast<std::uint32_t>(SumBytes(image.bytes().first(layout::kImageSumOffset)));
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
