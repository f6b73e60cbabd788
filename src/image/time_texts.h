// Duration and date texts shared by the summary, the viewers and the reports.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace em5 {

// Seconds as H:MM:SS with truncating division: hours without leading zeros,
// a "0" in front of every minutes or seconds part below 10, negative ones
// included (-1 gives 0:00:0-1). Operating times are unsigned 32-bit counts
// and are passed whole, so a time beyond 2^31 seconds shows its true length.
std::string DurationText(std::int64_t seconds);

// dd.mm.yyyy from the day, month and year - 2000 bytes; day and month get a
// "0" in front below 10 and are otherwise written as they are.
std::string DateText(std::uint8_t day, std::uint8_t month, std::uint8_t yearSince2000);

// A byte in decimal with a "0" in front below 10 (05, 17, 123).
std::string TwoDigitText(int value);

// yyyy-mm-dd, the form every spreadsheet reads as a date whatever its
// regional settings.
std::string IsoDateText(std::uint8_t day, std::uint8_t month, std::uint8_t yearSince2000);

// The recorder's clock counts seconds from 01.01.2000 00:00, without a zone:
// yyyy-mm-dd of such a count, and yyyy-mm-dd, `separator`, hh:mm:ss.
std::string IsoDateOfSeconds(std::int64_t secondsSince2000);
std::string IsoDateTimeOfSeconds(std::int64_t secondsSince2000, char separator);
// 01.01.2000 00:00, where the recorder's seconds start, as Unix time.
inline constexpr std::int64_t kUnixSecondsAt2000 = 946'684'800;
// Seconds from 01.01.2000 as seconds from 01.01.1970 (Unix time).
std::int64_t UnixSecondsOf(std::int64_t secondsSince2000);
// A file's time in nanoseconds since 01.01.1970 UTC as
// yyyy-mm-ddThh:mm:ss.nnnnnnnnnZ.
std::string IsoTimeOfNanoseconds(std::int64_t nanosecondsSince1970);

// The same texts appended to a listing's buffer, and written at `to` with
// their end returned (text_room.h tells why).
void AppendDateText(std::string& out, std::uint8_t day, std::uint8_t month, std::uint8_t yearSince2000);
void AppendIsoDateText(std::string& out, std::uint8_t day, std::uint8_t month, std::uint8_t yearSince2000);
void AppendTwoDigitText(std::string& out, int value);
void AppendDurationText(std::string& out, std::int64_t seconds);
char* WriteDurationText(char* to, std::int64_t seconds);
char* WriteDateText(char* to, std::uint8_t day, std::uint8_t month, std::uint8_t yearSince2000);
char* WriteIsoDateText(char* to, std::uint8_t day, std::uint8_t month, std::uint8_t yearSince2000);
char* WriteTwoDigitText(char* to, int value);

// Room for the longest date and time of a frame's bytes, each part of the
// time and of the day and month up to three digits: yyyy-mm-dd hh:mm:ss, or
// as long.
inline constexpr std::size_t kDateTimeTextRoom = 24;

}  // namespace em5
