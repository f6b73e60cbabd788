/*
 * Writes listing cells as JSON members. WriteCell maps the cell's kind, known only at run time, to
 * the matching WriteCellOf instantiation. WriteScaled writes a fixed-point integer as a JSON
 * number. WriteDateMembers writes a date as a pair of members.
 */
#include "cli/listing_json.h"

namespace em5::cli {

namespace {

// A JSON number has '.' for its decimal point, whatever the user's settings.
constexpr std::string_view kDecimalPoint = ".";

}  // namespace

void WriteScaled(JsonWriter& json, std::int64_t value, int decimals) {
  // The room is that of a whole number plus one byte for the decimal point.
  json.numberFrom(kNumberTextRoom + kDecimalPoint.size(),
                  [value, decimals](char* to) { return WriteScaledScreenText(to, value, decimals, kDecimalPoint); });
}

void WriteCell(JsonWriter& json, std::string_view name, listing::Kind kind, int decimals, const listing::Cell& cell) {
  using listing::Kind;
  // Each Kind enumerator has its own case. A kind outside the switch writes nothing.
  switch (kind) {
    case Kind::Whole:
      return WriteCellOf<Kind::Whole>(json, name, decimals, cell);
    case Kind::Scaled:
      return WriteCellOf<Kind::Scaled>(json, name, decimals, cell);
    case Kind::Fraction:
      return WriteCellOf<Kind::Fraction>(json, name, decimals, cell);
    case Kind::Flag:
      return WriteCellOf<Kind::Flag>(json, name, decimals, cell);
    case Kind::Text:
      return WriteCellOf<Kind::Text>(json, name, decimals, cell);
    case Kind::Date:
      return WriteCellOf<Kind::Date>(json, name, decimals, cell);
    case Kind::DateTime:
      return WriteCellOf<Kind::DateTime>(json, name, decimals, cell);
    case Kind::Stamp:
      return WriteCellOf<Kind::Stamp>(json, name, decimals, cell);
    case Kind::Duration:
      return WriteCellOf<Kind::Duration>(json, name, decimals, cell);
    case Kind::Bits:
      return WriteCellOf<Kind::Bits>(json, name, decimals, cell);
  }
}

// Always writes two members, `name` and `name` followed by "Raw". A real date is ISO text with 'T'
// and Raw is null. Otherwise `name` is null, and Raw is null if the cell is none, the clock text
// if it has a clock, or else its text.
void WriteDateMembers(JsonWriter& json, std::string_view name, listing::Kind kind, const listing::Cell& cell) {
  constexpr std::string_view kRaw = "Raw";
  const bool real = listing::HasRealDate(cell, kind);
  json.key(name);
  if (real) {
    json.stringFrom(listing::kClockTextRoom,
                    [&](char* to) { return listing::WriteRealIsoClock(to, cell.clock, kind, 'T'); });
  } else {
    json.null();
  }
  json.key(name, kRaw);
  if (real || cell.none) {
    json.null();
  } else if (cell.hasClock) {
    json.stringFrom(listing::kClockTextRoom, [&](char* to) { return listing::WriteClockText(to, cell.clock, kind); });
  } else {
    json.string(cell.text);
  }
}

}  // namespace em5::cli
