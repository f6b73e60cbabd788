/*
 * Tests CycleList, which finds working cycles as runs of frames carrying status bit 5.
 * WriteCaseFrame writes frames with a chosen time, status, load and validity. FindCycles unrolls
 * the ring with FrameTimeline starting from a write index and runs the search over the frames in
 * time order. The cases check where cycles begin and end, the peak data of each cycle, the counts
 * per load range, and LoadRangeOf's bounds.
 */
#include "analysis/cycle_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "image/layout.h"
#include "samples/record_writer.h"
#include "support/frame_builders.h"

namespace em5 {
namespace {

// Index of the ring's last frame; passing it as the write index makes frame 0 the first in time.
constexpr std::uint32_t kLast = layout::kFrameCount - 1;
// The first cycle's start is expected to equal this, so the frames built carry this date and time
// at offset 0.
constexpr std::int64_t kFirstSample = 542012700;  // 05.03.2017 07:05:00

// One frame of a case: its index, seconds after 07:05:00, whether it carries
// status bit 5, its load in percent; or an invalid frame.
struct CaseFrame {
  std::uint32_t n;
  int offset = 0;
  bool inCycle = true;
  std::uint8_t load = 50;
  bool valid = true;
};

// Time is 07:05:00 plus offset: offset 3601 gives 29101 seconds, 08:05:01. Status 0x28 sets bits 5
// and 3, while 0x08 sets bit 3 alone. The mass, radius and mode are derived from load and offset,
// so a peak field shows which frame it came from.
void WriteCaseFrame(RecorderImage& image, const CaseFrame& f) {
  OperationalFrame frame = test::FullFrame();
  const int seconds = 7 * 3600 + 5 * 60 + f.offset;
  frame.hour = static_cast<std::uint8_t>(seconds / 3600);
  frame.minute = static_cast<std::uint8_t>(seconds / 60 % 60);
  frame.second = static_cast<std::uint8_t>(seconds % 60);
  frame.status = f.inCycle ? 0x28 : 0x08;
  frame.loadPercent = f.load;
  frame.loadMass = static_cast<std::int16_t>(f.load * 10);
  frame.radius = static_cast<std::int16_t>(1000 + f.offset);
  frame.modeTable = static_cast<std::uint8_t>(f.offset % 7);
  // An invalid frame is written with a wrong check.
  samples::WriteFrame(image, f.n, frame, f.valid ? samples::Check::Right : samples::Check::Wrong);
}

struct Found {
  std::uint32_t first, last;
  friend bool operator==(const Found&, const Found&) = default;
};
// Lets gtest print a cycle as first..last in failure messages.
void PrintTo(const Found& f, std::ostream* os) { *os << f.first << ".." << f.last; }

CycleList FindCycles(const std::vector<CaseFrame>& frames, std::uint32_t writeIndex) {
  RecorderImage image;
  for (const CaseFrame& f : frames) WriteCaseFrame(image, f);
  FrameTimeline timeline;
  timeline.Unroll(image, writeIndex);
  CycleList list;
  list.Find(image, timeline.frames());
  return list;
}

TEST(CycleList, RunsOfFramesWithBit5InTimeOrder) {
  struct Case {
    const char* what;
    std::vector<CaseFrame> frames;
    std::uint32_t writeIndex;
    std::vector<Found> cycles;
  };
  const Case cases[] = {
      {"an invalid frame does not end a cycle",
       {{0, 0}, {1, 1}, {.n = 2, .offset = 2, .valid = false}, {3, 3}, {4, 4, false}},
       kLast,
       {{0, 3}}},
      {"a frame without bit 5 ends it", {{0, 0}, {1, 1, false}, {2, 2}, {3, 3}}, kLast, {{0, 0}, {2, 3}}},
      {"a pause of an hour does not end it", {{0, 0}, {1, 3600}}, kLast, {{0, 1}}},
      {"a pause of more than an hour does", {{0, 0}, {1, 3601}, {2, 3602}}, kLast, {{0, 0}, {1, 2}}},
      {"a clock set back does", {{0, 10}, {1, 5}}, kLast, {{0, 0}, {1, 1}}},
      {"a cycle across the ring's end and start",
       {{kLast - 1, 0}, {kLast, 1}, {0, 2}, {1, 3, false}},
       2,
       {{kLast - 1, 0}}},
      {"one cycle from the write position round to the frame before it", {{0, 20}, {1, 21}, {2, 0}, {3, 1}}, 2,
       {{2, 1}}},
      {"no frame with bit 5", {{0, 0, false}, {1, 1, false}}, kLast, {}},
  };
  for (const Case& c : cases) {
    const CycleList list = FindCycles(c.frames, c.writeIndex);
    std::vector<Found> found;
    for (const WorkingCycle& cycle : list.cycles()) found.push_back({cycle.firstFrame, cycle.lastFrame});
    EXPECT_EQ(found, c.cycles) << c.what;
  }
}

TEST(CycleList, PeakStartDurationAndCountsByLoadRange) {
  // The first cycle is frames 0 to 3, offsets 0 to 20, so it lasts 20. Load 121 first appears at
  // frame 1 (offset 5), giving radius 1005, mode 5 % 7 = 5 and mass 1210. Frame 4 ends the cycle,
  // and frame 5 forms a cycle of its own.
  const CycleList list = FindCycles(
      {{0, 0, true, 50}, {1, 5, true, 121}, {2, 9, true, 121}, {3, 20, true, 90}, {4, 30, false}, {5, 40, true, 9}},
      kLast);
  ASSERT_EQ(list.cycles().size(), 2u);
  const WorkingCycle& first = list.cycles()[0];
  EXPECT_EQ(first.start, kFirstSample);
  EXPECT_EQ(first.duration, 20);
  EXPECT_EQ(first.peakLoadPercent, 121);
  EXPECT_EQ(first.peakMass, 1210);
  EXPECT_EQ(first.radiusAtPeak, 1005);  // the first frame of the peak
  EXPECT_EQ(first.peakFrame, 1u);
  EXPECT_EQ(first.modeTable, 5);
  EXPECT_EQ(list.cycles()[1].duration, 0);
  EXPECT_EQ(list.cycles()[1].peakFrame, 5u) << "a cycle of one frame peaks there";
  // One count per cycle by its peak: 121 falls in range 12, while the lone frame's 9 falls in
  // range 0.
  std::array<std::uint32_t, kLoadRangeCount> counts{};
  counts[0] = 1;
  counts[12] = 1;
  EXPECT_EQ(list.countsByLoadRange(), counts);
}

TEST(LoadRangeOf, ABoundCountsInTheRangeAboveIt) {
  // Ranges 0 to 9 are ten percent wide, 100 to 109 is 10 and 110 to 119 is 11, then 120 to 124,
  // 125 to 139, and from 140 up.
  const std::pair<std::uint8_t, std::size_t> cases[] = {{0, 0},    {9, 0},    {10, 1},   {99, 9},   {100, 10},
                                                        {110, 11}, {119, 11}, {120, 12}, {125, 13}, {139, 13},
                                                        {140, 14}, {255, 14}};
  for (const auto& [load, range] : cases) EXPECT_EQ(LoadRangeOf(load), range) << int(load);
}

}  // namespace
}  // namespace em5
