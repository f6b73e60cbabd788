#include "fleet_listing.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <optional>
#include <vector>

#include "cli/json_writer.h"
#include "cli/typed_records.h"
#include "cli/terminal_text.h"
#include "fleet/fleet_table.h"
#include "image/cp1251.h"
#include "image/number_text.h"
#include "image/time_texts.h"
#include "reports/csv_writer.h"

namespace em5::cli {

namespace {

using fleet::EntryField;
using fleet::FieldValue;
using fleet::FleetEntry;

bool IsFlag(const EntryField& field) { return std::holds_alternative<bool FleetEntry::*>(field.member); }

// A path is the name's bytes, whatever their encoding; texts of the image
// are UTF-8 already.
std::string Utf8Of(const EntryField& field, std::string_view text) {
  return fleet::IsPathField(field) ? Utf8Text(text) : std::string(text);
}

void AppendPadded(std::string& out, const std::string& text, std::size_t width) {
  out += text;
  const std::size_t length = Utf8CharacterCount(text);
  if (length < width) out.append(width - length, ' ');
}

// A value as JSON: a whole number (or a flag) as a number or true/false, a
// fraction as a decimal, a text (a path made UTF-8) as a string, none as null.
void WriteFieldValue(JsonWriter& json, const FieldValue& value, bool flag, bool path) {
  if (const auto* number = std::get_if<std::int64_t>(&value)) {
    flag ? json.boolean(*number != 0) : json.number(*number);
  } else if (const auto* fraction = std::get_if<double>(&value)) {
    json.decimal(*fraction);
  } else if (const auto* text = std::get_if<std::string_view>(&value)) {
    json.string(path ? Utf8Text(*text) : std::string(*text));
  } else {
    json.null();
  }
}

void WriteValue(JsonWriter& json, const FleetEntry& entry, const EntryField& field) {
  WriteFieldValue(json, fleet::FieldValueOf(entry, field), IsFlag(field), fleet::IsPathField(field));
}

// The headings, then each row's cells, every column padded to its widest
// text; `cell(r, c)` is row r's text in column c.
template <std::size_t kColumns, class Cell>
void AppendTextTable(std::string& out, const std::array<std::string_view, kColumns>& headings, std::size_t rows,
                     Cell cell) {
  constexpr std::size_t kGap = 2;
  std::vector<std::array<std::string, kColumns>> cells(rows);
  std::array<std::size_t, kColumns> widths{};
  for (std::size_t c = 0; c < kColumns; ++c) widths[c] = Utf8CharacterCount(headings[c]);
  for (std::size_t r = 0; r < rows; ++r) {
    for (std::size_t c = 0; c < kColumns; ++c) {
      cells[r][c] = TerminalText(cell(r, c));
      widths[c] = std::max(widths[c], Utf8CharacterCount(cells[r][c]));
    }
  }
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
  appendRow([&headings](std::size_t c) { return std::string(headings[c]); });
  for (const auto& row : cells) appendRow([&row](std::size_t c) { return row[c]; });
}

template <class Columns>
auto HeadingsOf(const Columns& columns) {
  std::array<std::string_view, std::tuple_size_v<Columns>> headings{};
  for (std::size_t c = 0; c < columns.size(); ++c) headings[c] = columns[c].heading;
  return headings;
}

// A crane's line; for programs the newest reading's date in ISO 8601.
void AppendCraneObject(std::string& out, const fleet::CraneRow& row, bool forPrograms) {
  JsonWriter json(out, 0);
  json.beginObject();
  for (const fleet::CraneColumn& column : fleet::kCraneColumns) {
    const fleet::FieldValue value = fleet::CraneCellValue(column, row);
    const auto* seconds = std::get_if<std::int64_t>(&value);
    if (forPrograms && column.name == "readingDate") {
      json.key(column.name);
      seconds ? json.string(IsoDateOfSeconds(*seconds)) : json.null();
    } else {
      WriteFieldValue(json.key(fleet::ValueName(column)), value, false, fleet::HoldsPath(column));
    }
  }
  json.key("resourceAtLeast").boolean(row.resource.atLeast());
  json.key("earlierLimiterSerials").beginArray();
  for (const std::string& serial : row.earlierLimiters) json.string(serial);
  json.endArray();
  json.endObject();
  out += '\n';
}

std::optional<std::int64_t> NumberOf(const FleetEntry& entry, std::string_view member) {
  const FieldValue value = fleet::FieldValueOf(entry, fleet::FieldNamed(member));
  const auto* number = std::get_if<std::int64_t>(&value);
  return number ? std::optional(*number) : std::nullopt;
}

// A member as programs get it (kProgramMembers); none for a member typed
// records leave out. `dateTimeSeparator` is 'T' in JSON and ' ' for a
// spreadsheet.
std::optional<std::string> ProgramText(const FleetEntry& entry, const fleet::ProgramMember& member,
                                       char dateTimeSeparator) {
  switch (member.form) {
    case fleet::ProgramForm::IsoStamp:
      return IsoTimeOfNanoseconds(NumberOf(entry, member.name).value_or(0));
    case fleet::ProgramForm::IsoDate:
    case fleet::ProgramForm::IsoDateTime: {
      const auto seconds = NumberOf(entry, member.seconds);
      if (!seconds) return std::string();
      return member.form == fleet::ProgramForm::IsoDate ? IsoDateOfSeconds(*seconds)
                                                        : IsoDateTimeOfSeconds(*seconds, dateTimeSeparator);
    }
    case fleet::ProgramForm::Failures:
    case fleet::ProgramForm::ShownText:
      break;
  }
  return std::nullopt;
}

}  // namespace

void AppendFleetJsonLine(std::string& out, const FleetEntry& entry) {
  JsonWriter json(out, 0);
  json.beginObject();
  for (const EntryField& field : fleet::kEntryFields) WriteValue(json.key(field.name), entry, field);
  json.endObject();
  out += '\n';
}

void AppendFleetRecord(std::string& out, const FleetEntry& entry) {
  JsonWriter json(out, 0);
  json.beginObject();
  for (const EntryField& field : fleet::kEntryFields) {
    const fleet::ProgramMember* member = fleet::ProgramMemberOf(field);
    if (!member) {
      WriteValue(json.key(field.name), entry, field);
    } else if (member->form == fleet::ProgramForm::Failures) {
      WriteFailures(json.key(member->typedName), entry.failures, Utf8Text(entry.path));
    } else if (const auto text = ProgramText(entry, *member, 'T')) {
      json.key(member->typedName);
      text->empty() ? json.null() : json.string(*text);
    }
  }
  json.endObject();
  out += '\n';
}

void AppendFleetCsv(std::string& out, std::span<const FleetEntry> entries, std::string_view decimalSeparator) {
  reports::StartCsvDocument(out);
  reports::CsvWriter csv(out, reports::CsvFieldSeparator(decimalSeparator));
  for (const EntryField& field : fleet::kEntryFields) csv.field(field.heading);
  csv.endRow();
  for (const FleetEntry& entry : entries) {
    for (const EntryField& field : fleet::kEntryFields) {
      const FieldValue value = fleet::FieldValueOf(entry, field);
      const fleet::ProgramMember* member = fleet::ProgramMemberOf(field);
      if (const auto text = member ? ProgramText(entry, *member, ' ') : std::nullopt) {
        csv.plainField(*text);
      } else if (const auto* number = std::get_if<std::int64_t>(&value)) {
        csv.plainField(std::to_string(*number));
      } else if (const auto* fraction = std::get_if<double>(&value)) {
        csv.field(ScreenNumberText(*fraction, decimalSeparator));
      } else if (const auto* text = std::get_if<std::string_view>(&value)) {
        csv.field(Utf8Of(field, *text));
      } else {
        csv.plainField({});
      }
    }
    csv.endRow();
  }
}

void AppendFleetTable(std::string& out, std::span<const FleetEntry> entries, std::string_view decimalSeparator) {
  AppendTextTable(out, HeadingsOf(fleet::kFleetColumns), entries.size(), [&](std::size_t r, std::size_t c) {
    return fleet::kFleetColumns[c].text(entries[r], decimalSeparator);
  });
}

void AppendCraneJsonLine(std::string& out, const fleet::CraneRow& row) { AppendCraneObject(out, row, false); }

void AppendCraneRecord(std::string& out, const fleet::CraneRow& row) { AppendCraneObject(out, row, true); }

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

void AppendCraneTable(std::string& out, std::span<const fleet::CraneRow> rows, std::string_view decimalSeparator) {
  AppendTextTable(out, HeadingsOf(fleet::kCraneColumns), rows.size(), [&](std::size_t r, std::size_t c) {
    return fleet::CraneCellText(fleet::kCraneColumns[c], rows[r], decimalSeparator);
  });
}

}  // namespace em5::cli
