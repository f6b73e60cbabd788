/*
 * Votes each write pointer out of three copies read from the image, then turns the voted value
 * into a viewer's first column. A failed vote gives 0 for frames and no value for overloads, which
 * opens the overload viewer on record 0.
 */
#include "pointers.h"

#include <algorithm>

#include "byte_reader.h"

namespace em5 {

namespace {

// Frames the viewer shows before the write index, and after it.
constexpr std::uint32_t kFramesBeforeWriteIndex = 3;
// Six columns, less the three before the write index and the write index's own, leave two after
// it.
constexpr std::uint32_t kFramesAfterWriteIndex = kFramesShown - kFramesBeforeWriteIndex - 1;

// The first of the pairs 1-2, 2-3, 1-3 whose copies are equal.
template <class Copy>
std::optional<Copy> FirstAgreeingCopy(const Copy& c1, const Copy& c2, const Copy& c3) {
  if (c1 == c2) return c1;
  if (c2 == c3) return c2;
  if (c1 == c3) return c1;
  return std::nullopt;
}

}  // namespace

FramePointerCopy ReadFramePointerCopy(const RecorderImage& image, std::size_t copy) {
  const auto bytes = image.region(layout::kFramePointerCopyOffsets.at(copy), layout::kFramePointerCopySize);
  return {readU8(bytes, 0), readU16le(bytes, 1)};
}

std::uint16_t ReadOverloadPointerCopy(const RecorderImage& image, std::size_t copy) {
  return readU16le(image.region(layout::kOverloadPointerCopyOffsets.at(copy), sizeof(std::uint16_t)), 0);
}

std::uint32_t VoteFramePointer(const RecorderImage& image) {
  const auto chosen =
      FirstAgreeingCopy(ReadFramePointerCopy(image, 0), ReadFramePointerCopy(image, 1), ReadFramePointerCopy(image, 2));
  if (!chosen) return 0;
  // Page 3 and slot 5 give 3 * 128 + 5 = 389. A slot of 128 or more reaches into the next page's
  // frames.
  return std::uint32_t{chosen->page} * layout::kFramesPerPage + chosen->slot;
}

std::uint32_t FirstFrameToShow(std::uint32_t frameWriteIndex) {
  const bool fits =
      frameWriteIndex >= kFramesBeforeWriteIndex && frameWriteIndex < layout::kFrameCount - kFramesAfterWriteIndex;
  return fits ? frameWriteIndex - kFramesBeforeWriteIndex : kLastFramePosition;
}

std::optional<std::uint16_t> VoteOverloadPointer(const RecorderImage& image) {
  const std::uint16_t c1 = ReadOverloadPointerCopy(image, 0);
  const std::uint16_t c3 = ReadOverloadPointerCopy(image, 2);
  if (const auto agreed = FirstAgreeingCopy(c1, ReadOverloadPointerCopy(image, 1), c3)) return agreed;
  // Copy 1 one ahead of copy 3 (as plain numbers, without wrapping) also
  // counts as agreement; the recorder's own vote accepts it.
  if (std::uint32_t{c1} == std::uint32_t{c3} + 1) return c1;
  return std::nullopt;
}

std::uint32_t FirstOverloadToShow(std::optional<std::uint16_t> overloadPointer) {
  if (!overloadPointer) return 0;
  if (*overloadPointer < layout::kOverloadListAddress) return kLastOverloadPosition;
  const auto wholeRecords =
      static_cast<std::uint32_t>((*overloadPointer - layout::kOverloadListAddress) / layout::kOverloadRecordSize);
  if (wholeRecords == 0) return 0;
  return std::min(wholeRecords - 1, kLastOverloadPosition);
}

}  // namespace em5
