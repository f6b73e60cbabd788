// A listing described once: each column's member name for programs, its
// heading for people, what kind of value it holds and where the value comes
// from. The writers of every form read the description, so that a listing
// is the same in a table, CSV, JSON, JSON Lines and a spreadsheet: adding a
// form is one writer, adding a column one row.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/calendar.h"
#include "image/number_text.h"

namespace em5::listing {

enum class Kind : std::uint8_t {
  Whole,     // a whole number
  Scaled,    // a whole number of hundredths or tenths (the column's decimals)
  Fraction,  // a number with a fraction of its own
  Flag,      // yes or no
  Text,
  Date,      // a day of the recorder's calendar
  DateTime,  // a day and a time of day by the recorder's clock, without a zone
  Stamp,     // a file's time: nanoseconds since 01.01.1970 UTC
  Duration,  // seconds
  Bits,      // a byte whose bits each mean something: people get a column per bit, programs the byte
};

// A date and a time of day as a record holds them, whether or not the
// calendar and the clock have them (the recorder writes 31.02 and 25:61 as
// readily as any other bytes).
struct Clock {
  std::int32_t year = 2000;
  std::uint8_t month = 1;
  std::uint8_t day = 1;
  std::uint8_t hour = 0;
  std::uint8_t minute = 0;
  std::uint8_t second = 0;
};

// One value of a column. A date that no calendar has is no value: programs
// get null with the record's own text beside it (`<name>Raw`), people that
// text.
struct Cell {
  std::int64_t number = 0;  // Whole, Scaled, Flag (0 or 1), Duration, Stamp, Bits
  double fraction = 0;      // Fraction
  // Text; for a Date or DateTime without a clock, what was typed in place of a date.
  std::string_view text{};
  Clock clock{};  // Date, DateTime
  bool none = true;
  bool hasClock = false;
};

constexpr Cell NoCell() { return {}; }
constexpr Cell WholeCell(std::int64_t number) { return {.number = number, .none = false}; }
constexpr Cell FlagCell(bool flag) { return {.number = flag ? 1 : 0, .none = false}; }
constexpr Cell FractionCell(double fraction) { return {.fraction = fraction, .none = false}; }
constexpr Cell TextCell(std::string_view text) { return {.text = text, .none = false}; }
constexpr Cell ClockCell(const Clock& clock) { return {.clock = clock, .none = false, .hasClock = true}; }

// The clock of a record's date bytes (year - 2000, month, day) and time bytes.
constexpr Clock ClockOfBytes(std::uint8_t yearSince2000, std::uint8_t month, std::uint8_t day, std::uint8_t hour = 0,
                             std::uint8_t minute = 0, std::uint8_t second = 0) {
  return {2000 + yearSince2000, month, day, hour, minute, second};
}
static_assert(sizeof(Cell) <= 48, "a cell is made for every column of every row");
// The clock of seconds since 01.01.2000, which is always a real one.
Clock ClockOfSeconds(std::int64_t secondsSince2000);

// Whether the calendar has the clock's day (and, for a DateTime, the clock its time of day).
constexpr bool IsReal(const Clock& clock, Kind kind) {
  if (!IsRealDate(clock.year, clock.month, clock.day)) return false;
  return kind != Kind::DateTime || IsRealTimeOfDay(clock.hour, clock.minute, clock.second);
}
// Whether a Date or DateTime cell is a date programs can be given.
inline bool HasRealDate(const Cell& cell, Kind kind) { return !cell.none && cell.hasClock && IsReal(cell.clock, kind); }

// Room for the longest text of a clock below, its parts written as they are.
inline constexpr std::size_t kClockTextRoom = 48;

// yyyy-mm-dd, and for a DateTime `separator` and hh:mm:ss, of a clock that
// IsReal: ISO 8601 with 'T', the form every spreadsheet reads with ' '. Its
// parts below 100 each come from a table.
inline char* WriteRealIsoClock(char* to, const Clock& clock, Kind kind, char separator) {
  const auto two = [&to](unsigned part) { to = WriteTwoDigits(to, part); };
  to = WriteDecimal(to, clock.year);
  *to++ = '-';
  two(clock.month);
  *to++ = '-';
  two(clock.day);
  if (kind == Kind::DateTime) {
    *to++ = separator;
    two(clock.hour);
    *to++ = ':';
    two(clock.minute);
    *to++ = ':';
    two(clock.second);
  }
  return to;
}
// dd.mm.yyyy, and for a DateTime " hh:mm:ss": the record's own digits, as the
// window shows them, for a date no calendar has.
char* WriteClockText(char* to, const Clock& clock, Kind kind);
// yyyy-mm-ddThh:mm:ss.nnnnnnnnnZ of a file's time.
char* WriteStampText(char* to, std::int64_t nanosecondsSince1970);
// The text of a Date or DateTime cell that holds no real date: the record's
// digits, or what was typed.
std::string RawDateText(const Cell& cell, Kind kind);

// A column of a listing of rows of type Row.
template <class Row>
struct Column {
  std::string_view name;     // the member programs get (screens/vocabulary.h)
  std::string_view heading;  // what people read above it, with its unit
  Kind kind;
  int decimals = 0;  // Scaled: 2 for hundredths, 1 for tenths
  Cell (*value)(const Row& row) = nullptr;
  // The text a table shows where it is not the value's own form: the tab's
  // cell. None for the value's form.
  std::string (*shown)(const Row& row, std::string_view decimalSeparator) = nullptr;
  // What people read for a Flag, where not 1 and 0.
  std::string_view yes = {};
  std::string_view no = {};
};

// A listing's columns, and the name of its sheet in a workbook. A row that
// is not valid (a record that failed its check) keeps its first
// `keptColumns` alone; every row type has `valid`.
template <class Row, std::size_t N>
struct Listing {
  std::array<Column<Row>, N> columns;
  std::string_view sheet;
  std::size_t keptColumns = N;
};

// A cell as a table shows it to people: numbers with the decimal separator
// given, a date as the window writes it (the record's digits, real or not),
// a duration as H:MM:SS, a byte of bits as its eight bits, bit 0 first.
std::string PeopleText(Kind kind, int decimals, const Cell& cell, std::string_view decimalSeparator,
                       std::string_view yes = {}, std::string_view no = {});

// The text a table shows of a column of a row: the column's own where it
// has one, else the value's.
template <class Row>
std::string ShownText(const Column<Row>& column, const Row& row, std::string_view decimalSeparator) {
  if (column.shown) return column.shown(row, decimalSeparator);
  return PeopleText(column.kind, column.decimals, column.value(row), decimalSeparator, column.yes, column.no);
}

// The heading of bit `bit` of a Bits column, as a column of its own: "Выходы реле 1 (бит 3)".
std::string BitHeading(std::string_view heading, int bit);
inline constexpr int kBitsPerByte = 8;

}  // namespace em5::listing
