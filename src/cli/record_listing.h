// Listings of a range of frames or overload records for em5-cli: the texts
// of the viewers' columns as a tab-separated table or as JSON, and the
// decoded values for programs and spreadsheets (screens/listings.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cli/output_buffer.h"
#include "image/recorder_image.h"

namespace em5::cli {

// The screen's texts as a table, one JSON document, JSON Lines of typed
// records (cli/listing_json.h), CSV and an Excel workbook for a spreadsheet.
enum class ListingForm { Table, Json, JsonLines, Csv, Workbook };

// Both ends included.
struct IndexRange {
  std::uint32_t first = 0;
  std::uint32_t last = 0;
};

// Frames in index order, each column as the frame viewer shows it. JSON: [{"index", "valid", "screen": [24 texts],
// "print": [20 texts] or null}]; JSON Lines: one typed record a frame.
void ListFrames(const RecorderImage& image, IndexRange range, ListingForm form, std::string_view decimalSeparator,
                OutputBuffer& out);

// JSON: [{"index", "valid", "rows": [7 texts]}].
void ListOverloads(const RecorderImage& image, IndexRange range, ListingForm form, std::string_view decimalSeparator,
                   OutputBuffer& out);

}  // namespace em5::cli
