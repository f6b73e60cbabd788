// A crane's working days as its recorder sees them: shifts that begin with
// power on and mode selection, working cycles in which loads are hooked on,
// lifted, slewed and set down (some luffed out through 110 % and 125 % until
// the limiter trips), stretches of setup mode, dangerous-voltage warnings and
// one night shift whose last cycle runs past midnight. The simulation writes
// one frame per sample into the ring, cyclically, and returns what the
// recorder accumulated beside the frames.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

#include "image/counters.h"
#include "image/overload.h"
#include "image/recorder_image.h"

namespace em5::samples {

// A small deterministic generator (SplitMix64): the same seed gives the same
// sample on every platform, which the standard distributions do not promise.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  // A whole number from low to high, both included.
  int Between(int low, int high);
  // True in `percent` cases out of a hundred.
  bool Chance(int percent) { return Between(0, 99) < percent; }

 private:
  std::uint64_t state_;
};

// A date as the recorder stores it.
struct RecorderDate {
  std::uint8_t year = 0;  // year - 2000
  std::uint8_t month = 0;
  std::uint8_t day = 0;
  friend bool operator==(const RecorderDate&, const RecorderDate&) = default;
};
RecorderDate RecorderDateOf(std::chrono::sys_days date);

struct CraneRating {
  std::int16_t ratedCapacity = 0;  // 0.01 t, at radii up to 3 m
  std::uint8_t firstModeTable = 1;
};

// The rated load (0.01 t) at a radius (0.01 m): the rated capacity up to
// 3 m, falling with the radius beyond.
int RatedLoadAt(std::int16_t ratedCapacity, int radius);

// What the recorder accumulated over the simulated days, beside the frames.
struct RecordedService {
  std::uint32_t frameWriteIndex = 0;  // the next frame to be written
  std::uint32_t workingDays = 0;
  std::array<std::uint32_t, kLoadRangeCount> cycleCounts{};  // by the cycle's peak load
  double characteristicSum = 0;                              // the cubes of the cycles' peak load fractions
  std::uint64_t poweredSeconds = 0;
  std::uint64_t loadSeconds = 0;                    // inside working cycles
  std::array<std::uint64_t, 4> mechanismSeconds{};  // hoist, luffing, telescoping, slewing
  std::uint64_t liftedMass = 0;                     // 0.01 t
  DayMass lastDay;                                  // the day of the newest frame
  DayMass dayBefore;                                // the working day before it
  std::vector<OverloadRecord> overloads;            // cycles above 110 %, oldest first
};

// Fills the whole frame ring, starting at a random position and going on
// past a full lap until the end of a shift. The first simulated day is the
// given date; the fifth working day is the night shift across midnight.
RecordedService SimulateFrameRing(RecorderImage& image, const CraneRating& crane, std::chrono::sys_days firstDay,
                                  Random& random);

}  // namespace em5::samples
