// The summary's values and the failures of a file for other programs:
// members named in English with the unit in the name where there is one
// (massT, powerOnSeconds), numbers as JSON numbers whatever the regional
// settings, dates in ISO 8601 (a date the calendar does not have as null,
// the record's own text beside it in `<name>Raw`). The members are listed
// in em5-cli(1) and in the schemas of dist/schema.
#pragma once

#include <span>
#include <string_view>

#include "cli/json_writer.h"
#include "cli/listing_json.h"
#include "image/failure.h"
#include "screens/main_screen.h"
#include "screens/resource_group.h"

namespace em5::cli {

// {"resourcePercent", "resourceYear"}: the group "Ресурс"'s figures, null
// where a number they need is missing.
void WriteResourceFigures(JsonWriter& json, const ResourceFigures& resource);

// The summary's values as typed members, for the image the screen shows:
// {"crane", "limiter", "operator", "counters", "classification", "resource"};
// a record that failed in both copies is null, none at all for an image that
// was not accepted.
void WriteSummaryValues(JsonWriter& json, const MainScreen& screen);

// [{"code", "where": {"place", "offset", "file"}, "text", "reason", "cause"}]:
// the stable code, where the failure lies (`file` for a failure of the file),
// the message as em5 words it, what follows its fixed text in brackets and,
// for a file that could not be opened or written, the system's name of why.
void WriteFailures(JsonWriter& json, std::span<const em5::Failure> failures, std::string_view file);

}  // namespace em5::cli
