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

// A JSON number has '.' for its decimal point, whatever the user's settings.
constexpr std::string_view kDecimalPoint = ".";

// The scaled fields of the frame in the order of kScaledFields, in the units
// of the printed report.
constexpr std::array<std::string_view, kScaledFields.size()> kScaledMemberNames = {
    "boomAngleDeg", "boomLengthM", "radiusM", "loadSensorBar", "massT", "azimuthDeg", "windMps",
};

// The relay and input bytes in the order of kBitFields, each a number whose
// bit 0 is the first of the viewer's bit text.
constexpr std::array<std::string_view, kBitFields.size()> kBitByteMemberNames = {
    "outputs1", "outputs2", "levers", "inputs1", "inputs2",
};

constexpr std::uint8_t kStatusBit6 = 0x40;
constexpr std::uint8_t kStatusBit7 = 0x80;
constexpr std::uint8_t kNoVoltage = 0;

// yyyy-mm-ddThh:mm:ss of the frame's own bytes.
void WriteIsoTime(JsonWriter& json, const OperationalFrame& frame) {
  json.stringFrom(kDateTimeTextRoom, [&frame](char* to) {
    to = WriteIsoDateText(to, frame.day, frame.month, frame.year);
    *to++ = 'T';
    return WriteFrameTimeText(to, frame);
  });
}

// yyyy-mm-dd of a record's day, month and year bytes.
void WriteIsoDate(JsonWriter& json, std::uint8_t day, std::uint8_t month, std::uint8_t year) {
  json.stringFrom(kDateTimeTextRoom, [=](char* to) { return WriteIsoDateText(to, day, month, year); });
}

// The record's index and "valid"; the caller's members follow when it is valid.
void BeginRecord(JsonWriter& json, std::uint32_t index, bool valid) {
  json.beginObject().key("index").number(index).key("valid").boolean(valid);
}

void EndLine(JsonWriter& json, std::string& out) {
  json.endObject();
  out += '\n';
}

// {"place", "offset", "file"}: one shape for every failure, null where a
// member says nothing of it.
void WriteWhere(JsonWriter& json, const Failure& failure, std::string_view file) {
  json.key("where").beginObject();
  json.key("place").string(FailurePlaceKey(failure.place));
  json.key("offset");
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

std::string PairText(const std::uint8_t pair[2]) { return std::to_string(pair[0]) + "." + std::to_string(pair[1]); }

void WriteCrane(JsonWriter& json, const CraneIdentification& crane) {
  json.beginObject();
  json.key("model").string(crane.model);
  json.key("serial").number(crane.serialNumber);
  json.key("maker").string(crane.maker);
  json.key("yearOfManufacture").number(crane.yearOfManufacture);
  WriteScaled(json.key("ratedCapacityT"), crane.ratedCapacity, 2);
  json.key("group").string(NormativeGroupText(crane.group));
  const auto installed = InstallationSeconds(crane);
  WriteOptionalText(json, "installationDate", installed ? std::optional(IsoDateOfSeconds(*installed)) : std::nullopt);
  json.key("commissioningOrganisation").string(crane.commissioningOrganisation);
  json.endObject();
}

void WriteLimiter(JsonWriter& json, const LimiterIdentification& limiter) {
  json.beginObject();
  json.key("serial").string(limiter.serialNumber);
  json.key("softwareVersion").string(PairText(limiter.softwareVersion));
  json.key("programId").string(PairText(limiter.programId));
  json.key("recorderVersion").number(limiter.recorderVersion);
  json.key("maker").string(limiter.maker);
  json.endObject();
}

// The reading date is a text the operator dialog wrote; ISO when it reads as
// a date, else as it stands.
void WriteOperator(JsonWriter& json, const OperatorTexts& texts) {
  json.beginObject();
  const auto seconds = ParseDateText(texts.readingDate);
  json.key("readingDate").string(seconds ? IsoDateOfSeconds(*seconds) : texts.readingDate);
  json.key("name").string(texts.name);
  json.key("certificateNumber").string(texts.certificateNumber);
  json.key("organisation").string(texts.organisation);
  json.key("registrationNumber").string(texts.registrationNumber);
  json.key("owner").string(texts.owner);
  json.key("commissioningOrganisation").string(texts.commissioningOrganisation);
  json.endObject();
}

void WriteDayMass(JsonWriter& json, const DayMass& day) {
  json.beginObject();
  WriteIsoDate(json.key("date"), day.day, day.month, day.year);
  WriteScaled(json.key("massT"), static_cast<std::int32_t>(day.mass), 2);
  json.endObject();
}

// The mechanisms in the order the counters keep them.
constexpr std::array<std::string_view, 4> kMechanismNames = {"hoist", "boomAngle", "boomLength", "slewing"};

void WriteCounters(JsonWriter& json, const DecodedImage& decoded) {
  const AccumulatedCounters& counters = decoded.counters;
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
  const OverloadCounts overloads = OverloadCountsOf(counters);
  WriteUnlessFailed(json, "overloads", failed(FailureCode::LoadSpectrum), [&] {
    json.beginObject();
    json.key("total").number(static_cast<std::int64_t>(overloads.total));
    json.key("from110To125").number(static_cast<std::int64_t>(overloads.from110To125));
    json.key("over125").number(static_cast<std::int64_t>(overloads.over125));
    json.endObject();
  });
  WriteUnlessFailed(json, "powerOnSeconds", failed(FailureCode::PowerOnTime), [&] { json.number(counters.powerOnTime); });
  WriteUnlessFailed(json, "loadSeconds", failed(FailureCode::LoadTime), [&] { json.number(counters.loadTime); });
  WriteUnlessFailed(json, "totalMassT", failed(FailureCode::TotalMass),
                    [&] { WriteScaled(json, static_cast<std::int32_t>(counters.totalMass), 2); });
  WriteUnlessFailed(json, "currentDay", failed(FailureCode::CurrentDayMass),
                    [&] { WriteDayMass(json, counters.currentDay); });
  WriteUnlessFailed(json, "previousDay", failed(FailureCode::PreviousDayMass),
                    [&] { WriteDayMass(json, counters.previousDay); });
  WriteUnlessFailed(json, "mechanismSeconds", failed(FailureCode::MechanismTimes), [&] {
    json.beginObject();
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
  WriteOptionalText(json, "normativeGroup",
                    normativeGroup.empty() ? std::nullopt : std::optional(std::string(normativeGroup)));
  json.key("normativeCharacteristicNumber");
  classification.normativeCharacteristicNumber ? json.number(*classification.normativeCharacteristicNumber)
                                               : json.null();
  json.endObject();
}

}  // namespace

void WriteSummaryValues(JsonWriter& json, const MainScreen& screen) {
  const ImageFacts& facts = *screen.session.lastRead;
  if (!facts.accepted()) {
    json.null();
    return;
  }
  const DecodedImage& decoded = facts.decoded();
  json.beginObject();
  json.key("crane");
  decoded.crane ? WriteCrane(json, *decoded.crane) : void(json.null());
  json.key("limiter");
  decoded.limiter ? WriteLimiter(json, *decoded.limiter) : void(json.null());
  json.key("operator");
  WriteOperator(json, ReadOperatorRecord(facts.image()));
  json.key("counters");
  WriteCounters(json, decoded);
  json.key("classification");
  WriteClassification(json, decoded.classification);
  WriteResourceFigures(json.key("resource"), screen.resource.figures());
  json.endObject();
}

void WriteResourceFigures(JsonWriter& json, const ResourceFigures& resource) {
  json.beginObject();
  json.key("percentUsed");
  resource.percentUsed ? json.decimal(*resource.percentUsed) : json.null();
  json.key("projectedYear");
  resource.projectedYear ? json.number(*resource.projectedYear) : json.null();
  json.endObject();
}

void WriteVoltageMembers(JsonWriter& json, std::uint8_t status) {
  const std::uint8_t voltage = VoltageCode(status);
  json.key("voltageClass").number(voltage);
  json.key("voltageText");
  if (voltage == kNoVoltage || voltage >= kVoltageTexts.size()) {
    json.null();
  } else {
    json.string(kVoltageTexts[voltage]);
  }
}

void WriteScaled(JsonWriter& json, std::int32_t value, int decimals) {
  json.numberFrom(kNumberTextRoom + kDecimalPoint.size(),
                  [value, decimals](char* to) { return WriteScaledScreenText(to, value, decimals, kDecimalPoint); });
}

void AppendFrameRecord(std::string& out, const RecorderImage& image, std::uint32_t n) {
  JsonWriter json(out, 0);
  const FrameBytes bytes = FrameAt(image, n);
  const bool valid = FrameIsValid(bytes);
  BeginRecord(json, n, valid);
  if (!valid) return EndLine(json, out);
  const OperationalFrame frame = DecodeFrame(bytes);
  WriteIsoTime(json.key("time"), frame);
  for (std::size_t i = 0; i < kScaledFields.size(); ++i) {
    const ScaledField& field = kScaledFields[i];
    WriteScaled(json.key(kScaledMemberNames[i]), frame.*field.field, field.printDecimals);
  }
  json.key("tempC").number(frame.temperature);
  json.key("modeTable").number(frame.modeTable);
  json.key("reeving").number(frame.reeving);
  json.key("loadPercent").number(frame.loadPercent);
  WriteVoltageMembers(json, frame.status);
  json.key("setupMode").boolean(InSetupMode(frame.status));
  json.key("modeSelection").boolean(InModeSelection(frame.status));
  json.key("cycle").boolean(InCycle(frame.status));
  json.key("statusBit6").boolean((frame.status & kStatusBit6) != 0);
  json.key("statusBit7").boolean((frame.status & kStatusBit7) != 0);
  for (std::size_t i = 0; i < kBitFields.size(); ++i) json.key(kBitByteMemberNames[i]).number(frame.*kBitFields[i]);
  json.key("message").number(frame.message);
  EndLine(json, out);
}

void AppendOverloadRecord(std::string& out, const RecorderImage& image, std::uint32_t k) {
  JsonWriter json(out, 0);
  const OverloadBytes bytes = OverloadRecordAt(image, k);
  const bool valid = OverloadIsValid(bytes);
  BeginRecord(json, k, valid);
  if (!valid) return EndLine(json, out);
  const OverloadRecord record = DecodeOverload(bytes);
  WriteIsoDate(json.key("date"), record.day, record.month, record.year);
  json.key("loadPercent").number(record.loadPercent);
  WriteScaled(json.key("ratedLoadT"), record.ratedLoad, 2);
  WriteScaled(json.key("radiusM"), record.radius, 2);
  json.key("modeTable").number(record.modeTable);
  EndLine(json, out);
}

void AppendCycleRecord(std::string& out, const RecorderImage& image, const WorkingCycle& cycle, std::size_t number) {
  JsonWriter json(out, 0);
  const OperationalFrame first = DecodeFrame(FrameAt(image, cycle.firstFrame));
  json.beginObject();
  json.key("number").number(static_cast<std::int64_t>(number));
  json.key("firstFrame").number(cycle.firstFrame);
  json.key("lastFrame").number(cycle.lastFrame);
  WriteIsoTime(json.key("start"), first);
  json.key("durationSeconds").number(cycle.duration);
  json.key("peakLoadPercent").number(cycle.peakLoadPercent);
  WriteScaled(json.key("peakMassT"), cycle.peakMass, 2);
  WriteScaled(json.key("radiusAtPeakM"), cycle.radiusAtPeak, 2);
  json.key("modeTable").number(cycle.modeTable);
  EndLine(json, out);
}

void AppendSearchHitRecord(std::string& out, std::string_view kind, const RecorderImage& image, std::uint32_t frame) {
  JsonWriter json(out, 0);
  const OperationalFrame found = DecodeFrame(FrameAt(image, frame));
  json.beginObject();
  json.key("kind").string(kind);
  json.key("frame").number(frame);
  WriteIsoTime(json.key("time"), found);
  EndLine(json, out);
}

void WriteFailures(JsonWriter& json, std::span<const em5::Failure> failures, std::string_view file) {
  json.beginArray();
  for (const em5::Failure& failure : failures) {
    json.beginObject();
    json.key("code").string(FailureRowOf(failure.code).key);
    WriteWhere(json, failure, file);
    json.key("text").string(FailureMessage(failure));
    const std::string reason = FailureReason(failure);
    json.key("reason");
    reason.empty() ? json.null() : json.string(reason);
    json.key("error");
    failure.error != 0 ? json.string(ErrorKey(failure.error)) : json.null();
    json.endObject();
  }
  json.endArray();
}

}  // namespace em5::cli
