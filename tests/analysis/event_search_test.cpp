/*
 * Tests EventSearch over a recorder image. WriteEventFrames stores each kind's value in
 * consecutive frames from a start index, Run searches for one kind, and the test compares the
 * frames of the hits. The cases show the rule: a hit is reported only while the search is armed,
 * and after a hit it stays disarmed until a value re-arms it. Invalid frames neither hit nor
 * re-arm. The armed state carries from frame to frame across the ring, and a random test checks
 * the search against a frame-by-frame model built from kEventKindRows.
 */
#include "analysis/event_search.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "image/frame.h"
#include "samples/record_writer.h"
#include "support/frame_builders.h"

namespace em5 {
namespace {

using test::kInvalid;
using test::WriteEventFrames;

std::vector<std::uint32_t> FramesFound(const EventSearch& search) {
  std::vector<std::uint32_t> frames;
  for (const SearchHit& hit : search.hits()) frames.push_back(hit.frame);
  return frames;
}

TEST(EventSearch, FirstValidFrameOfEachRunOfHits) {
  struct Case {
    EventKind kind;
    std::vector<int> values;  // of frames 0, 1, 2, ...
    std::vector<std::uint32_t> found;
  };
  // The cases show the limits. For load above 110, 111 hits, 89 re-arms and 90 or 95 do not. For
  // load from 120, 60 re-arms and 115 does not. For power on, 1 hits and any other value re-arms.
  // For dangerous voltage, 101 to 105 hit while 106 and 255 do not. For setup, a clear bit 3 hits.
  const Case cases[] = {
      {EventKind::LoadAbove110, {111, 111, 95, 111}, {0}},  // 95 lies in the band and does not re-arm
      {EventKind::LoadAbove110, {111, 80, 111}, {0, 2}},
      {EventKind::LoadAbove110, {110, 89, 111}, {2}},
      {EventKind::LoadAbove110, {111, 90, 111, 89, 255}, {0, 4}},
      {EventKind::LoadFrom120, {119, 89, 120}, {2}},
      {EventKind::LoadFrom120, {125, 115, 126, 60, 121}, {0, 4}},
      {EventKind::PowerOn, {1, 1, 0, 1}, {0, 3}},
      {EventKind::PowerOn, {1, 2, 1, 101, 1}, {0, 2, 4}},
      {EventKind::DangerousVoltage, {101, 105, 100, 103}, {0, 3}},
      {EventKind::DangerousVoltage, {106, 99, 104, 255}, {2}},
      {EventKind::SetupMode, {0x08, 0x00, 0x10, 0xF7, 0x28, 0xF0}, {1, 5}},  // only bit 3 counts
      {EventKind::PowerOn, {kInvalid, 1, kInvalid, 1, 0, 1}, {1, 5}},        // invalid frames do not re-arm
      {EventKind::LoadAbove110, {111, kInvalid, 80, kInvalid, 111}, {0, 4}},
  };
  // One object serves every case; each Run replaces its hits.
  EventSearch search;
  for (const Case& c : cases) {
    RecorderImage image;
    WriteEventFrames(image, c.kind, 0, c.values);
    search.Run(image, c.kind);
    EXPECT_EQ(FramesFound(search), c.found) << static_cast<int>(c.kind);
  }
}

TEST(EventSearch, SetupStretchFromFrame10To20IsOneResult) {
  RecorderImage image;
  std::vector<int> statuses(31, 0x08);
  // Eleven frames with bit 3 clear give only the first of them.
  for (std::size_t n = 10; n <= 20; ++n) statuses[n] = 0x00;
  WriteEventFrames(image, EventKind::SetupMode, 0, statuses);
  EventSearch search;
  search.Run(image, EventKind::SetupMode);
  EXPECT_EQ(FramesFound(search), std::vector<std::uint32_t>{10});
}

TEST(EventSearch, ArmedOrNotCarriesOverFromFrameToFrameAcrossTheRing) {
  RecorderImage image;
  // Frame 62 hits, and 63 and 64 are ignored while disarmed. 95 does not re-arm, 80 does, and 67
  // hits. Frames 126 and 127 re-arm, and 128 hits.
  WriteEventFrames(image, EventKind::LoadAbove110, 62, {111, 111, 111, 95, 80, 111});  // disarmed across 63 to 64
  WriteEventFrames(image, EventKind::LoadAbove110, 126, {80, 80, 111});                 // armed across 127 to 128
  WriteEventFrames(image, EventKind::LoadAbove110, 500, {80});
  // Frames 501 to 999 are left unwritten, and the state armed by frame 500 still holds at 1000.
  WriteEventFrames(image, EventKind::LoadAbove110, 1000, {111});  // armed through invalid frames
  EventSearch search;
  search.Run(image, EventKind::LoadAbove110);
  EXPECT_EQ(FramesFound(search), (std::vector<std::uint32_t>{62, 67, 128, 1000}));
}

TEST(EventSearch, HitOnLastFrameOfRingIsFound) {
  RecorderImage image;
  // 262'142 and 262'143 are the ring's last two frames; a hit on both counts once, and then a 0
  // before the 1 makes the last frame the hit.
  WriteEventFrames(image, EventKind::PowerOn, 262'142, {1, 1});
  WriteEventFrames(image, EventKind::PowerOn, 0, {0});
  EventSearch search;
  search.Run(image, EventKind::PowerOn);
  EXPECT_EQ(FramesFound(search), std::vector<std::uint32_t>{262'142});
  WriteEventFrames(image, EventKind::PowerOn, 262'142, {0, 1});
  search.Run(image, EventKind::PowerOn);
  EXPECT_EQ(FramesFound(search), std::vector<std::uint32_t>{262'143});
}

// Long runs of frames of values about every kind's limits, invalid frames
// among them, give the frames the rules give frame by frame: in WebAssembly
// the search takes sixteen frames at a time, where a group may hit, re-arm
// and hit again.
TEST(EventSearch, RandomRunsGiveTheFramesOfTheRulesFrameByFrame) {
  // Values just either side of every kind's limits (89/90, 100/101, 105/106, 110/111, 119/120),
  // status bytes with bit 3 set and clear, and invalid frames.
  const std::vector<int> pool = {kInvalid, 0, 1, 2, 8, 40, 80, 89, 90, 95, 100, 101, 103, 105,
                                 106, 110, 111, 119, 120, 125, 0x20, 0x28, 0xF7, 255};
  // A fixed seed gives the same values on every run, so a failure can be repeated.
  std::mt19937 random(29);
  std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
  EventSearch search;
  for (const EventKindRow& row : kEventKindRows) {
    // 4099 values starting at frame 13, so the runs begin and end partway through a sixteen-frame
    // group.
    std::vector<int> values(4099);
    for (int& value : values) value = pool[pick(random)];
    RecorderImage image;
    WriteEventFrames(image, row.kind, 13, values);
    std::vector<std::uint32_t> expected;
    // The model starts armed, skips invalid frames, reports a hit while armed and disarms;
    // otherwise a re-arming value arms it again.
    bool armed = true;
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (values[i] == kInvalid) continue;
      const auto value = static_cast<std::uint8_t>(values[i]);
      if (armed && row.isHit(value)) {
        expected.push_back(13 + static_cast<std::uint32_t>(i));
        armed = false;
      } else if (row.rearms(value)) {
        armed = true;
      }
    }
    search.Run(image, row.kind);
    EXPECT_EQ(FramesFound(search), expected) << row.key;
    // More than 20 hits per kind, so re-arming is exercised many times.
    EXPECT_GT(expected.size(), 20U) << row.key;
  }
}

TEST(EventSearch, NewSearchReplacesListAndNoKindLeavesItEmpty) {
  RecorderImage image;
  WriteEventFrames(image, EventKind::PowerOn, 0, {1, 0, 1});
  EventSearch search;
  search.Run(image, EventKind::PowerOn);
  // Running twice gives the same list, not one doubled.
  search.Run(image, EventKind::PowerOn);
  EXPECT_EQ(FramesFound(search), (std::vector<std::uint32_t>{0, 2}));
  // No kind leaves the list empty.
  search.Run(image, std::nullopt);
  EXPECT_TRUE(search.hits().empty());
}

TEST(EventSearch, NothingFoundInAnImageOfZeros) {
  const RecorderImage image;
  EventSearch search;
  // An image left all zeros yields no hit for any kind.
  for (const EventKindRow& row : kEventKindRows) {
    search.Run(image, row.kind);
    EXPECT_TRUE(search.hits().empty());
  }
}

TEST(EventKindAt, ListPositionsZeroToFourOthersChooseNothing) {
  // List positions 0 to 4 map to the kinds in order; positions outside that range give nothing.
  EXPECT_EQ(EventKindAt(-1), std::nullopt);
  EXPECT_EQ(EventKindAt(0), EventKind::LoadAbove110);
  EXPECT_EQ(EventKindAt(1), EventKind::LoadFrom120);
  EXPECT_EQ(EventKindAt(2), EventKind::PowerOn);
  EXPECT_EQ(EventKindAt(3), EventKind::DangerousVoltage);
  EXPECT_EQ(EventKindAt(4), EventKind::SetupMode);
  EXPECT_EQ(EventKindAt(5), std::nullopt);
}

}  // namespace
}  // namespace em5
