// Records for other programs, one JSON object each, as JSON Lines
// (--jsonl): members named in English with the unit in the name where there
// is one (loadPercent, massT, radiusM, windMps, tempC, boomAngleDeg),
// numbers as JSON numbers whatever the regional settings, times in ISO 8601
// (the recorder's clock, without a zone), every status bit by name. An
// invalid record is its index and "valid": false alone. The members are
// listed in em5-cli(1).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/cycle_list.h"
#include "cli/json_writer.h"
#include "files/failure_codes.h"
#include "image/recorder_image.h"
#include "screens/main_screen.h"

namespace em5::cli {

// {"index", "valid", "time", "boomAngleDeg", "boomLengthM", "radiusM", "loadSensorBar", "massT",
// "azimuthDeg", "windMps", "tempC", "modeTable", "reeving", "loadPercent", "voltageClass", "voltageText",
// "setupMode", "modeSelection", "cycle", "statusBit6", "statusBit7", "outputs1", "outputs2", "levers",
// "inputs1", "inputs2", "message"}
void AppendFrameRecord(std::string& out, const RecorderImage& image, std::uint32_t n);

// A value in hundredths (decimals 2) or tenths (decimals 1) as the shortest
// JSON number that reads back as it: 12.34, 12, -0.05.
void WriteScaled(JsonWriter& json, std::int32_t value, int decimals);

// "voltageClass" (status bits 0 to 2, 0 to 7) and "voltageText" (the line's
// text, null for none).
void WriteVoltageMembers(JsonWriter& json, std::uint8_t status);

// {"percentUsed", "projectedYear"}: the group "Ресурс"'s figures, null where
// a number they need is missing.
void WriteResourceFigures(JsonWriter& json, const ResourceFigures& resource);

// {"index", "valid", "date", "loadPercent", "ratedLoadT", "radiusM", "modeTable"}
void AppendOverloadRecord(std::string& out, const RecorderImage& image, std::uint32_t k);

// {"number", "firstFrame", "lastFrame", "start", "durationSeconds", "peakLoadPercent", "peakMassT",
// "radiusAtPeakM", "modeTable"}
void AppendCycleRecord(std::string& out, const RecorderImage& image, const WorkingCycle& cycle, std::size_t number);

// {"kind", "frame", "time"}: where an event of the kind begins.
void AppendSearchHitRecord(std::string& out, std::string_view kind, const RecorderImage& image, std::uint32_t frame);

// The summary's values as typed members, for the image the screen shows:
// {"crane", "limiter", "operator", "counters", "classification", "resource"};
// a record that failed in both copies is null, none at all for an image that
// was not accepted.
void WriteSummaryValues(JsonWriter& json, const MainScreen& screen);

// [{"code", "where": {"place", "offset", "file"}, "text", "reason", "error"}]:
// the stable code, where the failure lies (`file` for a failure of the file),
// the message as em5 words it, what follows its fixed text in brackets and,
// for a file that could not be opened or written, the system's name of why.
void WriteFailures(JsonWriter& json, std::span<const em5::Failure> failures, std::string_view file);

}  // namespace em5::cli
