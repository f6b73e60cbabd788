// The remarks of a dump for em5-cli: the tab "Замечания" as a tab-separated
// table, one JSON document, JSON Lines or CSV, the episodes the worst first.
#pragma once

#include "cli/json_writer.h"
#include "cli/output_buffer.h"
#include "cli/record_listing.h"
#include "screens/main_screen.h"

namespace em5::cli {

// Each kind's number of episodes, by its key: {"severeOverload": 2, ...}.
void WriteRemarkCounts(JsonWriter& json, const ImageFacts& facts);

// Table: the kinds' lines, the ring's span, then the episodes. JSON: {"ring":
// {"first", "last"} or null, "kinds": [{"kind", "text", "why", "episodes",
// "totalDurationSeconds", "worst", "firstDate", "lastDate"}], "episodes":
// [...]}; JSON Lines: one episode a line. An episode: {"rank", "kind",
// "kindText", "firstFrame", "lastFrame", "start", "end", "durationSeconds",
// "peakFrame", "loadPercent", "massT", "radiusM", "boomLengthM",
// "boomAngleDeg", "modeTable", "inCycle", "voltageClass", "voltageText" (of
// the peak frame, as a frame's record has them), "invalidFrames",
// "setBackSeconds", "pauseSeconds"}, a member that does not apply to its kind
// null; times in ISO 8601 from the frames' own bytes. CSV:
// one row per episode with the tab's cells, the start as yyyy-mm-dd hh:mm:ss.
void ListRemarks(const MainScreen& screen, ListingForm form, OutputBuffer& out);

}  // namespace em5::cli
