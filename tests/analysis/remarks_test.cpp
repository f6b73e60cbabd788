/*
 * Tests the RemarkList search for episodes: overloads, lifting in setup mode, dangerous voltage,
 * and the recorder's integrity. Images are built from test::RingFrame descriptions. FindRemarks
 * unrolls the ring from a write index into a FrameTimeline and hands its frames with the image to
 * RemarkList::Find. FoundOf reduces one kind's episodes to first frame, last frame and measure,
 * which ExpectEpisodes compares case by case. Further tests check one episode's peak, times and
 * positions, the order of kinds in episodes(), and WorstFirstOrder's ranking.
 */
#include "analysis/remarks.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "image/layout.h"
#include "support/frame_builders.h"

namespace em5 {
namespace {

constexpr std::uint32_t kLast = layout::kFrameCount - 1;
// This equals FrameSeconds of the RingFrame base moment, so an offset of 6 gives an episode end of
// kFirstSample + 6.
constexpr std::int64_t kFirstSample = 542012700;  // 05.03.2017 07:05:00

using test::kIdle;
using test::kSetup;
using test::kSetupInCycle;
using test::kWorking;
using CaseFrame = test::RingFrame;

// first and last are ring indices. measure depends on the kind: the highest load in percent for
// overloads, the count of frames for InvalidFrames, and seconds for ClockSetBack and PauseInCycle,
// as the cases below show.
struct Found {
  std::uint32_t first, last;
  std::int64_t measure;
  friend bool operator==(const Found&, const Found&) = default;
};
// gtest calls this to print a Found in failure messages, as "first..last (measure)".
void PrintTo(const Found& f, std::ostream* os) { *os << f.first << ".." << f.last << " (" << f.measure << ")"; }

RemarkList FindRemarks(const RecorderImage& image, std::uint32_t writeIndex) {
  FrameTimeline timeline;
  timeline.Unroll(image, writeIndex);
  RemarkList list;
  list.Find(image, timeline.frames());
  return list;
}

// The default kLast start suits frames written from index 0: kLast itself is usually unwritten, so
// the timeline runs 0, 1, 2 in ring order.
RemarkList FindRemarks(const std::vector<CaseFrame>& frames, std::uint32_t writeIndex = kLast) {
  RecorderImage image;
  for (const CaseFrame& f : frames) test::WriteRingFrame(image, f);
  return FindRemarks(image, writeIndex);
}

// Only the episodes of `kind` are kept, in the order of list.of.
std::vector<Found> FoundOf(const RemarkList& list, RemarkKind kind) {
  std::vector<Found> found;
  for (const Episode& episode : list.of(kind)) {
    found.push_back({episode.firstFrame, episode.lastFrame, episode.measure});
  }
  return found;
}

struct Case {
  const char* what;
  std::vector<CaseFrame> frames;
  RemarkKind kind;
  std::vector<Found> episodes;
  // A case that writes frames round the ring's end sets its own start, as the start decides which
  // frame comes first.
  std::uint32_t writeIndex = kLast;
};

void ExpectEpisodes(std::span<const Case> cases) {
  for (const Case& c : cases) EXPECT_EQ(FoundOf(FindRemarks(c.frames, c.writeIndex), c.kind), c.episodes) << c.what;
}

// Overload needs more than 110 %, and SevereOverload needs 120 % or more. For example, loads 112,
// 125, 118, then 100 make one overload over frames 0..2 whose measure is its peak, 125.
TEST(Remarks, OverloadsFollowTheSearchsThresholds) {
  using enum RemarkKind;
  const Case cases[] = {
      {"110 % is no overload, 111 % is", {{0, 0, kWorking, 110}, {1, 1, kWorking, 111}}, Overload, {{1, 1, 111}}},
      {"119 % is not severe, 120 % is", {{0, 0, kWorking, 119}, {1, 1, kWorking, 120}}, SevereOverload,
       {{1, 1, 120}}},
      {"a severe overload lies inside an overload",
       {{0, 0, kWorking, 112}, {1, 2, kWorking, 125}, {2, 4, kWorking, 118}, {3, 6, kWorking, 100}},
       Overload,
       {{0, 2, 125}}},
      {"a load back to 110 % ends an episode, as the condition no longer holds",
       {{0, 0, kWorking, 111}, {1, 2, kWorking, 110}, {2, 4, kWorking, 111}},
       Overload,
       {{0, 0, 111}, {2, 2, 111}}},
  };
  ExpectEpisodes(cases);
}

// A frame that fails its check neither ends a run nor adds its load: the 50 % frame between 121
// and 122 leaves one episode 0..2 with measure 122. A pause or step back that IsBreak treats as a
// break ends the run.
TEST(Remarks, RunsGoOnAcrossInvalidFramesAndEndAtABreak) {
  using enum RemarkKind;
  const Case cases[] = {
      {"joined across an invalid frame",
       {{0, 0, kWorking, 121}, {.n = 1, .offset = 2, .load = 50, .valid = false}, {2, 4, kWorking, 122}},
       SevereOverload,
       {{0, 2, 122}}},
      {"a pause of an hour does not cut it", {{0, 0, kWorking, 121}, {1, 3600, kWorking, 121}}, SevereOverload,
       {{0, 1, 121}}},
      {"a pause of more than an hour does",
       {{0, 0, kWorking, 121}, {1, 3601, kWorking, 121}},
       SevereOverload,
       {{0, 0, 121}, {1, 1, 121}}},
      {"a clock set back does", {{0, 10, kWorking, 121}, {1, 5, kWorking, 121}}, SevereOverload,
       {{0, 0, 121}, {1, 1, 121}}},
      {"a run over the ring's end, in time order",
       {{kLast - 1, 0, kWorking, 121}, {kLast, 2, kWorking, 121}, {0, 4, kWorking, 121}, {1, 6, kWorking, 50}},
       SevereOverload,
       {{kLast - 1, 0, 121}},
       2},
  };
  // In the ring-end case the start index 2 orders the frames kLast - 1, kLast, 0, 1, so the
  // episode begins at kLast - 1 and ends at frame 0, where the 50 % load stops it.
  ExpectEpisodes(cases);
}

// In setup mode, a running cycle or a load of 10 or more counts as lifting; a load of 9 without a
// cycle does not. The measure is the episode's highest load, so frames 0..1 give 40.
TEST(Remarks, LiftingInSetupModeNeedsACycleOrALoad) {
  using enum RemarkKind;
  const Case cases[] = {
      {"setup mode with a cycle and no load", {{0, 0, kSetupInCycle, 0}}, SetupLifting, {{0, 0, 0}}},
      {"setup mode with a load and no cycle", {{0, 0, kSetup, 10}}, SetupLifting, {{0, 0, 10}}},
      {"setup mode, idle, the empty hook: the limiter being set up", {{0, 0, kSetup, 9}}, SetupLifting, {}},
      {"a cycle and a load out of setup mode", {{0, 0, kWorking, 80}}, SetupLifting, {}},
      {"mode selection (bit 4) with bit 3 clear is still setup mode",
       {{0, 0, 0x30, 0}, {1, 1, 0x10, 40}, {2, 2, kWorking, 40}},
       SetupLifting,
       {{0, 1, 40}}},
  };
  ExpectEpisodes(cases);
}

// The low bits of the mode carry the voltage class. Frames 0..2 form one episode whose measure 4
// is the highest of the classes 2, 4 and 3, reached at frame 1. It counts as in a cycle because
// frame 2 is kWorking, and frame 3 ends it.
TEST(Remarks, DangerousVoltageTakesTheHighestClassAndWhetherACycleRan) {
  const RemarkList list = FindRemarks({{0, 0, kIdle | 2, 10, 102},
                                       {1, 3, kIdle | 4, 10, 104},
                                       {2, 6, kWorking | 3, 60, 103},
                                       {3, 9, kIdle, 10, 100},
                                       {4, 12, kIdle | 6, 10, 105},
                                       {5, 15, kIdle, 10, 106}});
  ASSERT_EQ(FoundOf(list, RemarkKind::DangerousVoltage), (std::vector<Found>{{0, 2, 4}, {4, 4, 0}}));
  const auto episodes = list.of(RemarkKind::DangerousVoltage);
  EXPECT_EQ(episodes[0].peakFrame, 1u);
  EXPECT_TRUE(episodes[0].inCycle);
  EXPECT_FALSE(episodes[1].inCycle);  // "РПК" names no line
}

TEST(Remarks, TheRecordersIntegrity) {
  using enum RemarkKind;
  // page is the number of frames on one page of the image; a gap of exactly that many invalid
  // frames is still no remark.
  const std::uint32_t page = layout::kFramesPerPage;
  // Gap counts: frames 10 and 11 + page leave 11..10 + page between them, exactly page frames.
  // Moving the second to 12 + page makes page + 1 frames, which is enough. Over the ring's end,
  // from start 1000 the frames kLast - 99..kLast and 0..99 give 100 + 100 = 200.
  const Case cases[] = {
      {"a page of invalid frames is no remark", {{10, 0}, {11 + page, 2}}, InvalidFrames, {}},
      {"one frame more is", {{10, 0}, {12 + page, 2}}, InvalidFrames, {{11, 11 + page, page + 1}}},
      {"invalid frames over the ring's end",
       {{kLast - 100, 0}, {100, 2}},
       InvalidFrames,
       {{kLast - 99, 99, 200}},
       1000},
      {"the clock set back", {{0, 100}, {1, 40}, {2, 42}}, ClockSetBack, {{0, 1, 60}}},
      {"a pause of more than an hour inside a cycle", {{0, 0}, {1, 3601}}, PauseInCycle, {{0, 1, 3601}}},
      {"a pause of an hour is none", {{0, 0}, {1, 3600}}, PauseInCycle, {}},
      {"a pause between cycles is none", {{0, 0}, {1, 3601, kIdle}, {2, 7300}}, PauseInCycle, {}},
  };
  ExpectEpisodes(cases);
}

// Only the gaps between valid frames count: unwritten frames before the first or after the last in
// timeline order are never reported.
TEST(Remarks, InvalidFramesOutsideTheRecordedSpanAreNoRemark) {
  // Written from frame 1000 to 1999 and never round the ring: the rest was
  // never written.
  RecorderImage image;
  // One frame per second from 1000 to 1999, and starting at 2000 puts every unwritten frame
  // outside that span. No gap is over an hour, so no remark of any kind remains.
  for (std::uint32_t n = 1000; n < 2000; ++n) test::WriteRingFrame(image, {n, static_cast<int>(n)});
  EXPECT_TRUE(FindRemarks(image, 2000).episodes().empty());
}

TEST(Remarks, ThePeakAndTheTimesOfAnEpisode) {
  // Loads 112, 130, 119, 130 stay above 110 %, and frame 4's default fields end the run. Two
  // frames tie at the peak of 130.
  const RemarkList list = FindRemarks(
      {{0, 0, kWorking, 112}, {1, 2, kWorking, 130}, {2, 4, kWorking, 119}, {3, 6, kWorking, 130}, {4, 8}});
  const auto overloads = list.of(RemarkKind::Overload);
  ASSERT_EQ(overloads.size(), 1u);
  const Episode& episode = overloads[0];
  // On a tie the earlier frame is the peak, so frame 1 wins over frame 3.
  EXPECT_EQ(episode.peakFrame, 1u);  // the first frame of the highest load
  EXPECT_EQ(episode.measure, 130);
  EXPECT_EQ(episode.start, kFirstSample);
  EXPECT_EQ(episode.end, kFirstSample + 6);
  // The duration is end minus start: frame 3 at +6 minus frame 0 at +0.
  EXPECT_EQ(episode.duration(), 6);
  // Positions count within the timeline's frames. The unwritten kLast is left out of the timeline,
  // so frame 0 is at position 0.
  EXPECT_EQ(episode.firstPosition, 0u);
  EXPECT_EQ(episode.lastPosition, 3u);
  EXPECT_TRUE(episode.inCycle);
}

TEST(Remarks, EachKindInTheOrderOfSeverity) {
  // Each kind appears here once: frame 1 is severe and frame 2 lifts in setup mode. Frame 3's time
  // of +1 follows +4, which is the clock set back. The expected list fixes the kinds' order, not
  // the frames' order in time.
  const RemarkList list = FindRemarks({{0, 0, kWorking, 111},
                                       {1, 2, kWorking, 121},
                                       {2, 4, kSetup, 30},
                                       {3, 1, kWorking, 50, 101}});
  std::vector<RemarkKind> kinds;
  for (const Episode& episode : list.episodes()) kinds.push_back(episode.kind);
  using enum RemarkKind;
  EXPECT_EQ(kinds, (std::vector{SevereOverload, SetupLifting, DangerousVoltage, Overload, ClockSetBack}));
}

// The result indexes `episodes`. Kind comes first, so the SevereOverload at 5 leads. Among
// overloads the 118 peak at 2 goes next, then the 20 s episode at 1. Episodes 0 and 3 tie on kind,
// peak and length, and come out in listed order, which is also their start order. The PauseInCycle
// at 4 is last despite its large measure.
TEST(Remarks, WorstFirstBySeverityThenPeakThenLength) {
  using enum RemarkKind;
  const std::vector<Episode> episodes = {
      {.kind = Overload, .firstPosition = 0, .start = 0, .end = 10, .measure = 115},
      {.kind = Overload, .firstPosition = 20, .start = 20, .end = 40, .measure = 115},
      {.kind = Overload, .firstPosition = 50, .start = 50, .end = 52, .measure = 118},
      {.kind = Overload, .firstPosition = 60, .start = 60, .end = 70, .measure = 115},
      {.kind = PauseInCycle, .firstPosition = 70, .start = 70, .end = 9000, .measure = 8930},
      {.kind = SevereOverload, .firstPosition = 90, .start = 90, .end = 90, .measure = 120},
  };
  EXPECT_EQ(WorstFirstOrder(episodes), (std::vector<std::uint32_t>{5, 2, 1, 0, 3, 4}));
}

}  // namespace
}  // namespace em5
