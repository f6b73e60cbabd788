/*
 * Turns an accepted image's decoded records, its operator record, the resource figures and a list
 * of failures into JSON members through a JsonWriter. WriteSummaryValues is the entry for the
 * values: it writes a single null for an image that was not accepted. Otherwise it writes an
 * object whose crane and limiter are null when the decoded image lacks them, and whose counters
 * are null one by one where their section failed. WriteFailures gives every failure the same
 * shape, and WriteWhere decides which of place, offset and file are null. Each writer must be
 * called where the JsonWriter expects one value: after a key or inside an array.
 */
#include "cli/typed_records.h"

#include <algorithm>
#include <array>
#include <optional>

#include "analysis/calendar.h"
#include "analysis/classification.h"
#include "files/failure_codes.h"
#include "files/operator_record.h"
#include "image/frame.h"
#include "image/frame_texts.h"
#include "image/number_text.h"
#include "image/overload.h"
#include "image/time_texts.h"
#include "screens/resource_group.h"
#include "screens/summary_tab.h"

namespace em5::cli {

namespace {

using listing::Kind;

// {"place", "offset", "file"}: one shape for every failure, null where a
// member says nothing of it.
void WriteWhere(JsonWriter& json, const Failure& failure, std::string_view file) {
  json.key("where").beginObject();
  json.key("place").string(FailurePlaceKey(failure.place));
  json.key("offset");
  // Only a Size failure of the file keeps its offset. Any other failure of the file has a null
  // offset, and a failure at any other place has both a number and a null file.
  failure.place == FailurePlace::File && failure.code != FailureCode::Size
      ? json.null()
      : json.number(static_cast<std::int64_t>(failure.offset));
  json.key("file");
  failure.place == FailurePlace::File ? json.string(file) : json.null();
  json.endObject();
}

// The member, or null where its section failed in both copies.
template <class Write>
void WriteUnlessFailed(JsonWriter& json, std::string_view name, bool failed, Write write) {
  // The key is written first, so the member is present whether it is null or not. `write` must
  // emit exactly one value.
  json.key(name);
  if (failed) {
    json.null();
  } else {
    write();
  }
}

void WriteOptionalText(JsonWriter& json, std::string_view name, const std::optional<std::string>& text) {
  json.key(name);
  text ? json.string(*text) : json.null();
}

// A date the operator typed: none when nothing was typed, the text itself
// where it reads as no date.
listing::Cell TypedDateCell(const std::string& text) {
  if (text.empty()) return listing::NoCell();
  const auto seconds = ParseDateText(text);
  // A text that ParseDateText cannot read is kept as a text cell rather than dropped.
  return seconds ? listing::ClockCell(listing::ClockOfSeconds(*seconds)) : listing::TextCell(text);
}

// Two bytes joined by a dot, each as a decimal number: {3, 12} gives "3.12".
std::string PairText(const std::uint8_t pair[2]) { return std::to_string(pair[0]) + "." + std::to_string(pair[1]); }

void WriteCrane(JsonWriter& json, const CraneIdentification& crane) {
  json.beginObject();
  json.key("craneModel").string(crane.model);
  json.key("craneSerial").number(crane.serialNumber);
  json.key("maker").string(crane.maker);
  json.key("yearOfManufacture").number(crane.yearOfManufacture);
  WriteScaled(json.key("ratedCapacityT"), crane.ratedCapacity, 2);
  json.key("normativeGroup").string(NormativeGroupText(crane.group));
  // The installation date is assembled from its year, month and day bytes, unlike the operator's
  // reading date, which is typed text.
  WriteDateMembers(json, "installationDate", Kind::Date,
                   listing::ClockCell(listing::ClockOfBytes(crane.installationYear, crane.installationMonth,
                                                            crane.installationDay)));
  json.key("commissioningOrganisation").string(crane.commissioningOrganisation);
  json.endObject();
}

void WriteLimiter(JsonWriter& json, const LimiterIdentification& limiter) {
  json.beginObject();
  json.key("limiterSerial").string(limiter.serialNumber);
  json.key("softwareVersion").string(PairText(limiter.softwareVersion));
  json.key("programId").string(PairText(limiter.programId));
  json.key("recorderVersion").number(limiter.recorderVersion);
  json.key("maker").string(limiter.maker);
  json.endObject();
}

void WriteOperator(JsonWriter& json, const OperatorTexts& texts) {
  json.beginObject();
  // The reading date is whatever the operator typed, so it goes through TypedDateCell: empty gives
  // no cell, an unreadable text stays text.
  WriteDateMembers(json, "readingDate", Kind::Date, TypedDateCell(texts.readingDate));
  json.key("operatorName").string(texts.name);
  json.key("certificateNumber").string(texts.certificateNumber);
  json.key("organisation").string(texts.organisation);
  json.key("registrationNumber").string(texts.registrationNumber);
  json.key("owner").string(texts.owner);
  json.key("commissioningOrganisation").string(texts.commissioningOrganisation);
  json.endObject();
}

void WriteDayMass(JsonWriter& json, const DayMass& day) {
  json.beginObject();
  WriteDateMembers(json, "date", Kind::Date, listing::ClockCell(listing::ClockOfBytes(day.year, day.month, day.day)));
  WriteScaled(json.key("massT"), day.mass, 2);
  json.endObject();
}

// The mechanisms in the order the counters keep them.
constexpr std::array<std::string_view, 4> kMechanismNames = {"hoist", "boomAngle", "boomLength", "slewing"};

void WriteCounters(JsonWriter& json, const DecodedImage& decoded) {
  const AccumulatedCounters& counters = decoded.counters;
  // Each member below asks whether its own section failed, so one failed section nulls only the
  // members that rest on it.
  const auto failed = [&decoded](FailureCode code) { return decoded.failed(code); };
  json.beginObject();
  WriteUnlessFailed(json, "characteristicNumber", failed(FailureCode::CharacteristicNumber),
                    [&] { json.decimal(counters.characteristicNumber); });
  WriteUnlessFailed(json, "cyclesByLoadRange", failed(FailureCode::LoadSpectrum), [&] {
    json.beginArray();
    for (const std::uint32_t count : counters.cycleCounters) json.number(count);
    json.endArray();
  });
  WriteUnlessFailed(json, "cycles", failed(FailureCode::LoadSpectrum), [&] { json.number(counters.totalCycles); });
  // The overload counts are computed even when the load spectrum failed. They are only written
  // when it did not, like the cycle counters they come from.
  const OverloadCounts overloads = OverloadCountsOf(counters);
  const bool spectrumFailed = failed(FailureCode::LoadSpectrum);
  WriteUnlessFailed(json, "overloads", spectrumFailed,
                    [&] { json.number(static_cast<std::int64_t>(overloads.total)); });
  WriteUnlessFailed(json, "overloads110To125", spectrumFailed,
                    [&] { json.number(static_cast<std::int64_t>(overloads.from110To125)); });
  WriteUnlessFailed(json, "overloadsOver125", spectrumFailed,
                    [&] { json.number(static_cast<std::int64_t>(overloads.over125)); });
  WriteUnlessFailed(json, "powerOnSeconds", failed(FailureCode::PowerOnTime), [&] { json.number(counters.powerOnTime); });
  WriteUnlessFailed(json, "loadSeconds", failed(FailureCode::LoadTime), [&] { json.number(counters.loadTime); });
  WriteUnlessFailed(json, "totalMassT", failed(FailureCode::TotalMass),
                    [&] { WriteScaled(json, counters.totalMass, 2); });
  WriteUnlessFailed(json, "currentDay", failed(FailureCode::CurrentDayMass),
                    [&] { WriteDayMass(json, counters.currentDay); });
  WriteUnlessFailed(json, "previousDay", failed(FailureCode::PreviousDayMass),
                    [&] { WriteDayMass(json, counters.previousDay); });
  WriteUnlessFailed(json, "mechanismSeconds", failed(FailureCode::MechanismTimes), [&] {
    json.beginObject();
    // The index pairs each name with the counters' slot in the same order. Only the first four
    // entries of mechanismTimes are written.
    for (std::size_t i = 0; i < kMechanismNames.size(); ++i) json.key(kMechanismNames[i]).number(counters.mechanismTimes[i]);
    json.endObject();
  });
  json.endObject();
}

void WriteClassification(JsonWriter& json, const Classification& classification) {
  json.beginObject();
  json.key("utilisationClass").string(UtilisationClassText(classification.utilisationClass));
  json.key("loadSpectrumFactor").decimal(classification.loadSpectrumFactor);
  json.key("loadSpectrumClass").string(LoadSpectrumClassText(classification.loadSpectrumClass));
  json.key("currentGroup").string(GroupText(classification.currentGroup));
  const std::string_view normativeGroup = NormativeGroupText(classification.normativeGroup);
  // An empty normative group text becomes null, not an empty string.
  WriteOptionalText(json, "normativeGroup",
                    normativeGroup.empty() ? std::nullopt : std::optional(std::string(normativeGroup)));
  json.key("normativeCharacteristicNumber");
  classification.normativeCharacteristicNumber ? json.number(*classification.normativeCharacteristicNumber)
                                               : json.null();
  json.endObject();
}

}  // namespace

void WriteSummaryValues(JsonWriter& json, const MainScreen& screen) {
  // Needs screen.session.lastRead to be set: the facts of the image the screen shows are read
  // through it.
  const ImageFacts& facts = *screen.session.lastRead;
  // An image that was not accepted gets one null for all its values, not an object of nulls.
  if (!facts.accepted()) {
    json.null();
    return;
  }
  const DecodedImage& decoded = facts.decoded();
  json.beginObject();
  json.key("crane");
  // The void cast gives both branches of the conditional the same type, so it compiles.
  decoded.crane ? WriteCrane(json, *decoded.crane) : void(json.null());
  json.key("limiter");
  decoded.limiter ? WriteLimiter(json, *decoded.limiter) : void(json.null());
  json.key("operator");
  WriteOperator(json, ReadOperatorRecord(facts.image()));
  json.key("counters");
  WriteCounters(json, decoded);
  json.key("classification");
  WriteClassification(json, decoded.classification);
  // These are the same figures the summary also writes at its top level under "resource".
  WriteResourceFigures(json.key("resource"), screen.resource.figures());
  json.endObject();
}

void WriteResourceFigures(JsonWriter& json, const ResourceFigures& resource) {
  json.beginObject();
  json.key("resourcePercent");
  // A percentage that could not be computed is null, as is a projected year.
  resource.percentUsed ? json.decimal(*resource.percentUsed) : json.null();
  json.key("resourceYear");
  resource.projectedYear ? json.number(*resource.projectedYear) : json.null();
  json.endObject();
}

void WriteFailures(JsonWriter& json, std::span<const em5::Failure> failures, std::string_view file) {
  json.beginArray();
  for (const em5::Failure& failure : failures) {
    json.beginObject();
    // The stable key comes from the failure table by code, not from the message text.
    json.key("code").string(FailureRowOf(failure.code).key);
    WriteWhere(json, failure, file);
    json.key("text").string(FailureMessage(failure));
    const std::string reason = FailureReason(failure);
    json.key("reason");
    // An empty reason is written as null, so consumers need not tell "" from absent.
    reason.empty() ? json.null() : json.string(reason);
    json.key("cause");
    // An error of 0 means no system error was recorded, so the cause is null.
    failure.error != 0 ? json.string(ErrorKey(failure.error)) : json.null();
    json.endObject();
  }
  json.endArray();
}

}  // namespace em5::cli
