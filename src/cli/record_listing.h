// Listings of a range of frames or overload records for em5-cli: the texts
// of the viewers' columns as a tab-separated table or as JSON, and the
// decoded values as CSV for a spreadsheet.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/output_buffer.h"
#include "image/recorder_image.h"

namespace em5::cli {

enum class ListingForm { Table, Json, Csv };

// Both ends included.
struct IndexRange {
  std::uint32_t first = 0;
  std::uint32_t last = 0;
};

// Frames in index order, each column as the frame viewer shows it. JSON: [{"index", "valid", "screen": [24 texts],
// "print": [20 texts] or null}].
void ListFrames(const RecorderImage& image, IndexRange range, ListingForm form, std::string_view decimalSeparator,
                OutputBuffer& out);

// JSON: [{"index", "valid", "rows": [7 texts]}].
void ListOverloads(const RecorderImage& image, IndexRange range, ListingForm form, std::string_view decimalSeparator,
                   OutputBuffer& out);

// The CSV heading row of the frame listing: index, date, time, the scaled
// values with their units, the other numbers, the voltage and mode texts,
// one column per bit of the status and of the five relay and input bytes,
// the message code and the check.
const std::vector<std::string>& FrameCsvHeadings();

// yyyy-mm-dd, the form every spreadsheet reads as a date whatever its
// regional settings.
std::string IsoDateText(std::uint8_t day, std::uint8_t month, std::uint8_t yearSince2000);
void AppendIsoDateText(std::string& out, std::uint8_t day, std::uint8_t month, std::uint8_t yearSince2000);

}  // namespace em5::cli
