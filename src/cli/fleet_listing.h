// em5-cli fleet's outputs of the fleet rows: JSON Lines (one object per file,
// the members named as the row's), CSV for a spreadsheet, and a text table
// of the fleet table's columns; with --by-crane the same of the fleet by
// crane.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "fleet/crane_table.h"
#include "fleet/fleet_entry.h"

namespace em5::cli {

// One line: {"path": ..., "size": ..., ...} with every member of the row;
// none as null.
void AppendFleetJsonLine(std::string& out, const fleet::FleetEntry& entry);

// One typed record (typed_records.h): the members of the row, numbers as
// numbers, the dates and the file's stamp in ISO 8601, the reason as typed
// failures, without the summary's texts of numbers given beside them.
void AppendFleetRecord(std::string& out, const fleet::FleetEntry& entry);

// The byte-order mark, a heading row and one row per file; dates and the
// file's stamp in ISO 8601.
void AppendFleetCsv(std::string& out, std::span<const fleet::FleetEntry> entries, std::string_view decimalSeparator);

// The columns of the fleet table, padded to their widest cell.
void AppendFleetTable(std::string& out, std::span<const fleet::FleetEntry> entries, std::string_view decimalSeparator);

// One line per crane: {"craneModel": ..., "resourcePercent": ..., ...} with
// the value of every column of the fleet by crane (the resource over the
// whole life), "resourceAtLeast" (the counters went back: the figure is a
// lower bound) and "earlierLimiterSerials"; none as null.
void AppendCraneJsonLine(std::string& out, const fleet::CraneRow& row);

// The same as a typed record (typed_records.h): the newest reading's date
// as "readingDate" in ISO 8601 rather than its seconds.
void AppendCraneRecord(std::string& out, const fleet::CraneRow& row);

// The byte-order mark, the headings of the fleet by crane and one row per
// crane, its cells as the window shows them ("не менее" included).
void AppendCraneCsv(std::string& out, std::span<const fleet::CraneRow> rows, std::string_view decimalSeparator);

// The columns of the fleet by crane, padded to their widest cell.
void AppendCraneTable(std::string& out, std::span<const fleet::CraneRow> rows, std::string_view decimalSeparator);

}  // namespace em5::cli
