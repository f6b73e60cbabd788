/*
 * Tests how a recorder image's ring of frames becomes a list of frames in time order. WriteFrameAt
 * puts a valid frame at one ring index, its time an offset from a fixed moment. FramesOf reduces a
 * FrameTimeline to its ring indices, so each case compares only the order. The tests cover four
 * things: FrameSeconds' count from 01.01.2000 for any date bytes, the order Unroll gives starting
 * at the write position, NewestFrameSeconds agreeing with the timeline's last frame, and IsBreak's
 * one-hour limit.
 */
#include "analysis/frame_timeline.h"

#include <gtest/gtest.h>

#include <vector>

#include "image/layout.h"
#include "samples/record_writer.h"
#include "support/frame_builders.h"

namespace em5 {
namespace {

// A valid frame at 05.03.2017 07:05:00 plus `offset` seconds (within the day).
void WriteFrameAt(RecorderImage& image, std::uint32_t n, int offset) {
  // FullFrame supplies every other field, so the frame passes the validity check; only the time of
  // day is set below.
  OperationalFrame frame = test::FullFrame();
  // Nothing wraps into the next day, so `offset` must keep the sum under 86400. For example,
  // offset 3661 gives 25500 + 3661 = 29161 s, which is 08:06:01.
  const int seconds = 7 * 3600 + 5 * 60 + offset;
  frame.hour = static_cast<std::uint8_t>(seconds / 3600);
  frame.minute = static_cast<std::uint8_t>(seconds / 60 % 60);
  frame.second = static_cast<std::uint8_t>(seconds % 60);
  samples::WriteFrame(image, n, frame);
}

// Seconds are dropped so that a case's expected order is a plain list of ring indices.
std::vector<std::uint32_t> FramesOf(const FrameTimeline& timeline) {
  std::vector<std::uint32_t> frames;
  for (const TimedFrame& timed : timeline.frames()) frames.push_back(timed.frame);
  return frames;
}

// The year byte counts from 2000, and months or days out of range carry into the neighbouring
// month or year instead of being refused. Case 17.03.05 07:05:00 gives 542012700, the base moment
// the other tests use.
TEST(FrameSeconds, CountsFrom2000OnwardsWhateverTheBytes) {
  struct Case {
    std::uint8_t year, month, day, hour, minute, second;
    std::int64_t seconds;
  };
  // Reference values from Python's datetime, (date - datetime(2000, 1, 1)).total_seconds().
  const Case cases[] = {
      {0, 1, 1, 0, 0, 0, 0},
      {1, 1, 1, 0, 0, 0, 31622400},              // 2000 is a leap year
      {17, 3, 5, 7, 5, 0, 542012700},
      {255, 12, 31, 23, 59, 59, 8078572799},
      {0, 13, 1, 0, 0, 0, 31622400},             // month 13 runs on into January 2001
      {0, 0, 1, 0, 0, 0, -31 * kSecondsPerDay},  // month 0 is December 1999
      {16, 2, 30, 0, 0, 0, 5904 * kSecondsPerDay},  // 30.02.2016 is 01.03.2016
  };
  // Each case goes through the image's bytes, written at index 0 of a fresh image and read back
  // with FrameAt, rather than passing the struct straight to FrameSeconds.
  for (const Case& c : cases) {
    OperationalFrame frame;
    frame.year = c.year;
    frame.month = c.month;
    frame.day = c.day;
    frame.hour = c.hour;
    frame.minute = c.minute;
    frame.second = c.second;
    RecorderImage image;
    samples::WriteFrame(image, 0, frame);
    // The int casts make the uint8 fields print as numbers in a failure message instead of as
    // characters.
    EXPECT_EQ(FrameSeconds(FrameAt(image, 0)), c.seconds) << int(c.year) << "." << int(c.month) << "." << int(c.day);
  }
}

TEST(FrameTimeline, UnrollsTheRingFromTheWritePosition) {
  // kLast is the highest ring index; several cases write there to test the wrap from the ring's
  // end back to frame 0.
  constexpr std::uint32_t kLast = layout::kFrameCount - 1;
  struct Case {
    const char* what;
    std::vector<std::pair<std::uint32_t, int>> frames;  // index, seconds after the first sample
    // Unroll starts at this index and wraps. An index past the ring starts at frame 0: the
    // kFrameCount + 5 case expects {0, kLast}, not the order that starting at 5 would give.
    std::uint32_t writeIndex;
    std::vector<std::uint32_t> order;
  };
  // Example for "invalid frames left out": only 0, 2 and 4 are valid, so starting at 3 gives 4,
  // then wraps to 0 and 2. The clock-set-back case shows the order is the ring's, never sorted by
  // time.
  const Case cases[] = {
      {"write position in the middle", {{0, 30}, {1, 40}, {2, 50}, {3, 0}, {4, 10}, {5, 20}}, 3, {3, 4, 5, 0, 1, 2}},
      {"invalid frames left out", {{0, 30}, {2, 50}, {4, 10}}, 3, {4, 0, 2}},
      {"write position on the last frame", {{0, 10}, {kLast, 0}}, kLast, {kLast, 0}},
      {"write position on frame 0", {{0, 0}, {kLast, 10}}, 0, {0, kLast}},
      {"write position beyond the ring", {{0, 0}, {kLast, 10}}, layout::kFrameCount + 5, {0, kLast}},
      {"a clock set back keeps ring order", {{0, 100}, {1, 50}, {2, 60}}, 0, {0, 1, 2}},
  };
  // One timeline serves every case, so each Unroll must replace the previous case's frames rather
  // than add to them.
  FrameTimeline timeline;
  for (const Case& c : cases) {
    RecorderImage image;
    for (const auto& [n, offset] : c.frames) WriteFrameAt(image, n, offset);
    // No case writes index 7, so this frame with a wrong check must be left out of every expected
    // order.
    samples::WriteFrame(image, 7, test::FullFrame(), samples::Check::Wrong);
    timeline.Unroll(image, c.writeIndex);
    EXPECT_EQ(FramesOf(timeline), c.order) << c.what;
    // Found without unrolling: the time of the timeline's last frame.
    EXPECT_EQ(NewestFrameSeconds(image, c.writeIndex), timeline.frames().back().seconds) << c.what;
  }
  // An image with no valid frame gives no newest time at all, not a zero.
  EXPECT_EQ(NewestFrameSeconds(RecorderImage{}, 3), std::nullopt) << "no valid frame";
}

TEST(FrameTimeline, KeepsEachFramesTime) {
  RecorderImage image;
  // Frame 10 is at the base moment 542012700, and frame 11 is 3661 s later, one second over an
  // hour.
  WriteFrameAt(image, 10, 0);
  WriteFrameAt(image, 11, 3661);
  FrameTimeline timeline;
  // Starting at 10 puts frame 10 first and frame 11 second.
  timeline.Unroll(image, 10);
  ASSERT_EQ(timeline.frames().size(), 2u);
  EXPECT_EQ(timeline.frames()[0].seconds, 542012700);
  EXPECT_EQ(timeline.frames()[1].seconds, 542012700 + 3661);
  // The 3661 s step between the two frames is over the hour, so the pair counts as a break.
  EXPECT_TRUE(IsBreak(timeline.frames()[0], timeline.frames()[1]));
}

// Only the step between the two frames' seconds matters. Up to and including 3600 is no break;
// 3601 or any step back is a break.
TEST(IsBreak, APauseOfMoreThanAnHourOrAClockSetBack) {
  const std::pair<std::int64_t, bool> cases[] = {{0, false}, {1, false}, {3600, false}, {3601, true}, {-1, true}};
  for (const auto& [step, isBreak] : cases) {
    EXPECT_EQ(IsBreak({.frame = 0, .seconds = 1000}, {.frame = 1, .seconds = 1000 + step}), isBreak) << step;
  }
}

}  // namespace
}  // namespace em5
