// A listing's rows as JSON for programs (screens/listing.h): each column a
// member by its name, numbers as JSON numbers whatever the regional
// settings, times in ISO 8601 of the recorder's clock, a record that failed
// its check as its kept columns alone. A date the calendar does not have is
// null with the record's own digits beside it in `<name>Raw`, null when the
// date is real.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "cli/json_writer.h"
#include "image/number_text.h"
#include "image/time_texts.h"
#include "screens/listing.h"

namespace em5::cli {

// A value in hundredths (decimals 2) or tenths (decimals 1) as the shortest
// JSON number that reads back as it: 12.34, 12, -0.05, 42949672.95.
void WriteScaled(JsonWriter& json, std::int64_t value, int decimals);

// The ISO text of a Date or DateTime cell, or null, and the record's own
// text beside it as `<name>Raw`, or null.
void WriteDateMembers(JsonWriter& json, std::string_view name, listing::Kind kind, const listing::Cell& cell);

// The cell as the member `name` of the open object.
void WriteCell(JsonWriter& json, std::string_view name, listing::Kind kind, int decimals, const listing::Cell& cell);

// The same for a column of kind K, written where it is called: a listing of
// every frame writes seven million of them.
template <listing::Kind K>
[[gnu::always_inline]] inline void WriteCellOf(JsonWriter& json, std::string_view name, int decimals, const listing::Cell& cell) {
  using listing::Kind;
  if constexpr (K == Kind::Date || K == Kind::DateTime) {
    WriteDateMembers(json, name, K, cell);
  } else {
    json.key(name);
    if (cell.none) {
      json.null();
    } else if constexpr (K == Kind::Whole || K == Kind::Duration || K == Kind::Bits) {
      json.number(cell.number);
    } else if constexpr (K == Kind::Scaled) {
      WriteScaled(json, cell.number, decimals);
    } else if constexpr (K == Kind::Flag) {
      json.boolean(cell.number != 0);
    } else if constexpr (K == Kind::Text) {
      json.string(cell.text);
    } else if constexpr (K == Kind::Fraction) {
      json.decimal(cell.fraction);
    } else {
      json.string(IsoTimeOfNanoseconds(cell.number));
    }
  }
}

// Column I of a row of the listing kListing (a constant, so that each
// column's value is found and written without a call through a pointer).
template <const auto& kListing, std::size_t I, class Row>
void WriteColumn(JsonWriter& json, const Row& row) {
  constexpr const auto& column = kListing.columns[I];
  if (I < kListing.keptColumns || row.valid) WriteCellOf<column.kind>(json, column.name, column.decimals, column.value(row));
}

template <const auto& kListing, class Row, std::size_t... I>
void WriteColumns(JsonWriter& json, const Row& row, std::index_sequence<I...>) {
  (WriteColumn<kListing, I>(json, row), ...);
}

// The members of a row.
template <const auto& kListing, class Row>
void WriteRowMembers(JsonWriter& json, const Row& row) {
  WriteColumns<kListing>(json, row, std::make_index_sequence<kListing.columns.size()>());
}

template <const auto& kListing, class Row>
void WriteRow(JsonWriter& json, const Row& row) {
  json.beginObject();
  WriteRowMembers<kListing>(json, row);
  json.endObject();
}

}  // namespace em5::cli
