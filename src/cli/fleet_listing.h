// em5-cli fleet's outputs of the fleet rows (fleet/fleet_entry.h, whose
// kEntryFields describe them): typed records for programs, CSV and an Excel
// sheet for a spreadsheet, and a text table of the fleet table's columns;
// with --by-crane the same of the fleet by crane.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/json_writer.h"
#include "fleet/crane_table.h"
#include "fleet/fleet_entry.h"
#include "reports/workbook.h"

namespace em5::cli {

// A file's record: every member of the row for programs, numbers as
// numbers, the dates in ISO 8601 (a date no calendar has as null, its text
// in `<name>Raw`), the file's stamp as ISO times, the failures typed.
void WriteFleetRecord(JsonWriter& json, const fleet::FleetEntry& entry);

// The byte-order mark, a heading row and one row per file: every member for
// people, dates and the file's stamp in ISO 8601.
void AppendFleetCsv(std::string& out, std::span<const fleet::FleetEntry> entries, std::string_view decimalSeparator);

// The same as a sheet, numbers, dates and times typed.
void AddFleetSheet(reports::Workbook& book, std::span<const fleet::FleetEntry> entries);

// The columns of the fleet table, padded to their widest cell.
void AppendFleetTable(std::string& out, std::span<const fleet::FleetEntry> entries, std::string_view decimalSeparator);

// A crane's record: the value of every column of the fleet by crane (the
// resource over the whole life, the newest reading's date in ISO 8601),
// "resourceAtLeast" (the counters went back: the figure is a lower bound),
// "earlierLimiterSerials" and "stateCodes".
void WriteCraneRecord(JsonWriter& json, const fleet::CraneRow& row);

// The byte-order mark, the headings of the fleet by crane and one row per
// crane, its cells as the window shows them ("не менее" included).
void AppendCraneCsv(std::string& out, std::span<const fleet::CraneRow> rows, std::string_view decimalSeparator);

// The columns' values as a sheet, numbers and dates typed.
void AddCraneSheet(reports::Workbook& book, std::span<const fleet::CraneRow> rows);

// The columns of the fleet by crane, padded to their widest cell.
void AppendCraneTable(std::string& out, std::span<const fleet::CraneRow> rows, std::string_view decimalSeparator);

}  // namespace em5::cli
