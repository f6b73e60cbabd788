// The remarks of a dump for em5-cli (the tab "Замечания"): each kind's line
// and every episode, the worst first, in every form of their descriptions
// (screens/listings.h).
#pragma once

#include <string_view>

#include "cli/json_writer.h"
#include "cli/output_buffer.h"
#include "cli/record_listing.h"
#include "screens/image_facts.h"

namespace em5::cli {

// Each kind's number of episodes, by its key: {"severeOverloadEpisodes": 2, ...}.
void WriteRemarkCounts(JsonWriter& json, const ImageFacts& facts);

// Table: the kinds' lines, the ring's span, then the episodes. JSON: {"ring":
// {"first", "firstRaw", "last", "lastRaw"} or null, "kinds": [kind records],
// "episodes": [episode records]}; JSON Lines and CSV: the episodes; a
// workbook: a sheet of the episodes and one of the kinds.
void ListRemarks(const ImageFacts& facts, ListingForm form, std::string_view decimalSeparator, OutputBuffer& out);

}  // namespace em5::cli
