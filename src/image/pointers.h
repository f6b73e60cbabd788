// The two write pointers, each kept in three copies without a check byte: the
// frame write pointer says where in the frame ring the recorder writes, the
// overload pointer where the overload list ends. One value is voted out of
// the copies, and the viewers open at the positions derived from it.
#pragma once

#include <cstdint>
#include <optional>

#include "layout.h"
#include "recorder_image.h"

namespace em5 {

// One copy of the frame write pointer: the frame within its page of 128
// frames, and the page. The slot is not tested against 128.
struct FramePointerCopy {
  std::uint8_t slot = 0;
  std::uint16_t page = 0;
  friend bool operator==(const FramePointerCopy&, const FramePointerCopy&) = default;
};

// How many records each viewer shows side by side, and the highest position
// of its first column, at which the last records just fit.
inline constexpr std::uint32_t kFramesShown = 6;
inline constexpr std::uint32_t kLastFramePosition = layout::kFrameCount - kFramesShown;  // 262,138
inline constexpr std::uint32_t kOverloadsShown = 7;
inline constexpr std::uint32_t kLastOverloadPosition = layout::kOverloadRecordCount - kOverloadsShown;  // 2,181

FramePointerCopy ReadFramePointerCopy(const RecorderImage& image, std::size_t copy);
std::uint16_t ReadOverloadPointerCopy(const RecorderImage& image, std::size_t copy);

// The frame write index, page * 128 + slot, of the first agreeing pair of
// copies (1 and 2, then 2 and 3, then 1 and 3); 0 when no two copies agree.
std::uint32_t VoteFramePointer(const RecorderImage& image);

// The frame in the viewer's first column after opening: the write index goes
// to the fourth column, three frames before it. An index of 0 to 2, or one so
// high that three frames after it do not fit, shows the last six frames of the
// ring instead; the viewer does not wrap.
std::uint32_t FirstFrameToShow(std::uint32_t frameWriteIndex);

// The overload pointer agreed by two copies (1 and 2, then 2 and 3, then 1 and
// 3), or copy 1 when it is exactly one more than copy 3; none otherwise.
std::optional<std::uint16_t> VoteOverloadPointer(const RecorderImage& image);

// The record in the overload viewer's first column after opening: the last
// whole record before the pointer's address. No majority opens on record 0,
// a pointer below the list start on the last position.
std::uint32_t FirstOverloadToShow(std::optional<std::uint16_t> overloadPointer);

}  // namespace em5
