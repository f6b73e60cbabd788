#include "fleet_listing.h"

#include <algorithm>
#include <vector>

#include "cli/csv_writer.h"
#include "cli/json_writer.h"
#include "cli/terminal_text.h"
#include "fleet/fleet_table.h"
#include "image/cp1251.h"
#include "image/number_text.h"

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

}  // namespace

void AppendFleetJsonLine(std::string& out, const FleetEntry& entry) {
  JsonWriter json(out, 0);
  json.beginObject();
  for (const EntryField& field : fleet::kEntryFields) {
    json.key(field.name);
    const FieldValue value = fleet::FieldValueOf(entry, field);
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
      IsFlag(field) ? json.boolean(*number != 0) : json.number(*number);
    } else if (const auto* fraction = std::get_if<double>(&value)) {
      json.decimal(*fraction);
    } else if (const auto* text = std::get_if<std::string_view>(&value)) {
      json.string(Utf8Of(field, *text));
    } else {
      json.null();
    }
  }
  json.endObject();
  out += '\n';
}

void AppendFleetCsv(std::string& out, std::span<const FleetEntry> entries, std::string_view decimalSeparator) {
  StartCsvDocument(out);
  CsvWriter csv(out, CsvFieldSeparator(decimalSeparator));
  for (const EntryField& field : fleet::kEntryFields) csv.field(field.heading);
  csv.endRow();
  for (const FleetEntry& entry : entries) {
    for (const EntryField& field : fleet::kEntryFields) {
      const FieldValue value = fleet::FieldValueOf(entry, field);
      if (const auto* number = std::get_if<std::int64_t>(&value)) {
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
  constexpr std::size_t kColumns = fleet::kFleetColumns.size();
  constexpr std::size_t kGap = 2;
  std::vector<std::array<std::string, kColumns>> cells(entries.size());
  std::array<std::size_t, kColumns> widths{};
  for (std::size_t c = 0; c < kColumns; ++c) widths[c] = Utf8CharacterCount(fleet::kFleetColumns[c].heading);
  for (std::size_t r = 0; r < entries.size(); ++r) {
    for (std::size_t c = 0; c < kColumns; ++c) {
      cells[r][c] = TerminalText(fleet::kFleetColumns[c].text(entries[r], decimalSeparator));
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
  appendRow([](std::size_t c) { return std::string(fleet::kFleetColumns[c].heading); });
  for (const auto& row : cells) appendRow([&row](std::size_t c) { return row[c]; });
}

}  // namespace em5::cli
