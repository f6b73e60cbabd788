// The counters the recorder accumulates over the crane's service life: eight
// checked sections in each copy, chosen section by section.
#pragma once

#include <array>
#include <cstdint>

#include "failure.h"
#include "recorder_image.h"

namespace em5 {

inline constexpr std::size_t kLoadRangeCount = 15;

// Offsets inside counter sections: every section but the load spectrum holds
// its value (or its first time) at +0.
inline constexpr std::size_t kTotalCyclesOffset = 45;  // load spectrum: u32 after fifteen 3-byte counters
inline constexpr std::size_t kDayDateOffset = 4;       // current or previous day: year, month, day

struct DayMass {
  std::uint32_t mass = 0;  // 0.01 t
  std::uint8_t year = 0;   // year - 2000
  std::uint8_t month = 0;
  std::uint8_t day = 0;
};

struct AccumulatedCounters {
  float characteristicNumber = 0;
  std::array<std::uint32_t, kLoadRangeCount> cycleCounters{};
  std::uint32_t totalCycles = 0;
  // Hoist winch, boom angle, boom length, slewing; seconds.
  std::array<std::uint32_t, 4> mechanismTimes{};
  std::uint32_t powerOnTime = 0;  // seconds
  std::uint32_t loadTime = 0;     // seconds
  std::uint32_t totalMass = 0;    // 0.01 t
  DayMass currentDay;
  DayMass previousDay;
};

// byte 0 + byte 1 * 256 + byte 2 * 65536.
std::uint32_t ReadCounter24(const std::uint8_t bytes[3]);

// Always complete: a section failing in both copies sends its failure and
// takes its fallback value; no section's choice depends on another's.
AccumulatedCounters SelectCounters(const RecorderImage& image, const FailureSink& sink);

}  // namespace em5
