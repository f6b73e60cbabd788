// One vocabulary for programs: every member name em5-cli's JSON and JSON
// Lines use, once, with its type, its unit and what it means. The same value
// has the same name in every output; a name never means two things. The
// listings' descriptions are checked against it as they are built, the
// schemas of dist/schema by a test. A date member
// `<name>` has `<name>Raw` beside it: null, or the record's own text of a
// date the calendar does not have.
#pragma once

#include <array>
#include <string_view>

#include "screens/listing.h"

namespace em5::vocabulary {

// The JSON type a member's value takes. Date and DateTime stand apart from String so that a check
// can tell a calendar date and a clock time from free text. TypeOf maps column kinds only onto the
// six scalar types, never onto Array or Object, so a listing's column can match only a scalar
// member. Array and Object entries name containers such as workingCycles or crane.
enum class Type { Integer, Number, Boolean, String, Date, DateTime, Array, Object };

// One entry of the vocabulary. Its fields are string views and an enumerator, so a Member is a
// literal type: it can sit in the constexpr array and be compared during constant evaluation.
// EachNameOnce looks entries up by name alone, and SpeaksTheVocabulary by name and type together.
// Nothing in this header reads unit or meaning.
struct Member {
  // The member name exactly as it appears in the JSON. It is compared byte for byte and
  // case-sensitively by string_view equality, so radiusM and radiusm would count as two names. The
  // views point at string literals, which have static storage, so they never dangle. The
  // static_assert below makes sure a name occurs only once across the table.
  std::string_view name;
  // The one type every output gives this name. A listing column with the same name but a kind that
  // TypeOf maps elsewhere fails SpeaksTheVocabulary. For example, tempC is Integer, so a Scaled
  // column named tempC, which maps to Number, is rejected.
  Type type;
  // The unit a number is given in, as ASCII text such as deg, m/s, degC, % or B. Many names repeat
  // it as a suffix (massT in t, windMps in m/s, durationSeconds in s). Some do not: hoist and
  // slewing are in s and carry no suffix. The unit field, not the name, is what states the unit.
  std::string_view unit;  // empty for none
  // A short English description of what the value is, including when it is null and which outputs
  // use the name. No function in this header reads it, so rewording it changes no check.
  std::string_view meaning;
};

// clang-format off
inline constexpr std::array kMembers = {
    // A record of the frame ring, of the overload list, and what they hold.
    Member{"index", Type::Integer, "", "the record's number in the frame ring (0 to 262143) or the overload list (0 to 2187)"},
    Member{"valid", Type::Boolean, "", "whether the record passed its check byte; an invalid one has only index and valid"},
    Member{"time", Type::DateTime, "", "the recorder's clock of a frame, without a zone"},
    Member{"date", Type::Date, "", "the recorder's date of an overload record or of a day's mass"},
    Member{"boomAngleDeg", Type::Number, "deg", "boom angle"},
    Member{"boomLengthM", Type::Number, "m", "boom length"},
    Member{"radiusM", Type::Number, "m", "radius"},
    Member{"loadSensorBar", Type::Number, "bar", "load sensor pressure"},
    Member{"massT", Type::Number, "t", "load mass (of a frame, an episode's peak or a day)"},
    Member{"azimuthDeg", Type::Number, "deg", "slewing azimuth"},
    Member{"windMps", Type::Number, "m/s", "wind speed"},
    Member{"tempC", Type::Integer, "degC", "temperature"},
    Member{"modeTable", Type::Integer, "", "the load chart (mode table) in use"},
    Member{"reeving", Type::Integer, "", "reeving"},
    Member{"loadPercent", Type::Integer, "%", "load in percent of the rated load"},
    Member{"ratedLoadT", Type::Number, "t", "rated load at the radius of an overload"},
    Member{"voltageClass", Type::Integer, "", "status bits 0 to 2: the class of a dangerous power line, 0 for none"},
    Member{"voltageText", Type::String, "", "the window's text of that class, null for none"},
    Member{"modeText", Type::String, "", "the frame viewer's mode row: НАСТРОЙКА or ВЫБОР РЕЖИМА, null for neither"},
    Member{"setupMode", Type::Boolean, "", "setup mode: status bit 3 clear"},
    Member{"modeSelection", Type::Boolean, "", "mode selection as the window shows it: status bit 4 while bit 3 is set"},
    Member{"modeSelectionBit", Type::Boolean, "", "status bit 4 as the recorder wrote it"},
    Member{"cycle", Type::Boolean, "", "status bit 5: a working cycle in progress"},
    Member{"statusBit6", Type::Boolean, "", "status bit 6"},
    Member{"statusBit7", Type::Boolean, "", "status bit 7"},
    Member{"outputs1", Type::Integer, "", "relay outputs 1, bit 0 first in the window's bit text"},
    Member{"outputs2", Type::Integer, "", "relay outputs 2"},
    Member{"levers", Type::Integer, "", "control levers"},
    Member{"inputs1", Type::Integer, "", "discrete inputs 1"},
    Member{"inputs2", Type::Integer, "", "discrete inputs 2"},
    Member{"message", Type::Integer, "", "the frame's message code"},
    Member{"screen", Type::Array, "", "the frame viewer's 24 texts of a frame, or the overload viewer's 7 of a record (rows)"},
    Member{"rows", Type::Array, "", "the overload viewer's 7 texts of a record"},
    Member{"print", Type::Array, "", "the operational report's 20 texts of a valid frame, null for an invalid one"},
    // Working cycles and the counts by load range.
    Member{"number", Type::Integer, "", "a working cycle's number in time order, 1 for the first"},
    Member{"firstFrame", Type::Integer, "", "the first frame of a cycle or an episode"},
    Member{"lastFrame", Type::Integer, "", "the last frame of a cycle or an episode"},
    Member{"start", Type::DateTime, "", "when a cycle or an episode began, by its first frame's clock"},
    Member{"end", Type::DateTime, "", "when an episode ended, by its last frame's clock"},
    Member{"durationSeconds", Type::Integer, "s", "how long a cycle or an episode lasted"},
    Member{"peakLoadPercent", Type::Integer, "%", "a cycle's highest load"},
    Member{"peakMassT", Type::Number, "t", "a cycle's highest mass"},
    Member{"radiusAtPeakM", Type::Number, "m", "the radius at a cycle's highest load"},
    Member{"span", Type::String, "", "the span of the ring the counts by load range cover, as the tab says it"},
    Member{"workingCycles", Type::Array, "", "the working cycles in time order"},
    Member{"loadRanges", Type::Array, "", "the cycles counted by the load range of their peak"},
    Member{"loadRange", Type::String, "", "a load range as the load spectrum names it"},
    Member{"ringCycles", Type::Integer, "", "the cycles of the ring's span that peaked in the range"},
    Member{"recorderCycles", Type::Integer, "", "the recorder's own count of the range since installation, null for an image not accepted"},
    // Remarks.
    Member{"rank", Type::Integer, "", "an episode's place, 1 for the worst"},
    Member{"kind", Type::String, "", "the key of a kind of remark or of event (severeOverload, loadAbove110, ...)"},
    Member{"kindText", Type::String, "", "the window's text of that kind"},
    Member{"peakFrame", Type::Integer, "", "the frame of an episode's peak"},
    Member{"inCycle", Type::Boolean, "", "whether a working cycle ran during the episode"},
    Member{"invalidFrames", Type::Integer, "", "how many frames in a row failed their check"},
    Member{"setBackSeconds", Type::Integer, "s", "how far the clock was set back"},
    Member{"pauseSeconds", Type::Integer, "s", "a pause within a working cycle"},
    Member{"episodeCount", Type::Integer, "", "the episodes of a kind"},
    Member{"totalDurationSeconds", Type::Integer, "s", "the episodes' durations added up"},
    Member{"worst", Type::String, "", "the worst episode's peak as the tab words it, null for none"},
    Member{"firstDate", Type::Date, "", "the day the first episode of a kind began"},
    Member{"lastDate", Type::Date, "", "the day the last episode of a kind ended"},
    Member{"why", Type::String, "", "why an inspector should care about the kind"},
    Member{"ring", Type::Object, "", "the span of the ring the episodes come from, null without a valid frame"},
    Member{"first", Type::DateTime, "", "the oldest valid frame's clock"},
    Member{"last", Type::DateTime, "", "the newest valid frame's clock"},
    Member{"kinds", Type::Array, "", "a line per kind of remark, in their order of severity"},
    Member{"episodes", Type::Array, "", "every episode, the worst first"},
    Member{"severeOverloadEpisodes", Type::Integer, "", "episodes of M > 125%"},
    Member{"setupLiftingEpisodes", Type::Integer, "", "episodes of lifting in setup mode"},
    Member{"dangerousVoltageEpisodes", Type::Integer, "", "episodes of a dangerous voltage"},
    Member{"overloadEpisodes", Type::Integer, "", "episodes of M > 110%"},
    Member{"invalidFramesEpisodes", Type::Integer, "", "runs of more than 128 invalid frames"},
    Member{"clockSetBackEpisodes", Type::Integer, "", "clocks set back"},
    Member{"pauseInCycleEpisodes", Type::Integer, "", "pauses of more than an hour within a working cycle"},
    // The event search.
    Member{"frame", Type::Integer, "", "the frame at which an event of the kind begins"},
    Member{"items", Type::Array, "", "the search panel's result texts"},
    Member{"frames", Type::Array, "", "the frames of those results"},
    Member{"count", Type::String, "", "the search panel's count line"},
    // A file and its verdict.
    Member{"file", Type::String, "", "the file as given, valid UTF-8 (a byte that is not UTF-8 as \\xHH)"},
    Member{"path", Type::String, "", "the file's path as the folder listing found it, valid UTF-8 the same way"},
    Member{"size", Type::Integer, "B", "the file's size"},
    Member{"form", Type::String, "", "raw or archive by the size; null (empty in the fleet) for a size of neither"},
    Member{"accepted", Type::Boolean, "", "whether the image sum held"},
    Member{"storedSum", Type::Integer, "", "the image sum stored in the image"},
    Member{"computedSum", Type::Integer, "", "the image sum of its bytes"},
    Member{"imageSum", Type::Integer, "", "the image sum of the file as read"},
    Member{"contentSha256", Type::String, "", "SHA-256 of the bytes read, 64 hexadecimal digits: what identifies a reading"},
    Member{"error", Type::String, "", "the message of a file that could not be opened or read, null else"},
    Member{"failures", Type::Array, "", "the failures found, in the order found"},
    Member{"code", Type::String, "", "a failure's stable code (crane-identification, image-sum, size, cannot-open, ...)"},
    Member{"where", Type::Object, "", "where a failure lies"},
    Member{"place", Type::String, "", "both-copies, image or file"},
    Member{"offset", Type::Integer, "B", "the failed record's first byte in its primary copy, the stored sum's, or the end of a file of no form's size"},
    Member{"text", Type::String, "", "the failure's message as the window and em5-cli word it"},
    Member{"reason", Type::String, "", "what follows the message's fixed text in brackets, null for nothing"},
    Member{"cause", Type::String, "", "the system's name of why a file failed (ENOENT) or em5's own (write-protected), null else"},
    // The summary.
    Member{"messages", Type::Array, "", "the message boxes the window would show, in order"},
    Member{"labels", Type::Object, "", "the summary tab's 41 value labels by control name"},
    Member{"counts", Type::Object, "", "the load spectrum's 15 counts by control name"},
    Member{"bars", Type::Object, "", "the load spectrum's 15 bars by control name"},
    Member{"resource", Type::Object, "", "the group Ресурс's figures"},
    Member{"values", Type::Object, "", "the summary's values typed, null for an image not accepted"},
    Member{"remarks", Type::Object, "", "each kind's episodes, null for an image not accepted"},
    Member{"framePosition", Type::Integer, "", "the frame viewer's opening position"},
    Member{"overloadPosition", Type::Integer, "", "the overload viewer's opening position"},
    Member{"crane", Type::Object, "", "the crane identification, null where both copies failed"},
    Member{"limiter", Type::Object, "", "the limiter identification, null where both copies failed"},
    Member{"operator", Type::Object, "", "the operator record"},
    Member{"counters", Type::Object, "", "the accumulated counters; a section failed in both copies is null"},
    Member{"classification", Type::Object, "", "the operating-mode classification after GOST 25546"},
    Member{"craneModel", Type::String, "", "the crane's model"},
    Member{"craneSerial", Type::Integer, "", "the crane's serial number"},
    Member{"maker", Type::String, "", "the maker named by the crane or the limiter block"},
    Member{"yearOfManufacture", Type::Integer, "", "the crane's year of manufacture"},
    Member{"ratedCapacityT", Type::Number, "t", "the crane's rated capacity"},
    Member{"normativeGroup", Type::String, "", "the crane's normative group (A1 to A8)"},
    Member{"installationDate", Type::Date, "", "when the recorder was installed"},
    Member{"commissioningOrganisation", Type::String, "", "the commissioning organisation, as the record holding it names it"},
    Member{"limiterSerial", Type::String, "", "the limiter's serial number"},
    Member{"softwareVersion", Type::String, "", "the limiter's software version"},
    Member{"programId", Type::String, "", "the limiter's program identifier"},
    Member{"recorderVersion", Type::Integer, "", "the recorder's version"},
    Member{"readingDate", Type::Date, "", "the date of reading the operator typed (by crane: the newest reading's)"},
    Member{"operatorName", Type::String, "", "who read the recorder"},
    Member{"certificateNumber", Type::String, "", "the operator's certificate number"},
    Member{"organisation", Type::String, "", "the operator's organisation"},
    Member{"registrationNumber", Type::String, "", "the crane's registration number"},
    Member{"owner", Type::String, "", "the crane's owner"},
    Member{"characteristicNumber", Type::Number, "", "the characteristic number the recorder has counted"},
    Member{"cyclesByLoadRange", Type::Array, "", "the recorder's 15 counts of working cycles by load range"},
    Member{"cycles", Type::Integer, "", "the recorder's count of working cycles"},
    Member{"overloads", Type::Integer, "", "overloads above 110 %"},
    Member{"overloads110To125", Type::Integer, "", "overloads from 110 % to 125 %"},
    Member{"overloadsOver125", Type::Integer, "", "overloads above 125 %"},
    Member{"powerOnSeconds", Type::Integer, "s", "operating time counted while powered"},
    Member{"loadSeconds", Type::Integer, "s", "operating time counted under load"},
    Member{"totalMassT", Type::Number, "t", "the total mass lifted"},
    Member{"currentDay", Type::Object, "", "the mass lifted on the current day"},
    Member{"previousDay", Type::Object, "", "the mass lifted on the previous day"},
    Member{"mechanismSeconds", Type::Object, "", "each mechanism's working time"},
    Member{"hoist", Type::Integer, "s", "the hoist winch's working time"},
    Member{"boomAngle", Type::Integer, "s", "the boom angle mechanism's working time"},
    Member{"boomLength", Type::Integer, "s", "the boom length mechanism's working time"},
    Member{"slewing", Type::Integer, "s", "the slewing mechanism's working time"},
    Member{"utilisationClass", Type::String, "", "utilisation class U0 to U9"},
    Member{"loadSpectrumFactor", Type::Number, "", "load spectrum factor"},
    Member{"loadSpectrumClass", Type::String, "", "load spectrum class Q1 to Q4"},
    Member{"currentGroup", Type::String, "", "the crane's current group"},
    Member{"normativeCharacteristicNumber", Type::Integer, "", "the normative characteristic number of the group, null when unknown"},
    Member{"resourcePercent", Type::Number, "%", "the characteristic number in percent of the normative one (by crane: over the whole life), null where a number is missing"},
    Member{"resourceYear", Type::Integer, "", "the year the normative number is reached at the average rate, null where a number is missing"},
    // The fleet.
    Member{"modified", Type::DateTime, "", "the file's modification time, UTC with nanoseconds"},
    Member{"changed", Type::DateTime, "", "the file's status change time, UTC with nanoseconds"},
    Member{"inode", Type::Integer, "", "the file's inode number"},
    Member{"readingSeconds", Type::Integer, "s", "the reading date as seconds since 01.01.2000"},
    Member{"installationSeconds", Type::Integer, "s", "the installation date as seconds since 01.01.2000"},
    Member{"oldestFrameTime", Type::DateTime, "", "the oldest valid frame's clock"},
    Member{"oldestFrameSeconds", Type::Integer, "s", "the same as seconds since 01.01.2000"},
    Member{"newestFrameTime", Type::DateTime, "", "the newest valid frame's clock"},
    Member{"newestFrameSeconds", Type::Integer, "s", "the same as seconds since 01.01.2000"},
    Member{"readings", Type::Integer, "", "a crane's distinct readings"},
    Member{"state", Type::String, "", "a crane's state as the window words it"},
    Member{"stateCodes", Type::Array, "", "the same as codes: accepted, the newest reading's failures, counters-went-back, typed-date-off"},
    Member{"resourceAtLeast", Type::Boolean, "", "the counters went back: the whole life's figure is a lower bound"},
    Member{"earlierLimiterSerials", Type::Array, "", "the crane's earlier limiters, oldest first"},
};
// clang-format on

// A column's kind as the type of its member.
constexpr Type TypeOf(listing::Kind kind) {
  // Every enumerator of listing::Kind has a case and there is no default, so a compiler warning
  // about unhandled enumerators points here when a kind is added. Whole, Duration and Bits are all
  // written as integers in JSON: a duration as a whole count, a bit set as its numeric value.
  switch (kind) {
    case listing::Kind::Whole:
    case listing::Kind::Duration:
    case listing::Kind::Bits:
      return Type::Integer;
    // Scaled and Fraction both carry a fractional part, so they match Number members such as
    // radiusM or loadSpectrumFactor.
    case listing::Kind::Scaled:
    case listing::Kind::Fraction:
      return Type::Number;
    case listing::Kind::Flag:
      return Type::Boolean;
    case listing::Kind::Text:
      return Type::String;
    case listing::Kind::Date:
      return Type::Date;
    // DateTime and Stamp leave the switch and reach the return below, since both are written as a
    // full date and time.
    case listing::Kind::DateTime:
    case listing::Kind::Stamp:
      break;
  }
  // Reached by DateTime and Stamp, and by any value outside the enumerators. This way every path
  // returns a type and the function stays valid in a constant expression.
  return Type::DateTime;
}

// Whether every column of a listing is a member of the vocabulary of its type.
template <class Listing>
constexpr bool SpeaksTheVocabulary(const Listing& listing) {
  // Walks every column of the listing; an empty column list gives true. Listing needs only a range
  // named columns whose elements have a name comparable with string_view and a kind of
  // listing::Kind. Because the function is constexpr, the check can run while compiling, so a
  // column outside the vocabulary can stop the build instead of reaching an output.
  for (const auto& column : listing.columns) {
    // Compared by name and type, not by the found member's address: a
    // pointer's test against null is no constant expression under the
    // sanitizers' instrumentation.
    bool named = false;
    // Scans the whole table for each column, so the cost is columns times members. Once named is
    // true, the || skips further comparisons, but the loop still runs to the end. A column matches
    // only when both name and mapped type agree. A radiusM column of kind Scaled passes as Number;
    // the same column of kind Whole fails, because Integer is not Number.
    for (const Member& member : kMembers) named = named || (member.name == column.name && member.type == TypeOf(column.kind));
    // The first column without a match ends the check, and the columns after it are not examined.
    if (!named) return false;
  }
  return true;
}

// Whether no name is in the vocabulary twice.
constexpr bool EachNameOnce() {
  // Compares each pair of entries once. Because j starts after i, an entry is never compared with
  // itself and the pair (i, j) is not tried again as (j, i). For n entries that is n·(n−1)/2
  // comparisons, all done during compilation.
  for (std::size_t i = 0; i < kMembers.size(); ++i) {
    for (std::size_t j = i + 1; j < kMembers.size(); ++j) {
      // Only names are compared, so two entries with the same name but different types or units
      // also fail.
      if (kMembers[i].name == kMembers[j].name) return false;
    }
  }
  return true;
}
// Evaluated at compile time. Adding an entry whose name is already in kMembers stops the build
// with this message, instead of letting one JSON name carry two meanings.
static_assert(EachNameOnce(), "a name means one thing");

}  // namespace em5::vocabulary
