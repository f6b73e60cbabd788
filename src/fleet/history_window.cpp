/*
 * Produces the texts of a crane's history window from a CraneHistory: the caption, the whole-life
 * resource line, each column's cell text, a cell's warning and the plot points. Counter cells pair
 * the reading's own value with a growth text through WithGrowth. Warning recognises the limiter
 * and date columns by their text function's address, so those columns must keep LimiterCell and
 * DateCell as their text.
 */
#include "history_window.h"

#include <filesystem>

#include "fleet/crane_table.h"
#include "fleet/fleet_table.h"

namespace em5::history_window {

namespace {

std::string CountText(const std::optional<std::int64_t>& value) {
  // An unknown count gives an empty text.
  return value ? std::to_string(*value) : std::string();
}

}  // namespace

std::string Caption(const fleet::CraneKey& crane) {
  return "История крана " + crane.model + ", зав. № " + std::to_string(crane.serial);
}

std::string WholeLifeText(const fleet::CraneHistory& history, std::string_view decimalSeparator) {
  const fleet::CraneRow row = fleet::CraneRowOf(history);
  std::string text = "Ресурс за весь срок, %: " + fleet::WholeLifeResourceText(row, decimalSeparator);
  const std::string hint = fleet::WholeLifeResourceHint(row, decimalSeparator);
  // The hint is added after ". " only when it is not empty.
  return hint.empty() ? text : text + ". " + hint;
}

std::string WithGrowth(std::string value, const std::string& growth) {
  if (growth.empty()) return value;
  // With a growth of "-16,87", the value "1,00" becomes "1,00 (уменьшился на 16,87)"; any other
  // growth is bracketed as given, and an empty one leaves the value bare.
  if (growth.front() == '-') return value + " (уменьшился на " + growth.substr(1) + ")";
  return value + " (" + growth + ")";
}

std::string DateCell(const fleet::Reading& reading, std::string_view) {
  // The recorder's clock is preferred; the typed text is used only when the time is unknown. When
  // the two disagree, the typed text follows in brackets.
  const std::string shown = reading.time ? DateTextOfSeconds(*reading.time) : reading.entry.readingDate;
  if (!fleet::TypedDateOff(reading.entry)) return shown;
  return shown + " (набрано " + reading.entry.readingDate + ")";
}

std::string FileCell(const fleet::Reading& reading, std::string_view) {
  // Drops the folders and keeps only the file's name.
  return std::filesystem::path(reading.entry.path).filename().string();
}

std::string LimiterCell(const fleet::Reading& reading, std::string_view) { return reading.entry.limiterSerial; }

std::string PowerOnCell(const fleet::Reading& reading, std::string_view) {
  return WithGrowth(reading.entry.powerOnTime, fleet::DurationGrowthText(reading.growth.powerOnSeconds));
}

std::string LoadCell(const fleet::Reading& reading, std::string_view) {
  return WithGrowth(reading.entry.loadTime, fleet::DurationGrowthText(reading.growth.loadSeconds));
}

std::string CyclesCell(const fleet::Reading& reading, std::string_view) {
  return WithGrowth(CountText(reading.entry.cycles), fleet::CountGrowthText(reading.growth.cycles));
}

std::string OverloadsCell(const fleet::Reading& reading, std::string_view) {
  return WithGrowth(CountText(reading.entry.overloads), fleet::CountGrowthText(reading.growth.overloads));
}

std::string Overloads110To125Cell(const fleet::Reading& reading, std::string_view) {
  return WithGrowth(CountText(reading.entry.overloads110To125),
                    fleet::CountGrowthText(reading.growth.overloads110To125));
}

std::string OverloadsOver125Cell(const fleet::Reading& reading, std::string_view) {
  return WithGrowth(CountText(reading.entry.overloadsOver125), fleet::CountGrowthText(reading.growth.overloadsOver125));
}

std::string RemarksCell(const fleet::Reading& reading, std::string_view) {
  // The separator is left empty, since RemarksText does not use it.
  return fleet::RemarksText(reading.entry, {});
}

std::string ResourceCell(const fleet::Reading& reading, std::string_view decimalSeparator) {
  return WithGrowth(fleet::ResourcePercentText(reading.entry, decimalSeparator),
                    fleet::PercentGrowthText(reading.growth.resourcePercent, decimalSeparator));
}

bool WentBack(const HistoryColumn& column, const fleet::Reading& reading) {
  // A column without a growth function, or a reading with an unknown growth, never counts as gone
  // back; a growth of -3 does.
  if (column.growth == nullptr) return false;
  const auto growth = column.growth(reading);
  return growth && *growth < 0;
}

std::string_view Warning(const HistoryColumn& column, const fleet::Reading& reading) {
  // Checked in this order, so a counter that went back overrides the other notes; a cell gets at
  // most one warning.
  if (WentBack(column, reading)) return fleet::kCounterWentBackText;
  if (column.text == LimiterCell && reading.limiterChanged) return kLimiterChangedText;
  if (column.text == DateCell && fleet::TypedDateOff(reading.entry)) return fleet::kTypedDateOffText;
  return {};
}

std::vector<ResourcePoint> ResourcePoints(const fleet::CraneHistory& history) {
  std::vector<ResourcePoint> points;
  for (const fleet::Reading& reading : history.readings) {
    // Readings that lack a time or a resource are skipped; the rest keep history.readings' order.
    if (reading.time && reading.entry.resourcePercent) points.push_back({*reading.time, *reading.entry.resourcePercent});
  }
  return points;
}

}  // namespace em5::history_window
