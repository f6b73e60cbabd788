// The working cycles of the ring in time order for em5-cli (the tab "Циклы"),
// with the counts by load range over the ring's span beside the recorder's
// own, in every form of their descriptions (screens/listings.h).
#pragma once

#include <string_view>

#include "cli/output_buffer.h"
#include "cli/record_listing.h"
#include "screens/image_facts.h"

namespace em5::cli {

// Table: the cycles, the ring's span, the counts by load range. JSON:
// {"span", "workingCycles": [cycle records], "loadRanges": [load range records]};
// JSON Lines and CSV: the cycles; a workbook: a sheet of each.
void ListCycles(const ImageFacts& facts, ListingForm form, std::string_view decimalSeparator, OutputBuffer& out);

}  // namespace em5::cli
