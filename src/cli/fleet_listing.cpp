#include "fleet_listing.h"

#include <algorithm>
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

void WriteValue(JsonWriter& json, const FleetEntry& entry, const EntryField& field) {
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
      WriteFailures(json.key(member->typedName), FailuresOf(entry.reason), Utf8Text(entry.path));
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
