/*
 * Groups accepted rows by crane model and serial, orders each crane's rows by the recorder's
 * clock, and folds rows of the same SHA-256 into one reading. It then works out what each counter
 * grew by between neighbouring readings. CraneHistories and HistoryOf both pass row pointers to
 * OrderedReadings, which copies the rows, so the returned histories do not point into the span
 * given.
 */
#include "crane_history.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "analysis/calendar.h"
#include "image/number_text.h"
#include "image/time_texts.h"

namespace em5::fleet {

namespace {

template <class T>
std::optional<T> Difference(const std::optional<T>& later, const std::optional<T>& earlier) {
  // None unless both readings have the value: a counter one file lacks gives no growth rather than
  // a guess.
  if (!later || !earlier) return std::nullopt;
  return *later - *earlier;
}

template <class T>
bool Negative(const std::optional<T>& value) {
  return value && *value < 0;
}

Growth GrowthBetween(const FleetEntry& earlier, const FleetEntry& later) {
  Growth growth{
      .powerOnSeconds = Difference(later.powerOnSeconds, earlier.powerOnSeconds),
      .loadSeconds = Difference(later.loadSeconds, earlier.loadSeconds),
      .cycles = Difference(later.cycles, earlier.cycles),
      .overloads = Difference(later.overloads, earlier.overloads),
      .overloads110To125 = Difference(later.overloads110To125, earlier.overloads110To125),
      .overloadsOver125 = Difference(later.overloadsOver125, earlier.overloadsOver125),
      .resourcePercent = Difference(later.resourcePercent, earlier.resourcePercent),
  };
  // One negative difference flags the step even when the others grew: cycles 5000 then 1200 give
  // -3200 and wentBack, whatever resourcePercent did.
  growth.wentBack = Negative(growth.powerOnSeconds) || Negative(growth.loadSeconds) || Negative(growth.cycles) ||
                    Negative(growth.overloads) || Negative(growth.overloads110To125) ||
                    Negative(growth.overloadsOver125) || Negative(growth.resourcePercent);
  return growth;
}

constexpr std::int64_t kDaySeconds = 86400;

// Readings by the recorder's clock (a reading without a valid frame by its
// typed date), those with neither last; the typed date, then the path decide
// between equals, so that the order never depends on the listing's.
auto OrderKey(const Reading& reading) {
  const std::optional<std::int64_t>& typed = reading.entry.readingSeconds;
  // Negating has_value puts readings with no date after all dated ones, since false sorts before
  // true.
  const std::optional<std::int64_t> clock = reading.entry.newestFrameSeconds ? reading.entry.newestFrameSeconds : typed;
  return std::make_tuple(!clock.has_value(), clock.value_or(0), !typed.has_value(), typed.value_or(0),
                         std::string_view(reading.entry.path));
}

// Floors to midnight also before 01.01.2000, where % is negative: -1 gives (-1 + 86400) % 86400 =
// 86399 and so -86400, the day before; 100000 gives 86400.
std::int64_t DayStart(std::int64_t seconds) { return seconds - ((seconds % kDaySeconds) + kDaySeconds) % kDaySeconds; }

// The crane's readings in date order, a file of the same contents (the same
// SHA-256) as an earlier one kept as that reading's copy.
std::vector<Reading> OrderedReadings(const std::vector<const FleetEntry*>& entries) {
  std::vector<Reading> readings;
  readings.reserve(entries.size());
  for (const FleetEntry* entry : entries) readings.push_back({.entry = *entry, .time = ReadingTimeOf(*entry), .growth = {}, .copies = {}});
  std::sort(readings.begin(), readings.end(),
            [](const Reading& a, const Reading& b) { return OrderKey(a) < OrderKey(b); });
  std::vector<Reading> distinct;
  for (Reading& reading : readings) {
    // Only readings kept so far are searched, and they are already in date order, so the earliest
    // file of a content stays the reading and later ones become its copies.
    const auto same = std::find_if(distinct.begin(), distinct.end(), [&reading](const Reading& kept) {
      return kept.entry.contentSha256 == reading.entry.contentSha256;
    });
    // Rows with no digest all match each other's empty text, so this test keeps each of them as a
    // reading of its own.
    if (same != distinct.end() && !reading.entry.contentSha256.empty()) {
      same->copies.push_back(std::move(reading.entry.path));
    } else {
      distinct.push_back(std::move(reading));
    }
  }
  // Growth is taken between neighbouring distinct readings, so a copy never shows as a zero step;
  // the first reading keeps the empty Growth.
  for (std::size_t i = 1; i < distinct.size(); ++i) {
    distinct[i].growth = GrowthBetween(distinct[i - 1].entry, distinct[i].entry);
    distinct[i].limiterChanged = distinct[i].entry.limiterSerial != distinct[i - 1].entry.limiterSerial;
  }
  return distinct;
}

std::string SignedText(bool negative, const std::string& magnitude) { return (negative ? "-" : "+") + magnitude; }

}  // namespace

std::optional<CraneKey> CraneKeyOf(const FleetEntry& entry) {
  if (!entry.accepted || !entry.craneSerial) return std::nullopt;
  return CraneKey{entry.craneModel, *entry.craneSerial};
}

bool TypedDateOff(const FleetEntry& entry) {
  if (!entry.readingSeconds || !entry.newestFrameSeconds) return false;
  // Measured from midnight of the newest frame's day: a frame on day D at 15:00 and a typed D+3
  // are 259200 apart, which passes; D+4 or D-4 is flagged.
  const std::int64_t apart = *entry.readingSeconds - DayStart(*entry.newestFrameSeconds);
  return (apart < 0 ? -apart : apart) > kTypedDateToleranceDays * kDaySeconds;
}

std::optional<std::int64_t> ReadingTimeOf(const FleetEntry& entry) {
  return entry.readingSeconds && !TypedDateOff(entry) ? entry.readingSeconds : entry.newestFrameSeconds;
}

std::string TypedDateOffText(const FleetEntry& entry) {
  const std::string clock = entry.newestFrameSeconds ? DateTextOfSeconds(*entry.newestFrameSeconds) : std::string();
  return "Дата считывания " + entry.readingDate + " расходится с часами регистратора (последний кадр " + clock + ")";
}

std::vector<CraneHistory> CraneHistories(std::span<const FleetEntry> entries) {
  std::map<CraneKey, std::vector<const FleetEntry*>> byCrane;
  for (const FleetEntry& entry : entries) {
    // std::map keeps cranes sorted by model, then serial, the order of the result.
    if (const auto key = CraneKeyOf(entry)) byCrane[*key].push_back(&entry);
  }
  std::vector<CraneHistory> histories;
  histories.reserve(byCrane.size());
  for (const auto& [crane, cranes] : byCrane) histories.push_back({crane, OrderedReadings(cranes)});
  return histories;
}

CraneHistory HistoryOf(std::span<const FleetEntry> entries, const CraneKey& crane) {
  std::vector<const FleetEntry*> readings;
  for (const FleetEntry& entry : entries) {
    // An optional with no key never equals a CraneKey, so rows not accepted are skipped.
    if (CraneKeyOf(entry) == crane) readings.push_back(&entry);
  }
  return {crane, OrderedReadings(readings)};
}

std::string CountGrowthText(std::optional<std::int64_t> growth) {
  if (!growth) return {};
  // Zero carries no sign here, while durations and percents below write a plus before zero.
  if (*growth == 0) return "0";
  return SignedText(*growth < 0, std::to_string(*growth < 0 ? -*growth : *growth));
}

std::string DurationGrowthText(std::optional<std::int64_t> seconds) {
  if (!seconds) return {};
  return SignedText(*seconds < 0, DurationText(*seconds < 0 ? -*seconds : *seconds));
}

std::string PercentGrowthText(std::optional<double> growth, std::string_view decimalSeparator) {
  if (!growth) return {};
  return SignedText(*growth < 0, PrintNumberText(*growth < 0 ? -*growth : *growth, decimalSeparator));
}

}  // namespace em5::fleet
