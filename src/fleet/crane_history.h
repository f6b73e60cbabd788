// A crane's history: its readings (accepted files of the same crane model
// and serial number) in the order of the recorder's own clock, with what
// each counter grew by since the reading before. A counter that went
// backwards, as after a limiter was replaced or its memory cleared, keeps
// its negative growth and is flagged; so is a date the operator typed that
// the recorder's clock contradicts.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "fleet/fleet_entry.h"

namespace em5::fleet {

inline constexpr std::string_view kCounterWentBackText =
    "Счётчики уменьшились: ограничитель заменён или его память очищена";

struct CraneKey {
  std::string model;
  std::int64_t serial = 0;
  friend bool operator==(const CraneKey&, const CraneKey&) = default;
  friend bool operator<(const CraneKey& a, const CraneKey& b) {
    return std::tie(a.model, a.serial) < std::tie(b.model, b.serial);
  }
};

// None for an entry that is not accepted or has no crane identification.
std::optional<CraneKey> CraneKeyOf(const FleetEntry& entry);

// How far the date the operator typed may lie from the recorder's clock
// (the day of its newest valid frame) before it is flagged: three days. A
// date written up a day or two late, or a recorder clock some hours off,
// passes; a slip of a digit of the day, the month or the year (21.04.2027
// for 21.04.2017) does not.
inline constexpr int kTypedDateToleranceDays = 3;

inline constexpr std::string_view kTypedDateOffText = "Дата считывания расходится с часами регистратора";

// Whether the date the operator typed lies more than kTypedDateToleranceDays
// from the recorder's clock; false when either is missing.
bool TypedDateOff(const FleetEntry& entry);

// When a reading was made, as shown: the operator record's reading date, or,
// where it is not a dd.mm.yyyy date (a raw dump has none) or TypedDateOff,
// the newest frame's; seconds since 01.01.2000. Readings are ordered by the
// newest frame itself, the typed date only breaking ties: one typo must not
// make an older reading the newest.
std::optional<std::int64_t> ReadingTimeOf(const FleetEntry& entry);

// "Дата считывания 21.04.2027 расходится с часами регистратора (последний
// кадр 12.04.2017)" for an entry whose typed date is off.
std::string TypedDateOffText(const FleetEntry& entry);

// What grew since the reading before; none where either reading lacks the
// value, and none at all for the first reading.
struct Growth {
  std::optional<std::int64_t> powerOnSeconds;
  std::optional<std::int64_t> loadSeconds;
  std::optional<std::int64_t> cycles;
  std::optional<std::int64_t> overloads;
  std::optional<std::int64_t> overloads110To125;
  std::optional<std::int64_t> overloadsOver125;
  std::optional<double> resourcePercent;
  // Whether any of them is below zero.
  bool wentBack = false;
  friend bool operator==(const Growth&, const Growth&) = default;
};

struct Reading {
  FleetEntry entry;
  std::optional<std::int64_t> time;  // ReadingTimeOf
  Growth growth;
  // The limiter's serial number differs from the reading before.
  bool limiterChanged = false;
  // Other files of the same contents (the same SHA-256): one reading
  // stored twice, listed once.
  std::vector<std::string> copies;
};

struct CraneHistory {
  CraneKey crane;
  std::vector<Reading> readings;  // oldest first
};

// Every crane among the entries, in model and serial order.
std::vector<CraneHistory> CraneHistories(std::span<const FleetEntry> entries);

// One crane's; no readings when none of the entries is that crane.
CraneHistory HistoryOf(std::span<const FleetEntry> entries, const CraneKey& crane);

// "+12", "-3", "0"; empty for none.
std::string CountGrowthText(std::optional<std::int64_t> growth);
// "+12:30:05" or "-1:00:00"; empty for none.
std::string DurationGrowthText(std::optional<std::int64_t> seconds);
// "+1.25" with two decimals and the separator given; empty for none.
std::string PercentGrowthText(std::optional<double> growth, std::string_view decimalSeparator);

}  // namespace em5::fleet
