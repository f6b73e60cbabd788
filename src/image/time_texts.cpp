/*
 * Builds date, time and duration texts. The ISO forms of second and nanosecond counts go through
 * std::chrono's civil calendar, and the others are put together from decimal and two-digit writes.
 * Most texts come as a Write form that writes at a pointer and returns its end, an Append form
 * that makes room with AppendWritten, and a string form built on the Append form. The room each
 * Append form makes must hold the longest text its Write form gives.
 */
#include "time_texts.h"

#include <chrono>

#include "number_text.h"

namespace em5 {

namespace {

using std::chrono::sys_seconds;

constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;

void AppendIsoDate(std::string& out, std::chrono::year_month_day date) {
  AppendDecimal(out, static_cast<int>(date.year()));
  out += '-';
  AppendTwoDigits(out, static_cast<unsigned>(date.month()));
  out += '-';
  AppendTwoDigits(out, static_cast<unsigned>(date.day()));
}

// yyyy-mm-dd, `separator`, hh:mm:ss of a moment.
void AppendIsoDateTime(std::string& out, sys_seconds moment, char separator) {
  // Floor, not truncation: a moment before 1970 falls on the day before, so the time of day stays
  // 0 to 86,399 seconds. For example, -1 s gives 1969-12-31 23:59:59.
  const auto day = std::chrono::floor<std::chrono::days>(moment);
  AppendIsoDate(out, std::chrono::year_month_day(day));
  out += separator;
  const std::chrono::hh_mm_ss time(moment - day);
  AppendTwoDigits(out, static_cast<unsigned>(time.hours().count()));
  out += ':';
  AppendTwoDigits(out, static_cast<unsigned>(time.minutes().count()));
  out += ':';
  AppendTwoDigits(out, static_cast<unsigned>(time.seconds().count()));
}

sys_seconds MomentOf(std::int64_t secondsSince2000) {
  return sys_seconds(std::chrono::seconds(UnixSecondsOf(secondsSince2000)));
}

}  // namespace

// An input of 0 gives 946,684,800, the Unix time of 2000-01-01 00:00.
std::int64_t UnixSecondsOf(std::int64_t secondsSince2000) { return secondsSince2000 + kUnixSecondsAt2000; }

std::string IsoDateOfSeconds(std::int64_t secondsSince2000) {
  std::string text;
  AppendIsoDate(text, std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(MomentOf(secondsSince2000))));
  return text;
}

std::string IsoDateTimeOfSeconds(std::int64_t secondsSince2000, char separator) {
  std::string text;
  AppendIsoDateTime(text, MomentOf(secondsSince2000), separator);
  return text;
}

std::string IsoTimeOfNanoseconds(std::int64_t nanosecondsSince1970) {
  std::int64_t seconds = nanosecondsSince1970 / kNanosecondsPerSecond;
  std::int64_t nanoseconds = nanosecondsSince1970 % kNanosecondsPerSecond;
  // C++ division truncates toward zero, and this turns it into floor division. For example, -1 ns
  // gives second -1 with 999,999,999 ns, written 1969-12-31T23:59:59.999999999Z.
  if (nanoseconds < 0) {
    --seconds;
    nanoseconds += kNanosecondsPerSecond;
  }
  std::string text;
  AppendIsoDateTime(text, sys_seconds(std::chrono::seconds(seconds)), 'T');
  // Adding one second makes a ten-digit number whose leading 1 is then dropped, leaving nine
  // digits with their zeros. For example, 5,000 ns gives 1000005000 and then 000005000.
  const std::string digits = std::to_string(nanoseconds + kNanosecondsPerSecond);
  return text + "." + digits.substr(1) + "Z";
}

char* WriteTwoDigitText(char* to, int value) {
  // Only 0 to 99 comes from the table. Larger values are written whole (123), and negative ones
  // get a 0 in front of their sign (-1 gives 0-1).
  if (value >= 0 && value < 100) return WriteTwoDigits(to, static_cast<unsigned>(value));
  if (value < 10) *to++ = '0';
  return WriteDecimal(to, value);
}

void AppendTwoDigitText(std::string& out, int value) {
  AppendWritten(out, kNumberTextRoom + 1, [&](char* to) { return WriteTwoDigitText(to, value); });
}

char* WriteDateText(char* to, std::uint8_t day, std::uint8_t month, std::uint8_t yearSince2000) {
  to = WriteTwoDigitText(to, day);
  *to++ = '.';
  to = WriteTwoDigitText(to, month);
  *to++ = '.';
  // A year byte gives 2000 to 2255, always four digits, so no padding is needed.
  return WriteDecimal(to, 2000 + yearSince2000);
}

void AppendDateText(std::string& out, std::uint8_t day, std::uint8_t month, std::uint8_t yearSince2000) {
  AppendWritten(out, kDateTimeTextRoom, [&](char* to) { return WriteDateText(to, day, month, yearSince2000); });
}

std::string TwoDigitText(int value) {
  std::string text;
  AppendTwoDigitText(text, value);
  return text;
}

char* WriteDurationText(char* to, std::int64_t seconds) {
  // Each part truncates toward zero. For example, 3,725 gives 1:02:05, and -61 gives hours 0,
  // minutes -1 and seconds -1, written 0:0-1:0-1.
  const std::int64_t hours = seconds / 3600;
  const std::int64_t minutes = seconds / 60 - hours * 60;
  const std::int64_t rest = seconds % 60;
  to = WriteDecimal(to, hours);
  *to++ = ':';
  to = WriteTwoDigitText(to, static_cast<int>(minutes));
  *to++ = ':';
  return WriteTwoDigitText(to, static_cast<int>(rest));
}

void AppendDurationText(std::string& out, std::int64_t seconds) {
  // The hours, then two parts of at most "0-59" each after a colon.
  constexpr std::size_t kRoom = kNumberTextRoom + 2 * 5;
  AppendWritten(out, kRoom, [seconds](char* to) { return WriteDurationText(to, seconds); });
}

std::string DurationText(std::int64_t seconds) {
  std::string text;
  AppendDurationText(text, seconds);
  return text;
}

std::string DateText(std::uint8_t day, std::uint8_t month, std::uint8_t yearSince2000) {
  std::string text;
  AppendDateText(text, day, month, yearSince2000);
  return text;
}

char* WriteIsoDateText(char* to, std::uint8_t day, std::uint8_t month, std::uint8_t yearSince2000) {
  to = WriteDecimal(to, 2000 + yearSince2000);
  *to++ = '-';
  to = WriteTwoDigitText(to, month);
  *to++ = '-';
  return WriteTwoDigitText(to, day);
}

void AppendIsoDateText(std::string& out, std::uint8_t day, std::uint8_t month, std::uint8_t yearSince2000) {
  AppendWritten(out, kDateTimeTextRoom, [&](char* to) { return WriteIsoDateText(to, day, month, yearSince2000); });
}

std::string IsoDateText(std::uint8_t day, std::uint8_t month, std::uint8_t yearSince2000) {
  std::string text;
  AppendIsoDateText(text, day, month, yearSince2000);
  return text;
}

}  // namespace em5
