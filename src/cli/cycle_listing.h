// The working cycles of the ring in time order for em5-cli: the cells of the
// tab "Циклы" as a tab-separated table, JSON or CSV, with the counts by load
// range over the ring's span beside the recorder's own.
#pragma once

#include <string_view>

#include "cli/output_buffer.h"
#include "cli/record_listing.h"
#include "screens/main_screen.h"

namespace em5::cli {

// JSON: {"span", "cycles": [{"number", "firstFrame", "lastFrame", "start", "startText", "durationSeconds",
// "durationText", "peakLoadPercent", "peakMass", "radiusAtPeak", "modeTable"}], "loadRanges": [{"range",
// "ring", "recorder"}]}; the start in ISO form (yyyy-mm-ddThh:mm:ss, of the frame's own bytes). CSV: one row per
// cycle, the start as yyyy-mm-dd hh:mm:ss. JSON Lines: one typed record a cycle.
void ListCycles(const MainScreen& screen, ListingForm form, OutputBuffer& out);

}  // namespace em5::cli
