/*
 * Tests the three copies of the frame pointer and the overload pointer kept in the image, and the
 * vote between them. It also checks the first frame or record shown for the voted value. The
 * samples writers fill the copies, so each case sets all three before voting.
 */
#include "image/pointers.h"

#include <gtest/gtest.h>

#include "samples/record_writer.h"

namespace em5 {
namespace {

TEST(PointerCopies, ReadAtTheirImageOffsets) {
  RecorderImage image;
  // Frame copies take three bytes each, from 0x800810: a byte, then a 16-bit little-endian value.
  // The overload copies follow at 0x800819 as 16-bit little-endian values, so 0x1A, 0x18 reads
  // 6170 and 0x10, 0x17 reads 5904.
  const std::uint8_t frameCopies[] = {0x05, 0x0A, 0x00, 0x06, 0x0A, 0x00, 0x7F, 0xFF, 0x07};
  const std::uint8_t overloadCopies[] = {0x1A, 0x18, 0x10, 0x17, 0xFF, 0xFF};
  std::copy(std::begin(frameCopies), std::end(frameCopies), image.bytes().begin() + 0x800810);
  std::copy(std::begin(overloadCopies), std::end(overloadCopies), image.bytes().begin() + 0x800819);
  EXPECT_EQ(ReadFramePointerCopy(image, 0), (FramePointerCopy{5, 10}));
  EXPECT_EQ(ReadFramePointerCopy(image, 1), (FramePointerCopy{6, 10}));
  EXPECT_EQ(ReadFramePointerCopy(image, 2), (FramePointerCopy{0x7F, 0x07FF}));
  EXPECT_EQ(ReadOverloadPointerCopy(image, 0), 6170);
  EXPECT_EQ(ReadOverloadPointerCopy(image, 1), 5904);
  EXPECT_EQ(ReadOverloadPointerCopy(image, 2), 65535);
}

TEST(VoteFramePointer, FirstAgreeingPairGivesPageTimes128PlusSlot) {
  struct Case {
    FramePointerCopy c1, c2, c3;
    std::uint32_t index, firstFrame;
  };
  // The index is the second value times 128 plus the first: 10 × 128 + 5 = 1285, and 2047 × 128 +
  // 125 = 262,141. The first frame shown is three less. The first pair of copies that agrees
  // decides; with no agreeing pair the index is 0.
  const Case cases[] = {
      {{5, 10}, {5, 10}, {0, 0}, 1285, 1282},
      {{5, 10}, {6, 10}, {6, 10}, 1286, 1283},
      {{5, 10}, {0, 0}, {5, 10}, 1285, 1282},
      {{5, 10}, {5, 11}, {6, 10}, 0, 262'138},  // no two agree
      {{125, 2047}, {125, 2047}, {0, 0}, 262'141, 262'138},
      {{255, 65535}, {255, 65535}, {255, 65535}, 8'388'735, 262'138},  // beyond the ring, slot not tested
  };
  RecorderImage image;
  for (const Case& c : cases) {
    samples::WriteFramePointerCopy(image, 0, c.c1);
    samples::WriteFramePointerCopy(image, 1, c.c2);
    samples::WriteFramePointerCopy(image, 2, c.c3);
    EXPECT_EQ(VoteFramePointer(image), c.index);
    EXPECT_EQ(FirstFrameToShow(VoteFramePointer(image)), c.firstFrame);
  }
}

TEST(FirstFrameToShow, WriteIndexInFourthColumnElseLastSixFrames) {
  // An index from 3 through 262,141 gives index − 3; an index below 3 or above 262,141 gives
  // 262,138.
  const std::pair<std::uint32_t, std::uint32_t> cases[] = {
      {0, 262'138},       {1, 262'138},       {2, 262'138},       {3, 0},
      {1285, 1282},       {262'140, 262'137}, {262'141, 262'138}, {262'142, 262'138},
      {262'143, 262'138}, {262'144, 262'138},
  };
  for (const auto& [index, first] : cases) EXPECT_EQ(FirstFrameToShow(index), first) << index;
}

TEST(VoteOverloadPointer, FirstAgreeingPairOrNoMajority) {
  struct Case {
    std::uint16_t c1, c2, c3;
    std::optional<std::uint16_t> pointer;
    std::uint32_t firstRecord;
  };
  // Copy 1 standing exactly one above copy 3 also wins; 65535 and 0 do not count as neighbours.
  const Case cases[] = {
      {6154, 6154, 0, 6154, 0},
      {0, 6164, 6164, 6164, 1},
      {6164, 6000, 6164, 6164, 1},  // copies 1 and 3 agree
      {6164, 6000, 6163, 6164, 1},  // copy 1 one ahead of copy 3
      {0, 6000, 65535, std::nullopt, 0},  // no wrapping from 65535 to 0
      {6164, 6000, 6165, std::nullopt, 0},
      {0, 65535, 1, std::nullopt, 0},
      {6143, 6143, 0, 6143, 2181},
  };
  RecorderImage image;
  for (const Case& c : cases) {
    samples::WriteOverloadPointerCopy(image, 0, c.c1);
    samples::WriteOverloadPointerCopy(image, 1, c.c2);
    samples::WriteOverloadPointerCopy(image, 2, c.c3);
    EXPECT_EQ(VoteOverloadPointer(image), c.pointer) << c.c1 << " " << c.c2 << " " << c.c3;
    EXPECT_EQ(FirstOverloadToShow(VoteOverloadPointer(image)), c.firstRecord) << c.c1 << " " << c.c2 << " " << c.c3;
  }
}

TEST(FirstOverloadToShow, LastWholeRecordBeforePointerLimitedToLastPosition) {
  // From 6144 up the first record is (pointer − 6144) / 10 − 1, kept between 0 and 2181: 6174
  // gives 3 − 1 = 2, and 6153 gives 0. A pointer below 6144, including 0, gives 2181.
  const std::pair<std::optional<std::uint16_t>, std::uint32_t> cases[] = {
      {std::nullopt, 0},
      {0, 2181},
      {6143, 2181},
      {6144, 0},
      {6153, 0},
      {6154, 0},
      {6164, 1},
      {6173, 1},
      {6174, 2},
      {6144 + 10 * 2182, 2181},
      {6144 + 10 * 5000, 2181},
      {65535, 2181},
  };
  for (const auto& [pointer, first] : cases) EXPECT_EQ(FirstOverloadToShow(pointer), first) << pointer.value_or(0);
}

}  // namespace
}  // namespace em5
