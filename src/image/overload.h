// The overload list: 10-byte records from image offset 0x801800, each with
// its own check byte. The list has no count of its own; the overload pointer
// marks its end, and the viewer reaches records 0 to 2,187 whatever it says.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "layout.h"
#include "recorder_image.h"

namespace em5 {

using OverloadBytes = std::span<const std::uint8_t, layout::kOverloadRecordSize>;

// Offsets of the fields inside an overload record.
namespace overload_field {
inline constexpr std::size_t kRadius = 0;
inline constexpr std::size_t kRatedLoad = 2;
inline constexpr std::size_t kLoadPercent = 4;
inline constexpr std::size_t kYear = 5;
inline constexpr std::size_t kMonth = 6;
inline constexpr std::size_t kDay = 7;
inline constexpr std::size_t kModeTable = 8;
inline constexpr std::size_t kCheck = 9;
}  // namespace overload_field

struct OverloadRecord {
  std::int16_t radius = 0;     // 0.01 m
  std::int16_t ratedLoad = 0;  // rated load at that radius, 0.01 t
  std::uint8_t loadPercent = 0;
  std::uint8_t year = 0;  // year - 2000
  std::uint8_t month = 0;
  std::uint8_t day = 0;
  std::uint8_t modeTable = 0;
  std::uint8_t check = 0;
};

// The 10 bytes of record k (0 to 2,187), inside the image buffer.
OverloadBytes OverloadRecordAt(const RecorderImage& image, std::uint32_t k);

// The block check over all 10 bytes, the check byte included.
bool OverloadIsValid(OverloadBytes record);

OverloadRecord DecodeOverload(OverloadBytes record);

}  // namespace em5
