/*
 * Turns a frame's clock bytes into seconds, without a calendar check in FrameSeconds and with one
 * in RealFrameSeconds. The newest and oldest valid frames are found by stepping round the ring
 * from the write index. Unroll collects each valid frame with its time through ForEachTimedFrame
 * into a vector that is reused from image to image.
 */
#include "frame_timeline.h"

#include <array>

#include "image/layout.h"

namespace em5 {

std::int64_t FrameSeconds(FrameBytes frame) {
  using namespace frame_field;
  return SecondsOfDate(frame[kYear], frame[kMonth], frame[kDay]) + frame[kHour] * kSecondsPerHour +
         frame[kMinute] * kSecondsPerMinute + frame[kSecond];
}

std::uint32_t OldestFrame(std::uint32_t frameWriteIndex) {
  // The recorder writes next at the write index, so that frame is the oldest; an index beyond the
  // ring starts the unrolling at frame 0.
  return frameWriteIndex < layout::kFrameCount ? frameWriteIndex : 0;
}

namespace {

// The first valid frame met going round the ring from `first`, one frame at
// a time in the direction `step` gives.
template <class Step>
std::optional<std::uint32_t> FirstValidFrame(const RecorderImage& image, std::uint32_t first, Step step) {
  std::uint32_t n = first;
  // Steps at most once round the ring, so each frame is tested only once, and an image with no
  // valid frame gives none.
  for (std::uint32_t counted = 0; counted < layout::kFrameCount; ++counted, n = step(n)) {
    if (FrameIsValid(FrameAt(image, n))) return n;
  }
  return std::nullopt;
}

std::uint32_t NextFrame(std::uint32_t n) { return n + 1 == layout::kFrameCount ? 0 : n + 1; }
std::uint32_t PreviousFrame(std::uint32_t n) { return n == 0 ? layout::kFrameCount - 1 : n - 1; }

}  // namespace

std::optional<std::int64_t> RealFrameSeconds(FrameBytes frame) {
  using namespace frame_field;
  // The year byte counts from 2000, so a byte of 24 is checked as 2024 when deciding on the leap
  // day.
  const bool real = IsRealDate(2000 + frame[kYear], frame[kMonth], frame[kDay]) &&
                    IsRealTimeOfDay(frame[kHour], frame[kMinute], frame[kSecond]);
  return real ? std::optional(FrameSeconds(frame)) : std::nullopt;
}

std::optional<std::uint32_t> NewestValidFrame(const RecorderImage& image, std::uint32_t frameWriteIndex) {
  // The frame just before the oldest is the newest, so the search walks backwards from it.
  return FirstValidFrame(image, PreviousFrame(OldestFrame(frameWriteIndex)), PreviousFrame);
}

std::optional<std::uint32_t> OldestValidFrame(const RecorderImage& image, std::uint32_t frameWriteIndex) {
  return FirstValidFrame(image, OldestFrame(frameWriteIndex), NextFrame);
}

std::optional<std::int64_t> NewestFrameSeconds(const RecorderImage& image, std::uint32_t frameWriteIndex) {
  const auto n = NewestValidFrame(image, frameWriteIndex);
  return n ? RealFrameSeconds(FrameAt(image, *n)) : std::nullopt;
}

std::optional<std::int64_t> OldestFrameSeconds(const RecorderImage& image, std::uint32_t frameWriteIndex) {
  const auto n = OldestValidFrame(image, frameWriteIndex);
  return n ? RealFrameSeconds(FrameAt(image, *n)) : std::nullopt;
}

void FrameTimeline::Unroll(const RecorderImage& image, std::uint32_t frameWriteIndex) {
  // Room for every frame of the ring, made at the first unroll: a timeline
  // reused for image after image allocates no more.
  frames_.clear();
  frames_.reserve(layout::kFrameCount);
  ForEachTimedFrame(image, frameWriteIndex, [this](const TimedFrame& timed, FrameBytes) { frames_.push_back(timed); });
}

}  // namespace em5
