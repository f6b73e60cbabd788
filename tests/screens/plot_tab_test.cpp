#include "screens/plot_tab.h"

#include <gtest/gtest.h>

#include <vector>

#include "image/layout.h"

namespace em5 {
namespace {

// 05.03.2017 00:00:00 as seconds since 01.01.2000 (Python's datetime:
// (datetime(2017, 3, 5) - datetime(2000, 1, 1)).total_seconds()).
constexpr std::int64_t k05032017 = 541987200;

TEST(ParsePlotTime, TakesADayOrAMinuteWhole) {
  struct Case {
    const char* text;
    std::optional<TimeSpan> span;
  };
  const Case cases[] = {
      {"05.03.2017", TimeSpan{k05032017, k05032017 + 86399}},
      {"05.03.2017 07:05", TimeSpan{k05032017 + 25500, k05032017 + 25559}},
      {"29.02.2016 23:59",
       TimeSpan{k05032017 - 370 * kSecondsPerDay + 86340, k05032017 - 370 * kSecondsPerDay + 86399}},
      {"01.01.2000", TimeSpan{0, 86399}},
      {"29.02.2017", std::nullopt},  // no such day
      {"31.04.2017", std::nullopt},
      {"00.03.2017", std::nullopt},
      {"05.13.2017", std::nullopt},
      {"05.03.2017 24:00", std::nullopt},
      {"05.03.2017 07:60", std::nullopt},
      {"5.3.2017", std::nullopt},
      {"05.03.17", std::nullopt},
      {"05.03.2017 07:05:00", std::nullopt},
      {"05.03.2017 ", std::nullopt},
      {"2017-03-05", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto span = ParsePlotTime(c.text);
    ASSERT_EQ(span.has_value(), c.span.has_value()) << c.text;
    if (span) {
      EXPECT_EQ(span->first, c.span->first) << c.text;
      EXPECT_EQ(span->last, c.span->last) << c.text;
    }
  }
}

TEST(PositionsBetween, RunsFromTheFirstToTheLastFrameInsideEvenAcrossAClockSetBack) {
  // Positions 0..5; the clock is set back after position 3.
  const std::vector<TimedFrame> timeline = {{10, 100}, {11, 200}, {12, 300}, {13, 400}, {14, 150}, {15, 500}};
  struct Case {
    std::int64_t from, to;
    std::optional<PositionRun> run;
  };
  const Case cases[] = {
      {200, 300, PositionRun{1, 2}},
      {0, 1000, PositionRun{0, 5}},
      {150, 150, PositionRun{4, 4}},
      {120, 210, PositionRun{1, 4}},
      {450, 499, std::nullopt},
      {300, 200, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(PositionsBetween(timeline, c.from, c.to), c.run) << c.from << ".." << c.to;
  EXPECT_EQ(PositionsBetween({}, 0, 1000), std::nullopt);
}

TEST(TraceNamed, FindsEachTraceByItsOptionNameOnly) {
  for (std::size_t i = 0; i < kPlotTraces.size(); ++i) EXPECT_EQ(TraceNamed(kPlotTraces[i].option), i);
  for (const char* other : {"", "Load", "CheckBox_Load", "load,mass", "mas"}) {
    EXPECT_EQ(TraceNamed(other), std::nullopt) << other;
  }
}

// The sequences of frame indices the ranges hold, in order.
std::vector<std::uint32_t> Frames(const std::vector<range_dialog::FrameRange>& ranges) {
  std::vector<std::uint32_t> frames;
  for (const auto& range : ranges) {
    for (std::uint32_t n = range.first; n <= range.last; ++n) frames.push_back(n);
  }
  return frames;
}

TEST(SpanFrameRanges, RunInTimeOrderAndSplitWhereTheRingWraps) {
  constexpr std::uint32_t kLast = layout::kFrameCount - 1;
  // The ring unrolled from the write position 262140; frames 262142 and 2 are invalid.
  const std::vector<TimedFrame> timeline = {{262140, 0}, {262141, 1}, {kLast, 3}, {0, 4}, {1, 5}, {3, 7}, {4, 8}};
  struct Case {
    PositionRun span;
    std::vector<std::uint32_t> frames;
  };
  const Case cases[] = {
      {{0, 1}, {262140, 262141}},
      {{1, 2}, {262141, 262142, kLast}},
      {{2, 3}, {kLast, 0}},
      {{0, 6}, {262140, 262141, 262142, kLast, 0, 1, 2, 3, 4}},
      {{4, 5}, {1, 2, 3}},
      {{3, 3}, {0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Frames(SpanFrameRanges(timeline, c.span)), c.frames) << c.span.first << ".." << c.span.last;
  }
}

TEST(SpanReportRefusal, CountsTheFramesOfAllRangesAsTheRangeDialogDoes) {
  using Ranges = std::vector<range_dialog::FrameRange>;
  EXPECT_EQ(SpanReportRefusal(Ranges{{0, 1999}}), std::nullopt);
  EXPECT_EQ(SpanReportRefusal(Ranges{{5, 5}}), std::nullopt);
  EXPECT_EQ(SpanReportRefusal(Ranges{{0, 2000}}), range_dialog::kTooManyFrames);
  EXPECT_EQ(SpanReportRefusal(Ranges{{261144, 262143}, {0, 999}}), std::nullopt);
  EXPECT_EQ(SpanReportRefusal(Ranges{{261144, 262143}, {0, 1000}}), range_dialog::kTooManyFrames);
  EXPECT_EQ(SpanReportRefusal(Ranges{{0, 262143}}), range_dialog::kTooManyFrames);
}

}  // namespace
}  // namespace em5
