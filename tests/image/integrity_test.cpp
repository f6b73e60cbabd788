/*
 * Checks two integrity rules on recorder data. A record is valid when its bytes add up to 0xFF
 * modulo 256. An image holds when the sum computed over it equals the little-endian sum stored at
 * layout::kImageSumOffset. A default RecorderImage sums to zero, and each sum test sets bytes,
 * then stores or computes the sum, then changes bytes to see the rule break.
 */
#include "image/integrity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace em5 {
namespace {

TEST(BlockCheck, ValidWhenBytesAddUpTo0xFF) {
  struct Case {
    std::vector<std::uint8_t> record;
    bool valid;
  };
  const Case cases[] = {
      {{0x00, 0x00, 0x00, 0x00, 0xFF}, true},
      {{0x00, 0x00, 0x00, 0x00, 0x00}, false},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, false},  // adds up to 0xFB
      {std::vector<std::uint8_t>(32, 0xFF), false},  // adds up to 0xE0
      {std::vector<std::uint8_t>(32, 0x00), false},
      {{0x10, 0x20, 0xCF}, true},
      {{0x80, 0x80, 0xFF}, true},  // wraps modulo 256
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BlockCheck(c.record), c.valid) << "record of " << c.record.size() << " bytes";
  }
}

TEST(ImageSum, AllZeroImageHolds) {
  RecorderImage image;
  EXPECT_EQ(ComputeImageSum(image), 0u);
  EXPECT_TRUE(ImageSumHolds(image));
}

TEST(ImageSum, AllFFImageFailsWithSumBeyondSignedRange) {
  RecorderImage image;
  std::fill(image.bytes().begin(), image.bytes().end(), 0xFF);
  // Every byte 0xFF gives a sum above 0x7FFFFFFF, so it has to come out unsigned; the stored sum
  // reads 0xFFFFFFFF because its own bytes are 0xFF as well.
  EXPECT_EQ(ComputeImageSum(image), 0x80005728u);
  EXPECT_EQ(StoredImageSum(image), 0xFFFFFFFFu);
  EXPECT_FALSE(ImageSumHolds(image));
}

TEST(ImageSum, StoredSumIsLittleEndianAndCoversOperatorRecord) {
  RecorderImage image;
  image.bytes()[0] = 0x34;
  image.bytes()[1] = 0x12;
  image.bytes()[layout::kOperatorRecordOffset] = 0x01;
  StoreImageSum(image);
  // 0x34 + 0x12 + 0x01 = 0x47, written low byte first; the check still holds after storing, so the
  // stored sum's own bytes are not counted.
  EXPECT_EQ(image.bytes()[layout::kImageSumOffset], 0x47);
  EXPECT_EQ(image.bytes()[layout::kImageSumOffset + 1], 0x00);
  EXPECT_TRUE(ImageSumHolds(image));

  for (std::size_t offset : {std::size_t{0}, layout::kOperatorRecordOffset + 5, layout::kImageSumOffset - 1}) {
    image.bytes()[offset] ^= 0x01;
    EXPECT_FALSE(ImageSumHolds(image)) << "byte changed at " << offset;
    image.bytes()[offset] ^= 0x01;
  }
  // A plain byte sum ignores order: moving 0x34 into a zero byte's place and the zero into its
  // place keeps the total.
  std::swap(image.bytes()[0], image.bytes()[0x400000]);
  EXPECT_TRUE(ImageSumHolds(image)) << "exchanging two bytes keeps the sum";
}

}  // namespace
}  // namespace em5
