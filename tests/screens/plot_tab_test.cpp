#include "screens/plot_tab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "image/layout.h"
#include "samples/record_writer.h"
#include "screens/open_command.h"
#include "support/frame_builders.h"
#include "support/shown_image.h"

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

// A timeline of one frame every `step` seconds from `start`, frame indices from 0.
std::vector<TimedFrame> Every(std::int64_t step, std::int64_t start, std::uint32_t count) {
  std::vector<TimedFrame> timeline;
  for (std::uint32_t n = 0; n < count; ++n) timeline.push_back({n, start + n * step});
  return timeline;
}

TEST(TimeTicks, MarkRoundTimesOfTheFinestStepThatFits) {
  constexpr std::int64_t kMinute = 60;
  constexpr std::int64_t kDay = 86400;
  // 01.01.2017 00:00 is 63 days before 05.03.2017; it was a Sunday.
  constexpr std::int64_t k01012017 = k05032017 - 63 * kDay;
  using Ticks = std::vector<TimeTick>;
  struct Case {
    const char* what;
    std::vector<TimedFrame> timeline;
    std::size_t mostTicks;
    Ticks ticks;
  };
  const Case cases[] = {
      {"every minute from 10:30 to 14:29: hours, the first with its date",
       Every(kMinute, k05032017 + 630 * kMinute, 240), 4,
       Ticks{{30, "11:00\n05.03.2017"}, {90, "12:00"}, {150, "13:00"}, {210, "14:00"}}},
      {"every ten minutes from 20:00 over midnight: two hours, the date again after midnight",
       Every(10 * kMinute, k05032017 - 240 * kMinute, 48), 4,
       Ticks{{12, "22:00\n04.03.2017"}, {24, "00:00\n05.03.2017"}, {36, "02:00"}}},
      {"noon of 100 days: months", Every(kDay, k01012017 + kDay / 2, 100), 5,
       Ticks{{31, "01.02.2017"}, {59, "01.03.2017"}, {90, "01.04.2017"}}},
      {"noon of 40 days: weeks from Monday", Every(kDay, k01012017 + kDay / 2, 40), 7,
       Ticks{{1, "02.01.2017"}, {8, "09.01.2017"}, {15, "16.01.2017"}, {22, "23.01.2017"}, {29, "30.01.2017"},
             {36, "06.02.2017"}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TimeTicks(c.timeline, -0.5, c.timeline.size() - 0.5, c.mostTicks), c.ticks) << c.what;
  }
}

TEST(TimeTicks, KeepApartAndInsideWhatIsShownWhateverTheClock) {
  constexpr std::int64_t kMinute = 60;
  // Ten minutes of work at 10:00, then at 12:00, then the clock set back to 09:00.
  std::vector<TimedFrame> timeline = Every(kMinute, k05032017 + 600 * kMinute, 10);
  for (const TimedFrame& frame : Every(kMinute, k05032017 + 720 * kMinute, 100)) {
    timeline.push_back({frame.frame + 10, frame.seconds});
  }
  for (const TimedFrame& frame : Every(kMinute, k05032017 + 540 * kMinute, 90)) {
    timeline.push_back({frame.frame + 110, frame.seconds});
  }
  // Hours: 12:00, 13:00, 09:00 where the clock went back, 10:00.
  EXPECT_EQ(TimeTicks(timeline, 0, 199, 5),
            (std::vector<TimeTick>{{10, "12:00\n05.03.2017"}, {70, "13:00"}, {110, "09:00"}, {170, "10:00"}}));
  // Room for four dates holds the four hours, whose labels are narrower.
  EXPECT_EQ(TimeTicks(timeline, 0, 199, 4),
            (std::vector<TimeTick>{{10, "12:00\n05.03.2017"}, {70, "13:00"}, {110, "09:00"}, {170, "10:00"}}));
  // 11:00 at 40 and 12:00 ten positions later, after a pause: a label
  // "hh:mm" takes 7 of the 12 characters a quarter of 199 positions holds,
  // so 12:00 would touch 11:00 and its date; 13:00 stands clear of them.
  std::vector<TimedFrame> close = Every(kMinute, k05032017 + 620 * kMinute, 50);
  for (const TimedFrame& frame : Every(kMinute, k05032017 + 720 * kMinute, 150)) {
    close.push_back({frame.frame + 50, frame.seconds});
  }
  EXPECT_EQ(TimeTicks(close, 0, 199, 4),
            (std::vector<TimeTick>{{40, "11:00\n05.03.2017"}, {110, "13:00"}, {170, "14:00"}}));

  const std::vector<TimeTick> part = TimeTicks(timeline, 50.2, 150.7, 10);
  ASSERT_FALSE(part.empty());
  EXPECT_GE(part.front().position, 51u);
  EXPECT_LE(part.back().position, 150u);
  EXPECT_TRUE(TimeTicks(timeline, 0, 199, 0).empty());
  EXPECT_TRUE(TimeTicks(timeline, 300, 400, 4).empty()) << "nothing of the timeline in view";
  EXPECT_TRUE(TimeTicks({}, 0, 10, 4).empty());
}

// An axis of time itself, as a crane's readings are plotted: round dates only.
TEST(DateMarks, RoundDatesOfTheFinestStepThatFits) {
  constexpr std::int64_t kDay = 86400;
  // 05.03.2017 was a Sunday.
  using Marks = std::vector<DateMark>;
  EXPECT_EQ(DateMarks(k05032017 + 3600, k05032017 + 3 * kDay + 60, 5),
            (Marks{{k05032017 + kDay, "06.03.2017"}, {k05032017 + 2 * kDay, "07.03.2017"},
                   {k05032017 + 3 * kDay, "08.03.2017"}}));
  EXPECT_EQ(DateMarks(k05032017, k05032017 + 20 * kDay, 4),
            (Marks{{k05032017 + kDay, "06.03.2017"}, {k05032017 + 8 * kDay, "13.03.2017"},
                   {k05032017 + 15 * kDay, "20.03.2017"}}))
      << "weeks from Monday";
  // From 05.03.2017 over two years and a half: half years, from January or July.
  const Marks years = DateMarks(k05032017, k05032017 + 900 * kDay, 6);
  ASSERT_FALSE(years.empty());
  for (const DateMark& mark : years) EXPECT_TRUE(mark.label.starts_with("01.01.") || mark.label.starts_with("01.07.")) << mark.label;
  EXPECT_LE(years.size(), 6u);
  EXPECT_TRUE(DateMarks(k05032017, k05032017 - 1, 5).empty());
}

TEST(PositionsOfFrames, OneStretchOrTwoWhereTheFramesStraddleTheRingsStart) {
  constexpr std::uint32_t kLast = layout::kFrameCount - 1;
  // Unrolled from the write position 3: frames 3 to 7, then 0 to 2; frame 5 is invalid.
  const std::vector<TimedFrame> wrapped = {{3, 0}, {4, 1}, {6, 3}, {7, 4}, {0, 5}, {1, 6}, {2, 7}};
  EXPECT_EQ(PositionsOfFrames(wrapped, 0, 6), (std::vector<PositionRun>{{0, 1}, {4, 6}}));
  EXPECT_EQ(PositionsOfFrames(wrapped, 3, 6), (std::vector<PositionRun>{{0, 3}}));
  EXPECT_EQ(PositionsOfFrames(wrapped, 100, 6), std::vector<PositionRun>{});
  // The last frames of the ring, with the write position before them.
  const std::vector<TimedFrame> end = {{kLast - 3, 0}, {kLast - 2, 1}, {kLast - 1, 2}, {kLast, 3}};
  EXPECT_EQ(PositionsOfFrames(end, kLast - 5, 6), (std::vector<PositionRun>{{0, 3}}));
}

TEST(BandRuns, EachBandsStretchesEndAtABreak) {
  RecorderImage image;
  // Loads in frames 0 to 5; frame 4 lies more than an hour after frame 3.
  const int loads[] = {115, 130, 50, 115, 115, 20};
  for (std::uint32_t n = 0; n < std::size(loads); ++n) {
    OperationalFrame frame = test::FullFrame();
    frame.loadPercent = static_cast<std::uint8_t>(loads[n]);
    frame.hour = static_cast<std::uint8_t>(n < 4 ? 7 : 9);
    frame.minute = static_cast<std::uint8_t>(n);
    frame.status = n == 2 ? 0x0E : 0x2E;  // frame 2 outside a cycle
    samples::WriteFrame(image, n, frame);
  }
  const SharedImageFacts facts = test::FactsOf(std::move(image));
  const BandRunLists runs = BandRuns(*facts);
  EXPECT_EQ(runs[0], (std::vector<PositionRun>{{0, 1}, {3, 3}, {4, 4}})) << "M > 110%";
  EXPECT_EQ(runs[1], (std::vector<PositionRun>{{1, 1}})) << "M > 125%: from 120 %";
  EXPECT_EQ(runs[5], (std::vector<PositionRun>{{0, 1}, {3, 3}, {4, 5}})) << "the working cycles";
  EXPECT_EQ(BreakPositions(facts->timeline()), std::vector<std::uint32_t>{3});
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

// Frames 0 to 9 a second apart, out of setup mode, with the load and message
// each is given; frame 4 invalid, and a pause of two hours before frame 7.
SharedImageFacts BandRing(const std::vector<std::pair<std::uint8_t, std::uint8_t>>& loadsAndMessages) {
  RecorderImage image;
  for (std::uint32_t n = 0; n < loadsAndMessages.size(); ++n) {
    OperationalFrame frame;
    frame.year = 17;
    frame.month = 3;
    frame.day = 5;
    frame.hour = static_cast<std::uint8_t>(n < 7 ? 7 : 9);
    frame.second = static_cast<std::uint8_t>(n);
    frame.status = kOutOfSetupBit;
    frame.loadPercent = loadsAndMessages[n].first;
    frame.message = loadsAndMessages[n].second;
    samples::WriteFrame(image, n, frame, n == 4 ? samples::Check::Wrong : samples::Check::Right);
  }
  return test::FactsOf(std::move(image));
}

PositionRun RunOf(const Episode& episode) { return {episode.firstPosition, episode.lastPosition}; }

TEST(BandRuns, AreTheRemarksEpisodesWhereTheyShareTheKindAndFollowTheSameRuleElsewhere) {
  // Positions 0 to 8: frame 4 is left out, so frames 5 to 9 are positions 4 to 8.
  const SharedImageFacts facts = BandRing({{111, 1}, {125, 1}, {50, 0}, {112, 1}, {0, 0}, {113, 1}, {115, 1}, {121, 1},
                                    {50, 101}, {50, 0}});
  const BandRunLists runs = BandRuns(*facts);
  const auto lane = [](auto sought) {
    return static_cast<std::size_t>(std::find_if(kPlotBands.begin(), kPlotBands.end(), sought) - kPlotBands.begin());
  };
  const auto band = [&](std::string_view caption) {
    return runs[lane([caption](const PlotBand& band) { return band.caption == caption; })];
  };
  using Runs = std::vector<PositionRun>;
  EXPECT_EQ(band("M > 110%"), (Runs{{0, 1}, {3, 5}, {6, 6}}));
  EXPECT_EQ(band("M > 125%"), (Runs{{1, 1}, {6, 6}}));
  EXPECT_EQ(band("Опасное напряжение"), (Runs{{7, 7}}));
  // Power on is no remark: the same rule, across the invalid frame and cut by the pause.
  EXPECT_EQ(band("Включение питания"), (Runs{{0, 1}, {3, 5}, {6, 6}}));
  for (const RemarkKindRow& kind : kRemarkKinds) {
    if (!kind.event) continue;
    Runs episodes;
    for (const Episode& episode : facts->remarks().of(kind.kind)) episodes.push_back(RunOf(episode));
    EXPECT_EQ(runs[lane([&kind](const PlotBand& band) { return band.event == kind.event; })], episodes) << kind.key;
  }
}

}  // namespace
}  // namespace em5
