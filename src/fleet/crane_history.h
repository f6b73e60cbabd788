// A crane's history: its readings (accepted files of the same crane model
// and serial number) in date order, with what each counter grew by since the
// reading before. A counter that went backwards, as after a limiter was
// replaced or its memory cleared, keeps its negative growth and is flagged.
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

// The date a reading is ordered by: the operator record's reading date, or,
// where it is not a dd.mm.yyyy date (a raw dump has none), the newest
// frame's; seconds since 01.01.2000.
std::optional<std::int64_t> ReadingTimeOf(const FleetEntry& entry);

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
  // Other files of the same contents (the same image sum): one reading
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
