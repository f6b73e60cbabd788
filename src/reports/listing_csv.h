// A listing (screens/listing.h) as CSV for a spreadsheet (RFC 4180): the
// UTF-8 byte-order mark, the headings, then a row per row of the listing,
// numbers in the user's form, dates and times in ISO 8601 (a date no
// calendar has as the record's own digits), durations as H:MM:SS, a byte of
// bits as a column per bit. Fields are separated by ';' where the decimal
// separator is a comma, by ',' elsewhere.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "image/frame_texts.h"
#include "image/number_text.h"
#include "reports/csv_writer.h"
#include "screens/listing.h"

namespace em5::reports {

// The cell in the user's form; a Bits cell as kBitsPerByte fields.
void WriteCsvCell(CsvWriter& csv, listing::Kind kind, int decimals, const listing::Cell& cell,
                  std::string_view decimalSeparator, std::string_view yes = {}, std::string_view no = {});
// The fields of a column no row fills (a Bits column has several).
void WriteEmptyCsvCell(CsvWriter& csv, listing::Kind kind);
// A column's heading; a Bits column's one per bit.
void WriteCsvHeading(CsvWriter& csv, std::string_view heading, listing::Kind kind);

// The cell of a column of kind K, for the kinds every frame has, written
// where it is called: a listing of the whole ring writes seven million.
template <listing::Kind K>
[[gnu::always_inline]] inline void WriteListedCsvCell(CsvWriter& csv, int decimals, const listing::Cell& cell, std::string_view decimalSeparator,
                        std::string_view yes, std::string_view no) {
  using listing::Kind;
  if constexpr (K == Kind::Bits) {
    if (cell.none) return WriteEmptyCsvCell(csv, K);
    char bits[kBitTextRoom];
    const char* end = WriteBitText(bits, static_cast<std::uint8_t>(cell.number));
    csv.characterFields(std::string_view(bits, static_cast<std::size_t>(end - bits)));
  } else if (cell.none) {
    csv.emptyField();
  } else if constexpr (K == Kind::Whole) {
    csv.plainFieldFrom(kNumberTextRoom, [&](char* to) { return WriteDecimal(to, cell.number); });
  } else if constexpr (K == Kind::Scaled) {
    // The print form, #0.00: a column of one width in a spreadsheet.
    csv.numberFieldFrom(
        kNumberTextRoom + decimalSeparator.size(),
        [&](char* to) { return WriteScaledPrintText(to, cell.number, decimals, decimalSeparator); },
        decimalSeparator);
  } else if constexpr (K == Kind::Text) {
    csv.field(cell.text);
  } else if constexpr (K == Kind::Flag) {
    if (yes.empty()) {
      csv.characterField(cell.number != 0 ? '1' : '0');
    } else {
      csv.field(cell.number != 0 ? yes : no);
    }
  } else if constexpr (K == Kind::Date || K == Kind::DateTime) {
    if (!listing::HasRealDate(cell, K)) return WriteCsvCell(csv, K, decimals, cell, decimalSeparator, yes, no);
    csv.plainFieldFrom(listing::kClockTextRoom,
                       [&](char* to) { return listing::WriteRealIsoClock(to, cell.clock, K, ' '); });
  } else {
    WriteCsvCell(csv, K, decimals, cell, decimalSeparator, yes, no);
  }
}

// Whether a column's fields are single characters: a flag written 1 or 0,
// or a byte's bits.
template <class Column>
constexpr bool IsCharacters(const Column& column) {
  return (column.kind == listing::Kind::Flag && column.yes.empty()) || column.kind == listing::Kind::Bits;
}

// Such a column's characters at `to`; returns their end. A flag that is
// none is no character but an empty field, which only a full row has.
inline char* WriteCharacters(char* to, listing::Kind kind, const listing::Cell& cell) {
  if (kind == listing::Kind::Bits) return WriteBitText(to, static_cast<std::uint8_t>(cell.number));
  *to = cell.number != 0 ? '1' : '0';
  return to + 1;
}

// The listing kListing (a constant, so that each column's value is found
// without a call through a pointer) as a CSV document in `out`.
template <const auto& kListing>
class ListingCsv {
  // Room for the characters of every column of a row.
  static constexpr std::size_t kMostCharacters = kListing.columns.size() * listing::kBitsPerByte;

 public:
  // Starts the document with its byte-order mark and headings.
  ListingCsv(std::string& out, std::string_view decimalSeparator)
      : decimalSeparator_(decimalSeparator), csv_(Started(out, decimalSeparator)) {
    for (const auto& column : kListing.columns) WriteCsvHeading(csv_, column.heading, column.kind);
    csv_.endRow();
  }

  // A row that is not valid has its kept columns alone.
  template <class Row>
  void row(const Row& row) {
    constexpr auto kAll = std::make_index_sequence<kListing.columns.size()>();
    if (row.valid) {
      columns<true>(row, kAll);
    } else {
      columns<false>(row, kAll);
    }
    csv_.endRow();
  }

 private:
  // The columns of a row, every one filled or only the kept ones. Flags and
  // bits go into one run of one-character fields where they follow one
  // another: `pending` of them wait in `characters`, and each column returns
  // how many wait after it.
  template <bool kFull, class Row, std::size_t... I>
  void columns(const Row& row, std::index_sequence<I...>) {
    std::array<char, kMostCharacters> characters;
    std::size_t pending = 0;
    ((pending = column<kFull, I>(row, characters.data(), pending)), ...);
    flush(characters.data(), pending);
  }

  template <bool kFull, std::size_t I, class Row>
  std::size_t column(const Row& row, char* characters, std::size_t pending) {
    constexpr const auto& column = kListing.columns[I];
    if constexpr (kFull && IsCharacters(column)) {
      return static_cast<std::size_t>(WriteCharacters(characters + pending, column.kind, column.value(row)) -
                                      characters);
    } else {
      flush(characters, pending);
      if constexpr (kFull || I < kListing.keptColumns) {
        WriteListedCsvCell<column.kind>(csv_, column.decimals, column.value(row), decimalSeparator_, column.yes,
                                        column.no);
      } else {
        WriteEmptyCsvCell(csv_, column.kind);
      }
      return 0;
    }
  }

  void flush(const char* characters, std::size_t pending) {
    if (pending > 0) csv_.characterFields(std::string_view(characters, pending));
  }

  static CsvWriter Started(std::string& out, std::string_view decimalSeparator) {
    StartCsvDocument(out);
    return CsvWriter(out, CsvFieldSeparator(decimalSeparator));
  }

  std::string decimalSeparator_;
  CsvWriter csv_;
};

}  // namespace em5::reports
