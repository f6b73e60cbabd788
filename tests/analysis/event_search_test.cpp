#include "analysis/event_search.h"

#include <gtest/gtest.h>

#include <vector>

#include "image/frame.h"
#include "samples/record_writer.h"

namespace em5 {
namespace {

constexpr int kInvalid = -1;

// The field each kind tests.
void SetTestedField(OperationalFrame& frame, EventKind kind, std::uint8_t value) {
  switch (kind) {
    case EventKind::LoadAbove110:
    case EventKind::LoadFrom120:
      frame.loadPercent = value;
      break;
    case EventKind::PowerOn:
    case EventKind::DangerousVoltage:
      frame.message = value;
      break;
    case EventKind::SetupMode:
      frame.status = value;
      break;
  }
}

// Frames from `first` on carry the values in turn; kInvalid writes a frame
// with a wrong check byte. All other frames of the image are zero, so invalid.
void WriteFrames(RecorderImage& image, EventKind kind, std::uint32_t first, const std::vector<int>& values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    OperationalFrame frame;
    const bool invalid = values[i] == kInvalid;
    SetTestedField(frame, kind, static_cast<std::uint8_t>(invalid ? 0 : values[i]));
    samples::WriteFrame(image, first + static_cast<std::uint32_t>(i), frame,
                        invalid ? samples::Check::Wrong : samples::Check::Right);
  }
}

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
  EventSearch search;
  for (const Case& c : cases) {
    RecorderImage image;
    WriteFrames(image, c.kind, 0, c.values);
    search.Run(image, c.kind);
    EXPECT_EQ(FramesFound(search), c.found) << kEventKindTexts[static_cast<std::size_t>(c.kind)];
  }
}

TEST(EventSearch, SetupStretchFromFrame10To20IsOneResult) {
  RecorderImage image;
  std::vector<int> statuses(31, 0x08);
  for (std::size_t n = 10; n <= 20; ++n) statuses[n] = 0x00;
  WriteFrames(image, EventKind::SetupMode, 0, statuses);
  EventSearch search;
  search.Run(image, EventKind::SetupMode);
  EXPECT_EQ(FramesFound(search), std::vector<std::uint32_t>{10});
}

TEST(EventSearch, ArmedOrNotCarriesOverFromFrameToFrameAcrossTheRing) {
  RecorderImage image;
  WriteFrames(image, EventKind::LoadAbove110, 62, {111, 111, 111, 95, 80, 111});  // disarmed across 63 to 64
  WriteFrames(image, EventKind::LoadAbove110, 126, {80, 80, 111});                 // armed across 127 to 128
  WriteFrames(image, EventKind::LoadAbove110, 500, {80});
  WriteFrames(image, EventKind::LoadAbove110, 1000, {111});  // armed through invalid frames
  EventSearch search;
  search.Run(image, EventKind::LoadAbove110);
  EXPECT_EQ(FramesFound(search), (std::vector<std::uint32_t>{62, 67, 128, 1000}));
}

TEST(EventSearch, HitOnLastFrameOfRingIsFound) {
  RecorderImage image;
  WriteFrames(image, EventKind::PowerOn, 262'142, {1, 1});
  WriteFrames(image, EventKind::PowerOn, 0, {0});
  EventSearch search;
  search.Run(image, EventKind::PowerOn);
  EXPECT_EQ(FramesFound(search), std::vector<std::uint32_t>{262'142});
  WriteFrames(image, EventKind::PowerOn, 262'142, {0, 1});
  search.Run(image, EventKind::PowerOn);
  EXPECT_EQ(FramesFound(search), std::vector<std::uint32_t>{262'143});
}

TEST(EventSearch, NewSearchReplacesListAndNoKindLeavesItEmpty) {
  RecorderImage image;
  WriteFrames(image, EventKind::PowerOn, 0, {1, 0, 1});
  EventSearch search;
  search.Run(image, EventKind::PowerOn);
  search.Run(image, EventKind::PowerOn);
  EXPECT_EQ(FramesFound(search), (std::vector<std::uint32_t>{0, 2}));
  search.Run(image, std::nullopt);
  EXPECT_TRUE(search.hits().empty());
  EXPECT_EQ(SearchCountText(search.hits().size()), "Всего 0 записей");
}

TEST(EventSearch, NothingFoundInAnImageOfZeros) {
  const RecorderImage image;
  EventSearch search;
  for (const EventKind kind : kEventKinds) {
    search.Run(image, kind);
    EXPECT_TRUE(search.hits().empty());
  }
}

TEST(EventSearch, ItemTextIsIndexTwoSpacesAndDateOfFrame) {
  RecorderImage image;
  OperationalFrame frame;
  frame.year = 17;
  frame.month = 3;
  frame.day = 5;
  frame.message = 1;
  samples::WriteFrame(image, 1234, frame);
  frame.day = 25;
  frame.month = 12;
  frame.year = 9;
  samples::WriteFrame(image, 99, frame);
  WriteFrames(image, EventKind::PowerOn, 100, {0});
  EventSearch search;
  search.Run(image, EventKind::PowerOn);
  ASSERT_EQ(search.hits().size(), 2u);
  EXPECT_EQ(SearchItemText(search.hits()[0]), "99  25.12.2009");
  EXPECT_EQ(SearchItemText(search.hits()[1]), "1234  05.03.2017");
  EXPECT_EQ(SearchCountText(search.hits().size()), "Всего 2 записей");
}

TEST(EventKindAt, ListPositionsZeroToFourOthersChooseNothing) {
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
