// Dates and times as seconds since 01.01.2000 00:00:00, the one scale on
// which frames, reading dates and installation dates are ordered, and the
// one reader of a date typed as dd.mm.yyyy.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace em5 {

inline constexpr std::int64_t kSecondsPerMinute = 60;
inline constexpr std::int64_t kSecondsPerHour = 3600;
inline constexpr std::int64_t kSecondsPerDay = 86400;

// The calendar date of a number of seconds since 01.01.2000.
struct CalendarDate {
  std::int64_t year = 2000;
  unsigned month = 1;
  unsigned day = 1;
};
CalendarDate DateOfSeconds(std::int64_t seconds);
// dd.mm.yyyy of seconds since 01.01.2000.
std::string DateTextOfSeconds(std::int64_t seconds);

// Seconds since 01.01.2000 of midnight on a date (year - 2000, month, day),
// for any month and day: a month or a day out of range counts on into the
// next ones, as a frame's clock bytes are taken.
std::int64_t SecondsOfDate(std::int64_t yearSince2000, std::int64_t month, std::int64_t day);

// Whether the calendar has the date (year, month 1 to 12, day 1 to the
// month's last), and the clock the time of day (hours below 24, minutes and
// seconds below 60): the recorder writes its bytes as they come, 31.02 and
// 25:61:00 among them.
constexpr bool IsLeapYear(std::int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
constexpr bool IsRealDate(std::int64_t year, std::int64_t month, std::int64_t day) {
  constexpr std::uint8_t kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1) return false;
  return day <= kDaysInMonth[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}
constexpr bool IsRealTimeOfDay(std::int64_t hours, std::int64_t minutes, std::int64_t seconds) {
  return hours >= 0 && hours < 24 && minutes >= 0 && minutes < 60 && seconds >= 0 && seconds < 60;
}

// Midnight of a date the calendar has; none for any other (31.02.2023).
std::optional<std::int64_t> SecondsOfRealDate(std::int64_t yearSince2000, std::int64_t month, std::int64_t day);

// Midnight of a date written dd.mm.yyyy, two digits for the day and the
// month and four for the year; none for any other text, a two-digit year or
// a day the calendar does not have (31.02.2017).
std::optional<std::int64_t> ParseDateText(std::string_view text);

}  // namespace em5
