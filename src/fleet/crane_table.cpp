/*
 * Turns each crane's history into one table row: the newest reading, the count of readings, a
 * whole-life resource summed across drops of the counters, the earlier limiter serials, and a
 * state text with codes for programs. WholeLifeResourceOf reads the drops from growth
 * OrderedReadings already flagged. A column with neither text nor value function falls back, by
 * its name, to the fleet table's column and the entry field it sorts by, applied to the newest
 * reading.
 */
#include "crane_table.h"

#include <algorithm>

#include "analysis/frame_timeline.h"
#include "files/failure_codes.h"
#include "image/number_text.h"
#include "screens/resource_group.h"

namespace em5::fleet {

namespace {

// Null for a name no fleet column has; the cell functions below dereference it, so each crane
// column without its own functions must share its name with a fleet column.
const FleetColumn* FleetColumnNamed(std::string_view name) {
  const auto found = std::find_if(kFleetColumns.begin(), kFleetColumns.end(),
                                  [name](const FleetColumn& column) { return column.name == name; });
  return found == kFleetColumns.end() ? nullptr : &*found;
}

std::string DateOrBlank(const std::optional<std::int64_t>& time) {
  return time ? DateTextOfSeconds(*time) : std::string("без даты");
}

std::string PercentText(const std::optional<double>& percent, std::string_view decimalSeparator) {
  // A missing figure prints as zero.
  return PrintNumberText(percent.value_or(0), decimalSeparator) + " %";
}

}  // namespace

WholeLifeResource WholeLifeResourceOf(const CraneHistory& history) {
  WholeLifeResource whole;
  const std::vector<Reading>& readings = history.readings;
  if (readings.empty()) return whole;
  for (std::size_t i = 1; i < readings.size(); ++i) {
    // A step flagged by any counter, not only the resource, counts as a drop.
    if (!readings[i].growth.wentBack) continue;
    const Reading& before = readings[i - 1];
    whole.beforeDrops.push_back({.time = before.time, .resourcePercent = before.entry.resourcePercent});
  }
  const FleetEntry& newest = readings.back().entry;
  if (!newest.resourcePercent) return whole;
  double percent = *newest.resourcePercent;
  // Readings at 20 %, 35 %, then 5 % after a memory clear, then 12 %: the drop records 35, and the
  // total is 12 + 35 = 47, marked as a lower bound.
  for (const CountedBeforeDrop& before : whole.beforeDrops) percent += before.resourcePercent.value_or(0);
  whole.percent = percent;
  // From the first installation the readings know of: a limiter fitted later has a later date.
  std::optional<std::int64_t> installed;
  for (const Reading& reading : readings) {
    const auto& date = reading.entry.installationSeconds;
    // Keeps the earliest installation date any reading gives.
    if (date) installed = std::min(installed.value_or(*date), *date);
  }
  if (installed && newest.newestFrameSeconds) {
    whole.projectedYear = ProjectedYear(percent, *installed, *newest.newestFrameSeconds);
  }
  return whole;
}

CraneRow CraneRowOf(const CraneHistory& history) {
  // back() needs a reading; each history from CraneHistories has at least one.
  const Reading& newest = history.readings.back();
  CraneRow row{.crane = history.crane,
               .readings = static_cast<std::int64_t>(history.readings.size()),
               .newest = newest.entry,
               .newestTime = newest.time,
               .resource = WholeLifeResourceOf(history),
               .earlierLimiters = {},
               .state = StateText(newest.entry, {}),
               .stateCodes = {}};
  if (newest.entry.accepted) row.stateCodes.push_back(kAcceptedCode);
  for (const Failure& failure : newest.entry.failures) row.stateCodes.push_back(FailureRowOf(failure.code).key);
  // Each serial other than the newest's, once, in reading order: 1702, 1812, 1702, 1900 with 1900
  // newest give 1702, 1812.
  for (const Reading& reading : history.readings) {
    const std::string& serial = reading.entry.limiterSerial;
    const bool known =
        std::find(row.earlierLimiters.begin(), row.earlierLimiters.end(), serial) != row.earlierLimiters.end();
    if (serial != newest.entry.limiterSerial && !known) row.earlierLimiters.push_back(serial);
  }
  // Taken from the newest reading whose text is not empty, searching from the newest back.
  for (auto member : {&FleetEntry::owner, &FleetEntry::registrationNumber}) {
    const auto given = [member](const Reading& reading) { return !(reading.entry.*member).empty(); };
    const auto known = std::find_if(history.readings.rbegin(), history.readings.rend(), given);
    if (known != history.readings.rend()) row.newest.*member = known->entry.*member;
  }
  if (row.resource.atLeast()) {
    row.state += ". " + std::string(kCounterWentBackText);
    row.stateCodes.push_back(kCountersWentBackCode);
  }
  // Each contradicted reading adds its own note and code, so the code may repeat.
  for (const Reading& reading : history.readings) {
    if (!TypedDateOff(reading.entry)) continue;
    row.state += ". " + TypedDateOffText(reading.entry);
    row.stateCodes.push_back(kTypedDateOffCode);
  }
  return row;
}

std::vector<CraneRow> CraneRows(std::span<const FleetEntry> entries) {
  std::vector<CraneRow> rows;
  for (const CraneHistory& history : CraneHistories(entries)) rows.push_back(CraneRowOf(history));
  return rows;
}

std::string WholeLifeResourceText(const CraneRow& row, std::string_view decimalSeparator) {
  if (!row.resource.percent) return {};
  const std::string figure = PrintNumberText(*row.resource.percent, decimalSeparator);
  return row.resource.atLeast() ? std::string(kAtLeastText) + " " + figure : figure;
}

std::string WholeLifeResourceHint(const CraneRow& row, std::string_view decimalSeparator) {
  if (!row.resource.atLeast() || !row.resource.percent) return {};
  std::string parts;
  for (const CountedBeforeDrop& before : row.resource.beforeDrops) {
    // One "<percent> % к <date> + " per drop, then the newest figure "с тех пор по" its date; a
    // reading without a date reads "без даты".
    parts += PercentText(before.resourcePercent, decimalSeparator) + " к " + DateOrBlank(before.time) + " + ";
  }
  parts += PercentText(row.newest.resourcePercent, decimalSeparator) + " с тех пор по " + DateOrBlank(row.newestTime);
  return std::string(kCounterWentBackText) + ".\nЗа весь срок — " + std::string(kAtLeastText) + " " +
         PercentText(row.resource.percent, decimalSeparator) + ": " + parts +
         ";\nработа между считываниями до и после уменьшения счётчиков неизвестна.";
}

std::string LimiterSerialsText(const CraneRow& row, std::string_view) {
  std::string text = row.newest.limiterSerial;
  if (row.earlierLimiters.empty()) return text;
  text += " (ранее ";
  for (std::size_t i = 0; i < row.earlierLimiters.size(); ++i) {
    if (i > 0) text += ", ";
    text += row.earlierLimiters[i];
  }
  return text + ")";
}

FieldValue ReadingsValue(const CraneRow& row) { return row.readings; }

FieldValue LimiterSerialValue(const CraneRow& row) { return std::string_view(row.newest.limiterSerial); }

FieldValue ReadingTimeValue(const CraneRow& row) { return row.newestTime ? FieldValue(*row.newestTime) : FieldValue(); }

std::string ReadingTimeText(const CraneRow& row, std::string_view) {
  return row.newestTime ? DateTextOfSeconds(*row.newestTime) : std::string();
}

FieldValue WholeLifeResourceValue(const CraneRow& row) {
  return row.resource.percent ? FieldValue(*row.resource.percent) : FieldValue();
}

FieldValue ProjectedYearValue(const CraneRow& row) {
  return row.resource.projectedYear ? FieldValue(*row.resource.projectedYear) : FieldValue();
}

FieldValue CraneStateValue(const CraneRow& row) { return std::string_view(row.state); }

std::string ReadingsText(const CraneRow& row, std::string_view) { return std::to_string(row.readings); }

std::string ProjectedYearText(const CraneRow& row, std::string_view) {
  return row.resource.projectedYear ? std::to_string(*row.resource.projectedYear) : std::string();
}

std::string CraneStateText(const CraneRow& row, std::string_view) { return row.state; }

std::string CraneCellText(const CraneColumn& column, const CraneRow& row, std::string_view decimalSeparator) {
  if (column.text != nullptr) return column.text(row, decimalSeparator);
  // Without its own text, the fleet column of the same name renders the newest reading.
  return FleetColumnNamed(column.name)->text(row.newest, decimalSeparator);
}

FieldValue CraneCellValue(const CraneColumn& column, const CraneRow& row) {
  if (column.value != nullptr) return column.value(row);
  return FieldValueOf(row.newest, kEntryFields[FleetColumnNamed(column.name)->sortField]);
}

std::string_view ValueName(const CraneColumn& column) {
  if (!column.valueName.empty()) return column.valueName;
  // An explicit name first; otherwise a fleet column's sort field name, or the column's own name
  // when it has a value function.
  return column.value == nullptr ? kEntryFields[FleetColumnNamed(column.name)->sortField].name : column.name;
}

bool HoldsPath(const CraneColumn& column) {
  // Only fleet-backed columns can hold a path; one with its own value never does.
  return column.value == nullptr && IsPathField(kEntryFields[FleetColumnNamed(column.name)->sortField]);
}

}  // namespace em5::fleet
