/*
 * Tests duration and date texts, whose parts follow the two-digit rule: any value below 10,
 * negatives included, gets a "0" in front. Results are compared with a reference over every byte
 * or a wide integer range, and the mismatches are counted.
 */
#include "image/time_texts.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "image/gcc_false_positives.h"

namespace em5 {
namespace {

TEST(DurationText, HoursMinutesSecondsWithSignedParts) {
  struct Case {
    std::int64_t seconds;
    const char* text;
  };
  // 3725 s is 1 h 2 min 5 s. -61 s gives -1 min and -1 s, each below 10, so each is written "0-1".
  // 4,294,967,295 s is 1,193,046 h with 1,695 s left, which is 28 min 15 s.
  const Case cases[] = {
      {0, "0:00:00"},     {59, "0:00:59"},       {60, "0:01:00"},     {3599, "0:59:59"},
      {3600, "1:00:00"},  {3725, "1:02:05"},     {360000, "100:00:00"}, {-1, "0:00:0-1"},
      {-61, "0:0-1:0-1"}, {-3600, "-1:00:00"},   {-3661, "-1:0-1:0-1"},
      {4294967295, "1193046:28:15"},  // an unsigned operating time beyond 2^31 seconds
  };
  for (const Case& c : cases) EXPECT_EQ(DurationText(c.seconds), c.text) << c.seconds;
}

TEST(DateText, TwoDigitDayAndMonthFullYear) {
  EXPECT_EQ(DateText(5, 3, 17), "05.03.2017");
  EXPECT_EQ(DateText(3, 11, 9), "03.11.2009");
  // Parts out of range pass unchecked: day 200 stays as it is, and year 255 becomes 2255.
  EXPECT_EQ(DateText(200, 13, 255), "200.13.2255");
}

// The rule as first written: the decimal number, a "0" in front below 10.
std::string ReferenceTwoDigitText(int value) {
  std::string text = std::to_string(value);
  // Negative values are below 10 too, so -5 becomes "0-5"; values from 10 up, and any with more
  // digits, stay as they are.
  if (value < 10) text.insert(text.begin(), '0');
  return text;
}

TEST(TwoDigitText, AsTheDecimalNumberWithAZeroInFrontBelowTenForEveryValueItIsGiven) {
  std::size_t differing = 0;
  for (int value = -4000; value <= 4000; ++value) differing += TwoDigitText(value) != ReferenceTwoDigitText(value);
  EXPECT_EQ(differing, 0u);
}

EM5_BEGIN_GCC_RESTRICT_FALSE_POSITIVE
TEST(AppendDateText, EveryByteOfEachPartAsDateTextGivesIt) {
  std::size_t differing = 0;
  std::string text;
  for (int byte = 0; byte < 256; ++byte) {
    const auto b = static_cast<std::uint8_t>(byte);
    // Each byte fills all three parts, then the day alone with month 7 and year 30; the text
    // restarts at "x" to show that appending keeps what came before.
    for (const auto [day, month, year] : {std::array{b, b, b}, std::array<std::uint8_t, 3>{b, 7, 30}}) {
      text = "x";
      AppendDateText(text, day, month, year);
      const std::string expected = "x" + ReferenceTwoDigitText(day) + "." + ReferenceTwoDigitText(month) + "." +
                                   std::to_string(2000 + year);
      differing += text != expected;
    }
  }
  EXPECT_EQ(differing, 0u);
}
EM5_END_GCC_RESTRICT_FALSE_POSITIVE

}  // namespace
}  // namespace em5
