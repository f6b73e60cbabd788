/*
 * Turns clocks and cells into the text people read. ClockOfSeconds splits a count of seconds since
 * 2000 into a calendar date and a time of day. WriteClockText writes a clock's parts as they
 * stand, day first; RawDateText wraps that in a string, and PeopleText uses it for every Date and
 * DateTime cell. PeopleText picks a cell's text by its column's kind, and BitHeading names the
 * column that one bit of a Bits column gets.
 */
#include "screens/listing.h"

#include "analysis/calendar.h"
#include "image/frame_texts.h"
#include "image/number_text.h"
#include "image/time_texts.h"

namespace em5::listing {

namespace {

// A part of a clock as two digits at least, as the recorder's digits are
// shown: 5 as 05, 123 as 123.
char* WritePart(char* to, int part) { return WriteTwoDigitText(to, part); }

// Writes hh:mm:ss, each part two digits at least, and returns the position just past the last
// digit of the seconds.
char* WriteTimeOfDay(char* to, const Clock& clock) {
  to = WritePart(to, clock.hour);
  *to++ = ':';
  to = WritePart(to, clock.minute);
  *to++ = ':';
  return WritePart(to, clock.second);
}

}  // namespace

Clock ClockOfSeconds(std::int64_t secondsSince2000) {
  const CalendarDate date = DateOfSeconds(secondsSince2000);
  // The remainder keeps the sign of the seconds, so a moment before 2000 gives a negative one: -1
  // gives -1, and adding a day makes it the last second of the day before.
  std::int64_t inDay = secondsSince2000 % kSecondsPerDay;
  if (inDay < 0) inDay += kSecondsPerDay;
  return {static_cast<std::int32_t>(date.year),
          static_cast<std::uint8_t>(date.month),
          static_cast<std::uint8_t>(date.day),
          static_cast<std::uint8_t>(inDay / kSecondsPerHour),
          static_cast<std::uint8_t>(inDay % kSecondsPerHour / kSecondsPerMinute),
          static_cast<std::uint8_t>(inDay % kSecondsPerMinute)};
}

char* WriteClockText(char* to, const Clock& clock, Kind kind) {
  to = WritePart(to, clock.day);
  *to++ = '.';
  to = WritePart(to, clock.month);
  *to++ = '.';
  to = WriteDecimal(to, clock.year);
  // A Date stops after the year; only a DateTime goes on to the time of day.
  if (kind != Kind::DateTime) return to;
  *to++ = ' ';
  return WriteTimeOfDay(to, clock);
}

char* WriteStampText(char* to, std::int64_t nanosecondsSince1970) {
  return WriteText(to, IsoTimeOfNanoseconds(nanosecondsSince1970));
}

std::string RawDateText(const Cell& cell, Kind kind) {
  // Without a clock, the typed text is the whole answer, returned as it was read.
  if (!cell.hasClock) return std::string(cell.text);
  std::string text(kClockTextRoom, '\0');
  // The buffer is filled through its data and then cut to the length the writer reached, so none
  // of the padding nulls stay in the text.
  text.resize(static_cast<std::size_t>(WriteClockText(text.data(), cell.clock, kind) - text.data()));
  return text;
}

std::string PeopleText(Kind kind, int decimals, const Cell& cell, std::string_view decimalSeparator,
                       std::string_view yes, std::string_view no) {
  if (cell.none) return {};
  switch (kind) {
    case Kind::Whole:
      return std::to_string(cell.number);
    case Kind::Scaled: {
      std::string text;
      AppendScaledScreenText(text, cell.number, decimals, decimalSeparator);
      return text;
    }
    case Kind::Fraction:
      return ScreenNumberText(cell.fraction, decimalSeparator);
    case Kind::Flag:
      // Without words for yes and no, any nonzero number reads as 1.
      if (yes.empty()) return cell.number != 0 ? "1" : "0";
      return std::string(cell.number != 0 ? yes : no);
    case Kind::Text:
      return std::string(cell.text);
    case Kind::Date:
    case Kind::DateTime:
      return RawDateText(cell, kind);
    case Kind::Stamp:
      return IsoTimeOfNanoseconds(cell.number);
    case Kind::Duration:
      return DurationText(cell.number);
    case Kind::Bits:
      return BitText(static_cast<std::uint8_t>(cell.number));
  }
  return {};
}

std::string BitHeading(std::string_view heading, int bit) {
  return std::string(heading) + " (бит " + std::to_string(bit) + ")";
}

}  // namespace em5::listing
