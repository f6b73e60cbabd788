// The working cycles in time order: a cycle is a run of valid frames with
// status bit 5 set along the frame timeline. An invalid frame, left out of
// the timeline, does not end a cycle; a pause of more than an hour (or a
// clock set back) does. Each cycle is counted in the load range of its peak.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "analysis/frame_timeline.h"
#include "image/counters.h"
#include "image/recorder_image.h"

namespace em5 {

struct WorkingCycle {
  std::uint32_t firstFrame = 0;
  std::uint32_t lastFrame = 0;
  std::uint32_t peakFrame = 0;  // the first frame of the peak load
  std::int64_t start = 0;     // seconds since 01.01.2000, of the first frame
  std::int64_t duration = 0;  // seconds from the first frame to the last
  std::uint8_t peakLoadPercent = 0;
  std::int16_t peakMass = 0;      // 0.01 t, the highest of the cycle
  std::int16_t radiusAtPeak = 0;  // 0.01 m, at the first frame of the peak load
  std::uint8_t modeTable = 0;     // at that frame
};

// The load range (0 to 14, the rows of the load spectrum) of a load in
// percent; a load on a bound counts in the range above it.
std::size_t LoadRangeOf(std::uint8_t loadPercent);

class CycleList {
 public:
  // Replaces the list with the cycles along the timeline of the image.
  void Find(const RecorderImage& image, std::span<const TimedFrame> timeline);

  std::span<const WorkingCycle> cycles() const { return cycles_; }
  // How many of the cycles peaked in each load range.
  const std::array<std::uint32_t, kLoadRangeCount>& countsByLoadRange() const { return countsByLoadRange_; }

 private:
  std::vector<WorkingCycle> cycles_;
  std::array<std::uint32_t, kLoadRangeCount> countsByLoadRange_{};
};

}  // namespace em5
