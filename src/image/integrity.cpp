/*
 * Adds up bytes for the image sum, which is the 32-bit total of every byte before the stored sum
 * at kImageSumOffset. On x86-64, SumOfBytes hands the run to an AVX2 or SSE2 kernel, chosen once
 * per process. The kernel advances the shared position over whole steps, and std::accumulate adds
 * whatever bytes remain. ImageSumHolds compares the computed total with the stored one, and
 * StoreImageSum writes a total back in little-endian order.
 */
#include "integrity.h"

#include <numeric>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "byte_reader.h"

namespace em5 {

namespace {

#if defined(__x86_64__)
// 128 bytes a step with VPSADBW into 64-bit lanes, for processors with AVX2.
__attribute__((target("avx2"))) std::uint64_t SumBytesAvx2(std::span<const std::uint8_t> bytes, std::size_t& at) {
  const __m256i zero = _mm256_setzero_si256();
  __m256i lanes[4] = {zero, zero, zero, zero};
  // Stops once fewer than 128 bytes remain and leaves at on the first byte not added. For the
  // 8,421,592 summed bytes, that is 65,793 steps with 88 bytes left for the caller.
  for (; at + 128 <= bytes.size(); at += 128) {
    for (std::size_t i = 0; i < 4; ++i) {
      const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes.data() + at + 32 * i));
      // Summing absolute differences against zero adds each 8-byte group into a 64-bit lane, at
      // most 8 * 255 = 2,040 per lane per step; the four separate accumulators let the additions
      // overlap.
      lanes[i] = _mm256_add_epi64(lanes[i], _mm256_sad_epu8(block, zero));
    }
  }
  const __m256i total = _mm256_add_epi64(_mm256_add_epi64(lanes[0], lanes[1]), _mm256_add_epi64(lanes[2], lanes[3]));
  std::uint64_t parts[4];
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(parts), total);
  return parts[0] + parts[1] + parts[2] + parts[3];
}

// 64 bytes a step with PSADBW, which every x86-64 processor has.
std::uint64_t SumBytesSse2(std::span<const std::uint8_t> bytes, std::size_t& at) {
  const __m128i zero = _mm_setzero_si128();
  __m128i lanes[4] = {zero, zero, zero, zero};
  // The same loop in 64-byte steps; for the 8,421,592 summed bytes, that is 131,587 steps with 24
  // bytes left over.
  for (; at + 64 <= bytes.size(); at += 64) {
    for (std::size_t i = 0; i < 4; ++i) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + at + 16 * i));
      lanes[i] = _mm_add_epi64(lanes[i], _mm_sad_epu8(block, zero));
    }
  }
  const __m128i total = _mm_add_epi64(_mm_add_epi64(lanes[0], lanes[1]), _mm_add_epi64(lanes[2], lanes[3]));
  // Moves the high 64-bit lane down so that both halves can be read as scalars and added.
  return static_cast<std::uint64_t>(_mm_cvtsi128_si64(total)) +
         static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(total, total)));
}
#endif

}  // namespace

std::uint64_t SumOfBytes(std::span<const std::uint8_t> bytes) {
  std::size_t at = 0;
  std::uint64_t sum = 0;
#if defined(__x86_64__)
  // As a function-local static, this is evaluated once on the first call and reused afterwards.
  static const bool hasAvx2 = __builtin_cpu_supports("avx2");
  sum = hasAvx2 ? SumBytesAvx2(bytes, at) : SumBytesSse2(bytes, at);
#endif
  // The starting value is 64-bit, so the tail is added in 64 bits as well; where no kernel runs,
  // at stays 0 and this line sums the whole run.
  return std::accumulate(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end(), sum);
}

std::uint32_t ComputeImageSum(const RecorderImage& image) {
  // 255 * 8,421,592 fits an unsigned 32-bit sum without wrapping.
  return static_cast<std::uint32_t>(SumOfBytes(image.bytes().first(layout::kImageSumOffset)));
}

std::uint32_t StoredImageSum(const RecorderImage& image) {
  return readU32le(image.bytes(), layout::kImageSumOffset);
}

bool ImageSumHolds(const RecorderImage& image) {
  return ComputeImageSum(image) == StoredImageSum(image);
}

// Because the sum's own bytes are excluded, writing it leaves a later ComputeImageSum unchanged
// and ImageSumHolds true.
void StoreImageSum(RecorderImage& image) { StoreImageSum(image, ComputeImageSum(image)); }

void StoreImageSum(RecorderImage& image, std::uint32_t sum) { writeU32le(image.bytes(), layout::kImageSumOffset, sum); }

}  // namespace em5
