/*
 * Tests overload records: ten-byte records located from image offset 0x801800 with indices 0
 * through 2187, decoded field by field, and validated by the block check.
 */
#include "image/overload.h"

#include <gtest/gtest.h>

#include "samples/record_writer.h"

namespace em5 {
namespace {

TEST(OverloadRecordAt, RecordKLiesAt0x801800Plus10K) {
  RecorderImage image;
  image.bytes()[0x801800] = 0xB0;
  image.bytes()[0x801800 + 10 * 2187 + 9] = 0xB1;
  EXPECT_EQ(OverloadRecordAt(image, 0)[0], 0xB0);
  EXPECT_EQ(OverloadRecordAt(image, 2187)[9], 0xB1);
  EXPECT_THROW(OverloadRecordAt(image, 2188), std::out_of_range);
}

TEST(DecodeOverload, ReadsEveryFieldSignedRadiusAndRatedLoad) {
  // 0xF6, 0xFF read little-endian as the signed value 0xFFF6, which is -10; 0xC4, 0x09 give
  // 0x09C4, which is 2500.
  const std::array<std::uint8_t, 10> bytes = {0xF6, 0xFF, 0xC4, 0x09, 117, 17, 3, 5, 2, 0x42};
  const OverloadRecord record = DecodeOverload(bytes);
  EXPECT_EQ(record.radius, -10);
  EXPECT_EQ(record.ratedLoad, 2500);
  EXPECT_EQ(record.loadPercent, 117);
  EXPECT_EQ(record.year, 17);
  EXPECT_EQ(record.month, 3);
  EXPECT_EQ(record.day, 5);
  EXPECT_EQ(record.modeTable, 2);
  EXPECT_EQ(record.check, 0x42);
}

TEST(OverloadIsValid, BlockCheckOverTenBytes) {
  std::array<std::uint8_t, 10> record{};
  EXPECT_FALSE(OverloadIsValid(record)) << "all zero";
  // Nine zeros and 0xFF add up to 0xFF; one more 1 makes the total wrap to 0x00.
  record[9] = 0xFF;
  EXPECT_TRUE(OverloadIsValid(record));
  record[4] = 1;
  EXPECT_FALSE(OverloadIsValid(record));
}

}  // namespace
}  // namespace em5
