#include "image/time_texts.h"

#include <gtest/gtest.h>

namespace em5 {
namespace {

TEST(DurationText, HoursMinutesSecondsWithSignedParts) {
  struct Case {
    std::int64_t seconds;
    const char* text;
  };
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
  EXPECT_EQ(DateText(200, 13, 255), "200.13.2255");
}

}  // namespace
}  // namespace em5
