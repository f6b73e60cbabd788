// em5-cli fleet's outputs of the fleet rows: JSON Lines (one object per file,
// the members named as the row's), CSV for a spreadsheet, and a text table
// of the fleet table's columns.
#pragma once

#include <span>
#include <string>
#include <string_view>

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

}  // namespace em5::cli
