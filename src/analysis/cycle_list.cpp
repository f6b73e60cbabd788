/*
 * Walks the frame timeline once and groups in-cycle frames into working cycles. A frame out of
 * cycle closes the open cycle. An in-cycle frame extends the open cycle, or starts a new one after
 * a break or when none is open. The peaks are then tallied by load range.
 */
#include "cycle_list.h"

#include <algorithm>

#include "image/byte_reader.h"
#include "image/layout.h"

namespace em5 {

namespace {

// The upper bounds of load ranges 0 to 13 in percent; range 14 has none.
constexpr std::array<unsigned, kLoadRangeCount - 1> kLoadRangeUpperBounds = {10, 20, 30, 40,  50,  60,  70,
                                                                             80, 90, 100, 110, 120, 125, 140};

// Takes a valid frame of a cycle into the cycle it belongs to.
void TakeFrame(WorkingCycle& cycle, const TimedFrame& timed, FrameBytes frame) {
  using namespace frame_field;
  cycle.lastFrame = timed.frame;
  cycle.duration = timed.seconds - cycle.start;
  cycle.peakMass = std::max(cycle.peakMass, readI16le(frame, kLoadMass));
  // The test is strictly greater, so the peak frame, radius and mode table stay those of the first
  // frame that reaches the peak load.
  if (frame[kLoadPercent] > cycle.peakLoadPercent) {
    cycle.peakFrame = timed.frame;
    cycle.peakLoadPercent = frame[kLoadPercent];
    cycle.radiusAtPeak = readI16le(frame, kRadius);
    cycle.modeTable = frame[kModeTable];
  }
}

WorkingCycle OpenCycle(const TimedFrame& timed, FrameBytes frame) {
  using namespace frame_field;
  WorkingCycle cycle{.firstFrame = timed.frame,
                     .peakFrame = timed.frame,
                     .start = timed.seconds,
                     .peakLoadPercent = frame[kLoadPercent],
                     .peakMass = readI16le(frame, kLoadMass),
                     .radiusAtPeak = readI16le(frame, kRadius),
                     .modeTable = frame[kModeTable]};
  // Sets lastFrame to the first frame and duration to 0; the peak test fails on the equal load, so
  // the peak stays as already set.
  TakeFrame(cycle, timed, frame);
  return cycle;
}

}  // namespace

std::size_t LoadRangeOf(std::uint8_t loadPercent) {
  const auto bounds = kLoadRangeUpperBounds.begin();
  // upper_bound finds the first bound above the load, so 9 gives range 0, 10 gives range 1, and
  // 140 and above give 14.
  return static_cast<std::size_t>(std::upper_bound(bounds, kLoadRangeUpperBounds.end(), loadPercent) - bounds);
}

void CycleList::Find(const RecorderImage& image, std::span<const TimedFrame> timeline) {
  cycles_.clear();
  countsByLoadRange_.fill(0);
  bool open = false;
  const TimedFrame* previous = nullptr;
  for (const TimedFrame& timed : timeline) {
    const FrameBytes frame = FrameAt(image, timed.frame);
    if (!InCycle(frame[frame_field::kStatus])) {
      open = false;
    } else if (open && !IsBreak(*previous, timed)) {
      TakeFrame(cycles_.back(), timed, frame);
    } else {
      cycles_.push_back(OpenCycle(timed, frame));
      open = true;
    }
    previous = &timed;
  }
  for (const WorkingCycle& cycle : cycles_) ++countsByLoadRange_[LoadRangeOf(cycle.peakLoadPercent)];
}

}  // namespace em5
