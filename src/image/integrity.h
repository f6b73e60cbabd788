// The two integrity rules: the block check of one record and the image sum
// of the whole image.
#pragma once

#include <cstdint>
#include <span>

#include "recorder_image.h"

namespace em5 {

// A record whose last byte is its check byte is valid when all its bytes,
// the check byte included, add up to 0xFF modulo 256. Inline: the event
// search applies it to every frame of the ring, where the fixed length of a
// frame lets the loop unroll.
inline bool BlockCheck(std::span<const std::uint8_t> record) {
  std::uint8_t s = 1;
  for (std::uint8_t byte : record) s = static_cast<std::uint8_t>(s + byte);
  return s == 0;
}

// The unsigned sum of a run of bytes. The image sum is a pass over 8 MB made
// for every file opened, so on x86-64 it adds 64 or 128 bytes a step.
std::uint64_t SumOfBytes(std::span<const std::uint8_t> bytes);

// The unsigned 32-bit sum of the bytes at 0x000000 to 0x8080D7.
std::uint32_t ComputeImageSum(const RecorderImage& image);
// The sum as stored little-endian at 0x8080D8.
std::uint32_t StoredImageSum(const RecorderImage& image);
bool ImageSumHolds(const RecorderImage& image);
void StoreImageSum(RecorderImage& image);
// Stores a sum added up otherwise, as when a raw dump is completed.
void StoreImageSum(RecorderImage& image, std::uint32_t sum);

}  // namespace em5
