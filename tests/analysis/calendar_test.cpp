/*
 * Tests the conversions between calendar dates and seconds counted from 01.01.2000, and the parser
 * that accepts only dd.mm.yyyy text naming a real day.
 */
#include "analysis/calendar.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace em5 {
namespace {

TEST(DateOfSeconds, GivesBackTheCalendarDate) {
  struct Case {
    std::int64_t yearSince2000, month, day;
  };
  // The cases take in the leap day of 2000, the year 1999 as -1, 01.03.2100 after a February with
  // no leap day, and the year 2255.
  const Case cases[] = {{0, 1, 1}, {0, 2, 29}, {17, 3, 5}, {99, 12, 31}, {100, 3, 1}, {-1, 12, 31}, {255, 12, 31}};
  for (const Case& c : cases) {
    // 86399 is a day's last second, so the date must not roll over to the next day.
    for (const std::int64_t timeOfDay : {std::int64_t{0}, std::int64_t{86399}}) {
      const CalendarDate date = DateOfSeconds(SecondsOfDate(c.yearSince2000, c.month, c.day) + timeOfDay);
      EXPECT_EQ(date.year, 2000 + c.yearSince2000);
      EXPECT_EQ(date.month, c.month);
      EXPECT_EQ(date.day, c.day);
    }
  }
}

// Seconds since 01.01.2000 from Python's datetime:
// (datetime(2017, 3, 5) - datetime(2000, 1, 1)).total_seconds() and so on.
TEST(ParseDateText, TakesOnlyTwoDigitDayAndMonthAFourDigitYearAndADayTheCalendarHas) {
  struct Case {
    std::string_view text;
    std::optional<std::int64_t> seconds;
  };
  // 01.01.2000 is second 0, and the day before it is one day of seconds earlier, -86400.
  const Case cases[] = {
      {"05.03.2017", 541987200},
      {"29.02.2016", 510019200},
      {"28.02.2017", 541555200},
      {"01.01.2000", 0},
      {"31.12.1999", -86400},
      {"31.12.9999", 252455529600},
      {"05.03.17", std::nullopt},  // a two-digit year is not the year 17
      {"05.03.0017x", std::nullopt},
      {"31.02.2017", std::nullopt},  // not 03.03.2017
      {"29.02.2017", std::nullopt},
      {"31.04.2017", std::nullopt},
      {"00.03.2017", std::nullopt},
      {"32.01.2017", std::nullopt},
      {"05.00.2017", std::nullopt},
      {"05.13.2017", std::nullopt},
      {"5.3.2017", std::nullopt},
      {"5.03.2017 ", std::nullopt},
      {"05.03.2017 ", std::nullopt},
      {" 05.03.2017", std::nullopt},
      {"-5.03.2017", std::nullopt},
      {"+5.03.2017", std::nullopt},
      {"05/03/2017", std::nullopt},
      {"2017-03-05", std::nullopt},
      {"", std::nullopt},
  };
  // The text is streamed with each check, so a failing case names itself.
  for (const Case& c : cases) EXPECT_EQ(ParseDateText(c.text), c.seconds) << c.text;
}

}  // namespace
}  // namespace em5
