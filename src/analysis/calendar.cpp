/*
 * Converts between calendar dates and seconds since 01.01.2000 on the proleptic Gregorian
 * calendar. The day count starts each year on 1 March, so the leap day falls last. SecondsOfDate
 * takes any month and day and carries them over into later ones. SecondsOfRealDate and
 * ParseDateText first reject dates the calendar lacks. DateOfSeconds inverts the count and feeds
 * DateTextOfSeconds.
 */
#include "calendar.h"


#include "image/time_texts.h"

namespace em5 {

namespace {

// Days from 01.03.0000, where the calendar arithmetic below counts from, to
// 01.01.2000; a 400-year era has 146,097 days.
constexpr std::int64_t kDaysFrom0000To2000 = 730425;

// Days from 01.01.2000 to a date of the proleptic Gregorian calendar, for any
// month and day (months beyond 12 run on into the next years).
std::int64_t DaysSince2000(std::int64_t year, std::int64_t month, std::int64_t day) {
  // Folds months beyond 12 into years: month 13 of 2000 becomes month 1 of 2001. For month 0 the
  // truncating division leaves the year alone and yields month 0, which the next check turns into
  // December of the year before.
  year += (month - 1) / 12;
  month = (month - 1) % 12 + 1;
  if (month <= 0) {
    month += 12;
    --year;
  }
  // Counted from 1 March, so that the leap day ends the year.
  if (month <= 2) --year;
  // Floors the division for negative years, so yearOfEra always stays within 0 to 399.
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // Traced for 01.01.2000: the year shifts to 1999, giving era 4, yearOfEra 399, dayOfYear 306 and
  // dayOfEra 146037, and 4 × 146097 + 146037 − 730425 gives 0.
  return era * 146097 + dayOfEra - kDaysFrom0000To2000;
}

}  // namespace

std::int64_t SecondsOfDate(std::int64_t yearSince2000, std::int64_t month, std::int64_t day) {
  return DaysSince2000(2000 + yearSince2000, month, day) * kSecondsPerDay;
}

std::optional<std::int64_t> SecondsOfRealDate(std::int64_t yearSince2000, std::int64_t month, std::int64_t day) {
  if (!IsRealDate(2000 + yearSince2000, month, day)) return std::nullopt;
  return SecondsOfDate(yearSince2000, month, day);
}

CalendarDate DateOfSeconds(std::int64_t seconds) {
  // Floors the division, so one second before 2000 (-1) falls on day -1, 31.12.1999, rather than
  // day 0.
  std::int64_t days = seconds / kSecondsPerDay - (seconds % kSecondsPerDay < 0 ? 1 : 0);
  days += kDaysFrom0000To2000;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  const auto day = static_cast<unsigned>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  const auto month = static_cast<unsigned>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  // January and February end the count's year, so their calendar year is one more than that year.
  return {.year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0), .month = month, .day = day};
}

std::string DateTextOfSeconds(std::int64_t seconds) {
  const CalendarDate date = DateOfSeconds(seconds);
  return TwoDigitText(static_cast<int>(date.day)) + "." + TwoDigitText(static_cast<int>(date.month)) + "." +
         std::to_string(date.year);
}

std::optional<std::int64_t> ParseDateText(std::string_view text) {
  constexpr std::string_view kForm = "dd.mm.yyyy";
  if (text.size() != kForm.size()) return std::nullopt;
  int day = 0;
  int month = 0;
  int year = 0;
  for (std::size_t i = 0; i < kForm.size(); ++i) {
    const char c = text[i];
    if (kForm[i] == '.') {
      if (c != '.') return std::nullopt;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    int& part = kForm[i] == 'd' ? day : kForm[i] == 'm' ? month : year;
    part = part * 10 + (c - '0');
  }
  return SecondsOfRealDate(year - 2000, month, day);
}

}  // namespace em5
