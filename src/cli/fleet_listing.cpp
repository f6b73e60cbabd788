/*
 * Writes the fleet's rows and the rows of the fleet by crane in four forms each: JSON records,
 * CSV, a workbook sheet and a text table padded for the terminal. The fleet forms walk
 * fleet::kEntryFields. Records keep the fields marked ForPrograms, while CSV and sheets keep those
 * marked ForPeople. The crane forms walk fleet::kCraneColumns. CellOf and CraneCell turn a value
 * into a listing::Cell and write any converted text into a string the caller passes in, so each
 * writer keeps one `text` and writes every cell before asking for the next. Both text tables go
 * through AppendTextTable.
 */
#include "fleet_listing.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "cli/json_writer.h"
#include "cli/listing_json.h"
#include "cli/typed_records.h"
#include "files/terminal_text.h"
#include "fleet/fleet_table.h"
#include "image/cp1251.h"
#include "image/number_text.h"
#include "image/time_texts.h"
#include "reports/listing_csv.h"

namespace em5::cli {

namespace {

// Names of the sheets that AddFleetSheet and AddCraneSheet add to the workbook.
constexpr std::string_view kFleetSheet = "Парк";
constexpr std::string_view kCranesSheet = "Краны";

using fleet::EntryField;
using fleet::FieldValue;
using fleet::FleetEntry;

// Width is counted with Utf8CharacterCount rather than text.size(), so text whose characters take
// several bytes still lines up. Text already as wide as `width` or wider gets no spaces and is not
// cut.
void AppendPadded(std::string& out, const std::string& text, std::size_t width) {
  out += text;
  const std::size_t length = Utf8CharacterCount(text);
  if (length < width) out.append(width - length, ' ');
}

// The headings, then each row's cells, every column padded to its widest
// text; `cell(r, c)` is row r's text in column c.
template <std::size_t kColumns, class Cell>
void AppendTextTable(std::string& out, const std::array<std::string_view, kColumns>& headings, std::size_t rows,
                     Cell cell) {
  // Spaces between columns. The last column is never padded, so no line ends in spaces.
  constexpr std::size_t kGap = 2;
  // Every cell is made and kept before anything is written, because a column's width needs all of
  // its rows. Widths are measured after TerminalText, so they match the text that is printed.
  std::vector<std::array<std::string, kColumns>> cells(rows);
  std::array<std::size_t, kColumns> widths{};
  // Widths start from the headings, so no column is narrower than its heading.
  for (std::size_t c = 0; c < kColumns; ++c) widths[c] = Utf8CharacterCount(headings[c]);
  for (std::size_t r = 0; r < rows; ++r) {
    for (std::size_t c = 0; c < kColumns; ++c) {
      cells[r][c] = TerminalText(cell(r, c));
      widths[c] = std::max(widths[c], Utf8CharacterCount(cells[r][c]));
    }
  }
  // Pads every column but the last to its width plus the gap. For example, with widths {5, 3} and
  // cells "ab" and "xyz", "ab" is followed by 5 spaces, then "xyz" and a line break.
  const auto appendRow = [&](auto cellOf) {
    for (std::size_t c = 0; c < kColumns; ++c) {
      if (c + 1 == kColumns) {
        out += cellOf(c);
      } else {
        AppendPadded(out, cellOf(c), widths[c] + kGap);
      }
    }
    out += '\n';
  };
  // The heading row goes first, padded by the same widths as the data rows.
  appendRow([&headings](std::size_t c) { return std::string(headings[c]); });
  for (const auto& row : cells) appendRow([&row](std::size_t c) { return row[c]; });
}

// The array's size comes from the column array's type, so it matches the kColumns that
// AppendTextTable deduces from it.
template <class Columns>
auto HeadingsOf(const Columns& columns) {
  std::array<std::string_view, std::tuple_size_v<Columns>> headings{};
  for (std::size_t c = 0; c < columns.size(); ++c) headings[c] = columns[c].heading;
  return headings;
}

// A member's cell as writers take it: the path made valid UTF-8 in `text`.
listing::Cell CellOf(const FleetEntry& entry, const EntryField& field, std::string& text) {
  // Only path fields need converting to UTF-8 and somewhere to hold the result. Every other field
  // goes straight through FieldCell.
  if (!fleet::IsPathField(field)) return fleet::FieldCell(entry, field);
  text = Utf8Text(entry.path);
  return listing::TextCell(text);
}

// A crane column's value with the kind that writes it: the newest reading's
// date as a date.
std::pair<listing::Kind, listing::Cell> CraneCell(const fleet::CraneColumn& column, const fleet::CraneRow& row,
                                                  std::string& text) {
  const FieldValue value = fleet::CraneCellValue(column, row);
  // The date column is checked before the generic int64 case. Otherwise its seconds would be
  // written as a whole number. Without seconds, it is still a Date with no cell.
  if (column.name == "readingDate") {
    const auto* seconds = std::get_if<std::int64_t>(&value);
    return {listing::Kind::Date,
            seconds ? listing::ClockCell(listing::ClockOfSeconds(*seconds)) : listing::NoCell()};
  }
  if (const auto* number = std::get_if<std::int64_t>(&value)) return {listing::Kind::Whole, listing::WholeCell(*number)};
  if (const auto* fraction = std::get_if<double>(&value)) {
    return {listing::Kind::Fraction, listing::FractionCell(*fraction)};
  }
  if (const auto* words = std::get_if<std::string_view>(&value)) {
    // Only path columns are converted with Utf8Text. Other texts are copied as they stand.
    text = fleet::HoldsPath(column) ? Utf8Text(*words) : std::string(*words);
    return {listing::Kind::Text, listing::TextCell(text)};
  }
  // Any other kind of value becomes an empty text cell.
  return {listing::Kind::Text, listing::NoCell()};
}

}  // namespace

// Writes the fields marked ForPrograms in kEntryFields order. Each cell is written before the next
// CellOf reuses `text`.
void WriteFleetRecord(JsonWriter& json, const FleetEntry& entry) {
  json.beginObject();
  std::string text;
  for (const EntryField& field : fleet::kEntryFields) {
    if (!fleet::ForPrograms(field)) continue;
    // The failures member is a nested value rather than a single cell, so WriteFailures writes it
    // under the field's typed name.
    if (fleet::ProgramMemberOf(field) && fleet::ProgramMemberOf(field)->form == fleet::ProgramForm::Failures) {
      WriteFailures(json.key(fleet::TypedName(field)), entry.failures, Utf8Text(entry.path));
      continue;
    }
    WriteCell(json, fleet::TypedName(field), fleet::FieldKind(field), 0, CellOf(entry, field, text));
  }
  json.endObject();
}

// The heading row and each data row use the same ForPeople filter, so the cells stay under their
// headings. The field separator is chosen from the decimal separator.
void AppendFleetCsv(std::string& out, std::span<const FleetEntry> entries, std::string_view decimalSeparator) {
  reports::StartCsvDocument(out);
  reports::CsvWriter csv(out, reports::CsvFieldSeparator(decimalSeparator));
  for (const EntryField& field : fleet::kEntryFields) {
    if (fleet::ForPeople(field)) csv.field(field.heading);
  }
  csv.endRow();
  std::string text;
  for (const FleetEntry& entry : entries) {
    for (const EntryField& field : fleet::kEntryFields) {
      if (!fleet::ForPeople(field)) continue;
      reports::WriteCsvCell(csv, fleet::FieldKind(field), 0, CellOf(entry, field, text), decimalSeparator);
    }
    csv.endRow();
  }
}

// Each heading carries its field's kind along with its text. The cells are written with the same
// kinds and the same ForPeople filter.
void AddFleetSheet(reports::Workbook& book, std::span<const FleetEntry> entries) {
  reports::Sheet& sheet = book.addSheet(kFleetSheet);
  for (const EntryField& field : fleet::kEntryFields) {
    if (fleet::ForPeople(field)) sheet.heading(field.heading, fleet::FieldKind(field));
  }
  sheet.endRow();
  std::string text;
  for (const FleetEntry& entry : entries) {
    for (const EntryField& field : fleet::kEntryFields) {
      if (fleet::ForPeople(field)) sheet.cell(fleet::FieldKind(field), 0, CellOf(entry, field, text));
    }
    sheet.endRow();
  }
}

// The cell texts come from each kFleetColumns entry's `text`, formatted with the decimal
// separator, not from kEntryFields.
void AppendFleetTable(std::string& out, std::span<const FleetEntry> entries, std::string_view decimalSeparator) {
  AppendTextTable(out, HeadingsOf(fleet::kFleetColumns), entries.size(), [&](std::size_t r, std::size_t c) {
    return fleet::kFleetColumns[c].text(entries[r], decimalSeparator);
  });
}

// The date column is keyed by the column's own name and the others by ValueName. Three members
// that are not columns follow.
void WriteCraneRecord(JsonWriter& json, const fleet::CraneRow& row) {
  json.beginObject();
  std::string text;
  for (const fleet::CraneColumn& column : fleet::kCraneColumns) {
    const auto [kind, cell] = CraneCell(column, row, text);
    WriteCell(json, kind == listing::Kind::Date ? column.name : fleet::ValueName(column), kind, 0, cell);
  }
  json.key("resourceAtLeast").boolean(row.resource.atLeast());
  json.key("earlierLimiterSerials").beginArray();
  for (const std::string& serial : row.earlierLimiters) json.string(serial);
  json.endArray();
  json.key("stateCodes").beginArray();
  for (const std::string_view code : row.stateCodes) json.string(code);
  json.endArray();
  json.endObject();
}

// Writes the displayed texts from CraneCellText rather than typed cells. Path columns are then
// made valid UTF-8.
void AppendCraneCsv(std::string& out, std::span<const fleet::CraneRow> rows, std::string_view decimalSeparator) {
  reports::StartCsvDocument(out);
  reports::CsvWriter csv(out, reports::CsvFieldSeparator(decimalSeparator));
  for (const fleet::CraneColumn& column : fleet::kCraneColumns) csv.field(column.heading);
  csv.endRow();
  for (const fleet::CraneRow& row : rows) {
    for (const fleet::CraneColumn& column : fleet::kCraneColumns) {
      const std::string text = fleet::CraneCellText(column, row, decimalSeparator);
      csv.field(fleet::HoldsPath(column) ? Utf8Text(text) : text);
    }
    csv.endRow();
  }
}

// Every heading is declared Text. Each cell still gets the kind CraneCell picks for it, and one
// `text` buffer is reused cell by cell.
void AddCraneSheet(reports::Workbook& book, std::span<const fleet::CraneRow> rows) {
  reports::Sheet& sheet = book.addSheet(kCranesSheet);
  // No column of a crane is a byte of bits: each has one heading.
  for (const fleet::CraneColumn& column : fleet::kCraneColumns) sheet.heading(column.heading, listing::Kind::Text);
  sheet.endRow();
  std::string text;
  for (const fleet::CraneRow& row : rows) {
    for (const fleet::CraneColumn& column : fleet::kCraneColumns) {
      const auto [kind, cell] = CraneCell(column, row, text);
      sheet.cell(kind, 0, cell);
    }
    sheet.endRow();
  }
}

// Each cell is CraneCellText of column c for row r, formatted with the decimal separator.
void AppendCraneTable(std::string& out, std::span<const fleet::CraneRow> rows, std::string_view decimalSeparator) {
  AppendTextTable(out, HeadingsOf(fleet::kCraneColumns), rows.size(), [&](std::size_t r, std::size_t c) {
    return fleet::CraneCellText(fleet::kCraneColumns[c], rows[r], decimalSeparator);
  });
}

}  // namespace em5::cli
