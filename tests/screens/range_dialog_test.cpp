/*
 * Checks the range dialog's field conversion and the refusal it gives a frame range, with and
 * without a frame limit. It also checks the range filled in from a single frame. Each range comes
 * from the two field texts, converted by ConvertField and cast to unsigned. The range is then
 * judged by RangeRefusal, as pressing "OK" does.
 */
#include "screens/range_dialog.h"

#include <gtest/gtest.h>

namespace em5::range_dialog {
namespace {

struct RangeCase {
  std::string_view first;
  std::string_view last;
  // kTooManyFrames or kWrongRange, compared by value with what RangeRefusal returns.
  std::optional<std::string_view> refusal;  // none: accepted
};

// The two fields as typed, converted and checked as "OK" does. A single
// frame is a range; a range may end at the ring's last frame.
constexpr RangeCase kRangeCases[] = {
    {"0", "1999", std::nullopt},
    {"0", "2000", kTooManyFrames},
    {"0", "262143", kTooManyFrames},
    {"200", "100", kWrongRange},
    {"0", "262144", kWrongRange},
    {"-1", "10", kWrongRange},
    {"5", "-1", kWrongRange},
    {"100", "100", std::nullopt},
    {"260144", "262143", std::nullopt},
    {" +7 ", "8", std::nullopt},
};

// ASSERT inside the loop stops the whole test at the first case whose text fails to convert, so
// later cases are not checked.
TEST(RangeDialog, RangesAcceptedAndRefused) {
  for (const RangeCase& c : kRangeCases) {
    const auto first = ConvertField(c.first);
    const auto last = ConvertField(c.last);
    ASSERT_TRUE(first && last) << c.first << " " << c.last;
    // Both values convert and pass the assert before the cast. A negative value such as -1 becomes
    // a huge unsigned number here, so it reaches RangeRefusal as a range past the ring's end and
    // is refused as kWrongRange.
    const FrameRange range{static_cast<std::uint32_t>(*first), static_cast<std::uint32_t>(*last)};
    EXPECT_EQ(RangeRefusal(range), c.refusal) << c.first << " to " << c.last;
  }
}

TEST(RangeDialog, WithoutALimitAnyRangeOfTheRingIsAccepted) {
  // With no limit, only the ring's bounds count: 0 to 262143 passes, while a last frame of 262144
  // is still refused.
  EXPECT_EQ(RangeRefusal({0, 262143}, std::nullopt), std::nullopt);
  EXPECT_EQ(RangeRefusal({0, 262144}, std::nullopt), kWrongRange);
}

TEST(RangeDialog, OnlyWholeSigned32BitNumbersConvert) {
  // Rejected inputs include an empty or blank field, a fraction, trailing letters, doubled signs,
  // hex, and 2147483648, one past the signed 32-bit maximum.
  for (std::string_view text : {"abc", "", " ", "1.5", "12abc", "+-1", "--1", "2147483648", "0x10"}) {
    EXPECT_EQ(ConvertField(text), std::nullopt) << text;
  }
  EXPECT_EQ(ConvertField("-2147483648"), INT32_MIN);
  EXPECT_EQ(NotAnIntegerMessage("abc"), "«abc» не является целым числом");
}

// Filling from frame 100 gives 2000 frames, 100 to 2099, matching the accepted 0 to 1999 case.
// From 262000 the block is cut at the ring's last frame, 262143.
TEST(RangeDialog, FilledFromAFrameTheLargestBlockStartsThere) {
  EXPECT_EQ(RangeFrom(100).first, 100u);
  EXPECT_EQ(RangeFrom(100).last, 2099u);
  EXPECT_EQ(RangeFrom(262000).last, 262143u);
}

}  // namespace
}  // namespace em5::range_dialog
