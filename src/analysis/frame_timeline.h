// The frames in time order: the ring unrolled from its oldest frame, the one
// at the voted write position (the recorder writes there next), round to the
// newest, the one before it. Invalid frames are left out; each valid frame
// keeps its index and its date-time as seconds. Unrolled in one pass per
// accepted image.
#pragma once

#include <cstdint>
#include <span>
#include <optional>
#include <utility>
#include <vector>

#include "analysis/calendar.h"
#include "image/frame.h"
#include "image/recorder_image.h"

namespace em5 {

// Seconds since 01.01.2000 00:00:00 of a frame's date and time bytes, taken
// as they are: a month or a day out of range counts on into the next ones,
// so that every frame has a time and nothing is rejected for its clock.
std::int64_t FrameSeconds(FrameBytes frame);

struct TimedFrame {
  std::uint32_t frame = 0;
  std::int64_t seconds = 0;
};

// Two neighbours in time order further apart than this (or with the later
// one's clock behind) belong to different stretches of work.
inline constexpr std::int64_t kLongestPause = kSecondsPerHour;
constexpr bool IsBreak(const TimedFrame& earlier, const TimedFrame& later) {
  const std::int64_t step = later.seconds - earlier.seconds;
  return step < 0 || step > kLongestPause;
}

// The first frame of the unrolled ring: the one at the write index, or
// frame 0 for a write index beyond the ring.
std::uint32_t OldestFrame(std::uint32_t frameWriteIndex);

// The seconds of a frame whose date and time the calendar and the clock
// have; none for any other (31.02, 25:61).
std::optional<std::int64_t> RealFrameSeconds(FrameBytes frame);

// The newest valid frame, the last one the unrolled ring would hold, found
// by looking back from the write index alone; the oldest, the first one it
// would hold, found by looking on; none when no frame is valid.
std::optional<std::uint32_t> NewestValidFrame(const RecorderImage& image, std::uint32_t frameWriteIndex);
std::optional<std::uint32_t> OldestValidFrame(const RecorderImage& image, std::uint32_t frameWriteIndex);
// Their times; none as well when the frame's clock is no real time.
std::optional<std::int64_t> NewestFrameSeconds(const RecorderImage& image, std::uint32_t frameWriteIndex);
std::optional<std::int64_t> OldestFrameSeconds(const RecorderImage& image, std::uint32_t frameWriteIndex);

// The seconds of the frames met one after another, the midnight of their day
// worked out once for all the frames of that day that follow one another,
// as most do.
class FrameClock {
 public:
  std::int64_t SecondsOf(FrameBytes frame) {
    using namespace frame_field;
    if (frame[kYear] != year_ || frame[kMonth] != month_ || frame[kDay] != day_) {
      year_ = frame[kYear];
      month_ = frame[kMonth];
      day_ = frame[kDay];
      midnight_ = SecondsOfDate(year_, month_, day_);
    }
    return midnight_ + frame[kHour] * kSecondsPerHour + frame[kMinute] * kSecondsPerMinute + frame[kSecond];
  }

 private:
  std::uint8_t year_ = 0, month_ = 0, day_ = 0;
  std::int64_t midnight_ = SecondsOfDate(0, 0, 0);
};

// Hands each valid frame of the ring in time order, from the frame at
// `frameWriteIndex` round to the one before it, to `take(timed, bytes)`: one
// pass, nothing kept, for what follows the frames without needing them again.
template <class Take>
void ForEachTimedFrame(const RecorderImage& image, std::uint32_t frameWriteIndex, Take&& take) {
  const auto ring = image.region(layout::kFrameRingOffset, layout::kFrameCount * layout::kFrameSize);
  FrameClock clock;
  const std::uint32_t oldest = OldestFrame(frameWriteIndex);
  constexpr auto kCount = static_cast<std::uint32_t>(layout::kFrameCount);
  // From the oldest frame to the ring's end, then from its start.
  for (const auto& [first, end] : {std::pair<std::uint32_t, std::uint32_t>{oldest, kCount}, {0, oldest}}) {
    for (std::uint32_t n = first; n < end; ++n) {
      const FrameBytes frame = ring.subspan(std::size_t{n} * layout::kFrameSize).first<layout::kFrameSize>();
      if (FrameIsValid(frame)) take(TimedFrame{.frame = n, .seconds = clock.SecondsOf(frame)}, frame);
    }
  }
}

class FrameTimeline {
 public:
  // Replaces the timeline with the valid frames of the image, from the frame
  // at `frameWriteIndex` round the ring to the one before it.
  void Unroll(const RecorderImage& image, std::uint32_t frameWriteIndex);

  std::span<const TimedFrame> frames() const { return frames_; }

 private:
  std::vector<TimedFrame> frames_;
};

}  // namespace em5
