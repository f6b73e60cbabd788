/*
 * Writes one listing cell, an empty column or a column heading as CSV fields through a CsvWriter.
 * WriteCsvCell picks the cell's kind at run time: for the kinds every frame has it hands off to
 * the inlined WriteListedCsvCell template, and it writes fractions, texts, dates, stamps and
 * durations itself. A Bits column spans kBitsPerByte fields in its heading, its filled cells and
 * its empty cells alike, so each row has as many fields as the heading row.
 */
#include "reports/listing_csv.h"

#include "image/time_texts.h"

namespace em5::reports {

void WriteCsvCell(CsvWriter& csv, listing::Kind kind, int decimals, const listing::Cell& cell,
                  std::string_view decimalSeparator, std::string_view yes, std::string_view no) {
  using listing::Kind;
  // A cell with no value still writes all of its column's fields, so the later columns stay under
  // their headings.
  if (cell.none) return WriteEmptyCsvCell(csv, kind);
  switch (kind) {
    case Kind::Whole:
      WriteListedCsvCell<Kind::Whole>(csv, decimals, cell, decimalSeparator, {}, {});
      break;
    case Kind::Scaled:
      WriteListedCsvCell<Kind::Scaled>(csv, decimals, cell, decimalSeparator, {}, {});
      break;
    case Kind::Bits:
      WriteListedCsvCell<Kind::Bits>(csv, decimals, cell, decimalSeparator, {}, {});
      break;
    case Kind::Fraction:
      csv.field(ScreenNumberText(cell.fraction, decimalSeparator));
      break;
    case Kind::Flag:
      WriteListedCsvCell<Kind::Flag>(csv, decimals, cell, decimalSeparator, yes, no);
      break;
    case Kind::Text:
      csv.field(cell.text);
      break;
    case Kind::Date:
    case Kind::DateTime:
      // Only a date the calendar has is written in ISO form, with a space between date and time;
      // any other date keeps the record's raw text.
      if (listing::HasRealDate(cell, kind)) {
        csv.plainFieldFrom(listing::kClockTextRoom,
                           [&](char* to) { return listing::WriteRealIsoClock(to, cell.clock, kind, ' '); });
      } else {
        csv.field(listing::RawDateText(cell, kind));
      }
      break;
    case Kind::Stamp:
      csv.plainField(IsoTimeOfNanoseconds(cell.number));
      break;
    case Kind::Duration:
      csv.plainField(DurationText(cell.number));
      break;
  }
}

void WriteEmptyCsvCell(CsvWriter& csv, listing::Kind kind) {
  // A Bits column needs one empty field per bit; every other kind needs one.
  const int fields = kind == listing::Kind::Bits ? listing::kBitsPerByte : 1;
  for (int i = 0; i < fields; ++i) csv.emptyField();
}

void WriteCsvHeading(CsvWriter& csv, std::string_view heading, listing::Kind kind) {
  if (kind != listing::Kind::Bits) {
    csv.field(heading);
    return;
  }
  for (int bit = 0; bit < listing::kBitsPerByte; ++bit) csv.field(listing::BitHeading(heading, bit));
}

}  // namespace em5::reports
