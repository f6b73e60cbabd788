/*
 * Does the plot tab's work over a timeline, the session's frames in time order by position. It
 * reads trace values from frames and parses a typed date, or a date and minute, into a span of
 * seconds. It finds the runs of positions each band covers, maps frame numbers to positions and
 * back onto ring ranges, and chooses round time steps for date marks and labelled ticks that fit
 * an axis. The functions share only constant tables, and the position lookups rely on the timeline
 * being in ring order from its first frame.
 */
#include "plot_tab.h"

#include <algorithm>
#include <cmath>

#include "image/byte_reader.h"
#include "image/frame_texts.h"
#include "image/layout.h"
#include "image/time_texts.h"

namespace em5 {

// A byte field gives its value as it stands; any other field is read as a 16-bit field at that
// offset. Either value is then multiplied by the trace's scale.
double TraceValue(const PlotTrace& trace, FrameBytes frame) {
  const double raw = trace.isByte ? frame[trace.field] : readI16le(frame, trace.field);
  return raw * trace.scale;
}

// Searches kPlotTraces in order for the option name and returns the index of the first match, or
// nothing for an unknown option.
std::optional<std::size_t> TraceNamed(std::string_view option) {
  const auto found = std::find_if(kPlotTraces.begin(), kPlotTraces.end(),
                                  [option](const PlotTrace& trace) { return trace.option == option; });
  if (found == kPlotTraces.end()) return std::nullopt;
  return static_cast<std::size_t>(found - kPlotTraces.begin());
}

namespace {

// Reads exactly `digits` decimal digits at `at` and moves past them.
std::optional<int> ReadDigits(std::string_view text, std::size_t& at, std::size_t digits) {
  // The position moves only after every digit has passed, so on any failure `at` is left where it
  // was.
  if (text.size() < at + digits) return std::nullopt;
  int value = 0;
  for (const char c : text.substr(at, digits)) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  at += digits;
  return value;
}

// Consumes one character, and only when it is the expected one.
bool ReadCharacter(std::string_view text, std::size_t& at, char expected) {
  if (at >= text.size() || text[at] != expected) return false;
  ++at;
  return true;
}

}  // namespace

std::optional<TimeSpan> ParsePlotTime(std::string_view text) {
  // Without a space the whole text is the date: find gives npos, and min clamps it to the size.
  const std::size_t dateEnd = std::min(text.find(' '), text.size());
  const std::optional<std::int64_t> midnight = ParseDateText(text.substr(0, dateEnd));
  if (!midnight) return std::nullopt;
  // A date alone covers its whole day, from midnight to one second before the next midnight.
  if (dateEnd == text.size()) return TimeSpan{.first = *midnight, .last = *midnight + kSecondsPerDay - 1};
  std::size_t at = dateEnd + 1;  // past the space before hh:mm
  const auto hour = ReadDigits(text, at, 2);
  // The hour must be exactly two digits from 00 to 23, followed by a colon.
  if (!hour || *hour > 23 || !ReadCharacter(text, at, ':')) return std::nullopt;
  const auto minute = ReadDigits(text, at, 2);
  // The minute must be exactly two digits from 00 to 59 and end the text, so a one-digit hour or
  // anything after the minute is refused.
  if (!minute || *minute > 59 || at != text.size()) return std::nullopt;
  const std::int64_t first = *midnight + *hour * kSecondsPerHour + *minute * kSecondsPerMinute;
  // A time covers its whole minute: 10:30 gives first = midnight + 37800 and last = first + 59.
  return TimeSpan{.first = first, .last = first + kSecondsPerMinute - 1};
}

std::string PlotNoteText(const ImageFacts& facts) {
  // An accepted image gets no note; any other gets its not-accepted prefix and the note that a
  // click does not move the frame viewer.
  if (facts.accepted()) return {};
  return NotAcceptedPrefix(facts) + "Щелчок не переводит просмотр кадров.";
}

bool InBand(const PlotBand& band, FrameBytes frame) {
  // A band with an event tests for that event's hit in the frame; a band without one tests whether
  // the frame's status byte is in a cycle.
  return band.event ? IsEventHit(*band.event, frame) : InCycle(frame[frame_field::kStatus]);
}

// Builds, for each band, the runs of timeline positions it covers. Bands whose event is also a
// remark kind copy the remarks' episodes, and all other bands are found by testing every frame.
BandRunLists BandRuns(const ImageFacts& facts) {
  BandRunLists runs;
  // The bands the remarks share, and those found here.
  std::array<bool, kPlotBands.size()> ofFrames{};
  for (std::size_t b = 0; b < kPlotBands.size(); ++b) {
    const std::optional<EventKind> event = kPlotBands[b].event;
    const auto shared = std::find_if(kRemarkKinds.begin(), kRemarkKinds.end(),
                                     [event](const RemarkKindRow& row) { return row.event == event; });
    // A band is scanned here when it has no event or when its event matches no remark kind.
    // Otherwise the first matching remark row's kind supplies the episodes, and the band is
    // skipped in the scan.
    ofFrames[b] = !event || shared == kRemarkKinds.end();
    if (ofFrames[b]) continue;
    for (const Episode& episode : facts.remarks().of(shared->kind)) {
      runs[b].push_back({episode.firstPosition, episode.lastPosition});
    }
  }
  const RecorderImage& image = facts.image();
  const auto timeline = facts.timeline();
  std::array<bool, kPlotBands.size()> open{};
  for (std::uint32_t p = 0; p < timeline.size(); ++p) {
    const FrameBytes frame = FrameAt(image, timeline[p].frame);
    // A run can continue only across neighbouring positions with no break between them, so
    // position 0 always starts a new run.
    const bool continues = p > 0 && !IsBreak(timeline[p - 1], timeline[p]);
    for (std::size_t b = 0; b < kPlotBands.size(); ++b) {
      if (!ofFrames[b]) continue;
      const bool in = InBand(kPlotBands[b], frame);
      // In the band, an open run with no break before it grows to this position, and otherwise a
      // new one-position run starts. Positions 3 and 4 in the band, a break, then 5 in the band
      // give runs {3,4} and {5,5}.
      if (in && open[b] && continues) {
        runs[b].back().last = p;
      } else if (in) {
        runs[b].push_back({p, p});
      }
      // Leaving the band clears `open`, so the next position in the band starts a fresh run.
      open[b] = in;
    }
  }
  return runs;
}

std::vector<std::uint32_t> BreakPositions(std::span<const TimedFrame> timeline) {
  std::vector<std::uint32_t> breaks;
  for (std::uint32_t p = 1; p < timeline.size(); ++p) {
    // Each break is recorded by the position before it: a break between positions 4 and 5 gives 4.
    if (IsBreak(timeline[p - 1], timeline[p])) breaks.push_back(p - 1);
  }
  return breaks;
}

std::optional<std::uint32_t> PositionOfFrame(std::span<const TimedFrame> timeline, std::uint32_t n) {
  if (timeline.empty()) return std::nullopt;
  // Along the timeline the distance round the ring from its first frame grows.
  const std::uint32_t origin = timeline.front().frame;
  const auto distance = [origin](std::uint32_t frame) {
    // Adding kFrameCount before subtracting keeps the unsigned distance from going below zero. In
    // a ring of N frames with origin N-2, frame 1 lies at distance 3.
    return (frame + layout::kFrameCount - origin) % layout::kFrameCount;
  };
  // This is a binary search by distance from the first frame, which holds only while distances
  // grow along the timeline.
  const auto found =
      std::lower_bound(timeline.begin(), timeline.end(), distance(n),
                       [&](const TimedFrame& timed, std::uint32_t sought) { return distance(timed.frame) < sought; });
  // Nothing is returned when the frame at the found distance is not n, that is, when n is not on
  // the timeline.
  if (found == timeline.end() || found->frame != n) return std::nullopt;
  return static_cast<std::uint32_t>(found - timeline.begin());
}

std::optional<PositionRun> PositionsBetween(std::span<const TimedFrame> timeline, std::int64_t from,
                                            std::int64_t to) {
  // The run reaches from the first position whose seconds lie in [from, to] to the last such
  // position, whatever lies between; nothing is returned when no position matches.
  const auto inside = [from, to](const TimedFrame& timed) { return timed.seconds >= from && timed.seconds <= to; };
  const auto first = std::find_if(timeline.begin(), timeline.end(), inside);
  if (first == timeline.end()) return std::nullopt;
  const auto last = std::find_if(timeline.rbegin(), timeline.rend(), inside);
  // A reverse iterator's distance from rend, less one, is the forward index: rbegin gives size -
  // 1.
  return PositionRun{.first = static_cast<std::uint32_t>(first - timeline.begin()),
                     .last = static_cast<std::uint32_t>(timeline.rend() - last - 1)};
}

std::vector<range_dialog::FrameRange> SpanFrameRanges(std::span<const TimedFrame> timeline, PositionRun span) {
  // Both span positions must lie within the timeline, since they are indexed without a check.
  const std::uint32_t first = timeline[span.first].frame;
  const std::uint32_t last = timeline[span.last].frame;
  // A span whose last frame number is lower than its first wraps round the ring. With N frames,
  // first 10 and last 3 give the ranges [10, N-1] and [0, 3].
  if (first <= last) return {{first, last}};
  return {{first, layout::kFrameCount - 1}, {0, last}};
}

std::optional<std::string_view> SpanReportRefusal(std::span<const range_dialog::FrameRange> ranges) {
  std::uint64_t frames = 0;
  // Each range is widened to 64 bits before one is added, and the sum is refused with
  // kTooManyFrames when it exceeds kMostFrames.
  for (const range_dialog::FrameRange& range : ranges) frames += std::uint64_t{range.last} - range.first + 1;
  if (frames > range_dialog::kMostFrames) return range_dialog::kTooManyFrames;
  return std::nullopt;
}

// Looks up each frame number from first to first + count - 1 and drops those not on the timeline.
// The positions found are sorted and joined into runs: 7, 8, 9 and 12 give {7,9} and {12,12}.
std::vector<PositionRun> PositionsOfFrames(std::span<const TimedFrame> timeline, std::uint32_t first,
                                           std::uint32_t count) {
  std::vector<std::uint32_t> positions;
  for (std::uint32_t n = first; n < first + count; ++n) {
    if (const auto position = PositionOfFrame(timeline, n)) positions.push_back(*position);
  }
  std::sort(positions.begin(), positions.end());
  std::vector<PositionRun> runs;
  for (const std::uint32_t position : positions) {
    if (!runs.empty() && runs.back().last + 1 == position) {
      runs.back().last = position;
    } else {
      runs.push_back({position, position});
    }
  }
  return runs;
}

namespace {

// A step between round times: a number of seconds, of weeks from a
// Monday, or of months from a January.
struct TickStep {
  // Second steps have a fixed length, while week and month steps count whole weeks and calendar
  // months, as RoundTimeIndex and RoundTime compute them.
  enum class Unit : std::uint8_t { Seconds, Weeks, Months } unit;
  std::int64_t size;
};

// clang-format off
constexpr std::array<TickStep, 22> kTickSteps = {{
    {TickStep::Unit::Seconds, kSecondsPerMinute}, {TickStep::Unit::Seconds, 2 * kSecondsPerMinute},
    {TickStep::Unit::Seconds, 5 * kSecondsPerMinute}, {TickStep::Unit::Seconds, 10 * kSecondsPerMinute},
    {TickStep::Unit::Seconds, 15 * kSecondsPerMinute}, {TickStep::Unit::Seconds, 30 * kSecondsPerMinute},
    {TickStep::Unit::Seconds, kSecondsPerHour}, {TickStep::Unit::Seconds, 2 * kSecondsPerHour},
    {TickStep::Unit::Seconds, 3 * kSecondsPerHour}, {TickStep::Unit::Seconds, 6 * kSecondsPerHour},
    {TickStep::Unit::Seconds, 12 * kSecondsPerHour}, {TickStep::Unit::Seconds, kSecondsPerDay},
    {TickStep::Unit::Seconds, 2 * kSecondsPerDay}, {TickStep::Unit::Weeks, 1}, {TickStep::Unit::Weeks, 2},
    {TickStep::Unit::Months, 1}, {TickStep::Unit::Months, 3}, {TickStep::Unit::Months, 6},
    {TickStep::Unit::Months, 12}, {TickStep::Unit::Months, 24}, {TickStep::Unit::Months, 60},
    {TickStep::Unit::Months, 120},
}};
// clang-format on

constexpr std::int64_t kSecondsPerWeek = 7 * kSecondsPerDay;
// 01.01.2000 was a Saturday; weeks run from the Monday after it.
constexpr std::int64_t kFirstMonday = 2 * kSecondsPerDay;
// Positions looked at over the stretch shown when choosing the step:
// more than any axis has pixels.
constexpr std::uint32_t kStepSamples = 4096;

// Rounds the quotient down rather than toward zero, so -1 by 60 gives -1 instead of 0. Every
// divisor used here is positive.
std::int64_t FloorDivide(std::int64_t value, std::int64_t by) { return value / by - (value % by < 0 ? 1 : 0); }

// Which round time of the step a time lies after: equal for the times
// between two round times.
std::int64_t RoundTimeIndex(const TickStep& step, std::int64_t seconds) {
  switch (step.unit) {
    case TickStep::Unit::Seconds:
      // Second steps count from 01.01.2000 itself.
      return FloorDivide(seconds, step.size);
    case TickStep::Unit::Weeks:
      // Weeks count from the first Monday, so each boundary is a Monday midnight. With a one-week
      // step, the Saturday 01.01.2000 gives index -1.
      return FloorDivide(seconds - kFirstMonday, step.size * kSecondsPerWeek);
    case TickStep::Unit::Months: {
      const CalendarDate date = DateOfSeconds(seconds);
      // Months are counted as year * 12 + month - 1, so a six-month step splits at January and
      // July: June of year Y gives 2Y, and July gives 2Y + 1.
      return FloorDivide(date.year * 12 + date.month - 1, step.size);
    }
  }
  // Reached only for a value outside the three units.
  return 0;
}

// The round time an index stands for, as seconds since 01.01.2000.
std::int64_t RoundTime(const TickStep& step, std::int64_t index) {
  switch (step.unit) {
    case TickStep::Unit::Seconds:
      return index * step.size;
    case TickStep::Unit::Weeks:
      return index * step.size * kSecondsPerWeek + kFirstMonday;
    case TickStep::Unit::Months: {
      const std::int64_t months = index * step.size;
      // Splits the month count back into a year, passed less 2000, and a month from 1 to 12, on
      // the month's first day. With a one-month step, index 24006 gives year 2000 and month 7.
      return SecondsOfDate(FloorDivide(months, 12) - 2000, months - FloorDivide(months, 12) * 12 + 1, 1);
    }
  }
  return 0;
}

// "hh:mm" of a time of day.
std::string ClockText(std::int64_t seconds) {
  // Floor division keeps the time of day between 0 and a day less one second, even for times
  // before 01.01.2000.
  const std::int64_t ofDay = seconds - FloorDivide(seconds, kSecondsPerDay) * kSecondsPerDay;
  return TwoDigitText(static_cast<int>(ofDay / kSecondsPerHour)) + ":" +
         TwoDigitText(static_cast<int>(ofDay % kSecondsPerHour / kSecondsPerMinute));
}

}  // namespace

namespace {

// "00.00.0000" and a margin of a character either side: the widest label, by
// which the plot counts how many marks its width holds.
constexpr std::size_t kLabelMarginCharacters = 2;
constexpr std::size_t kWidestLabelCharacters = 10 + kLabelMarginCharacters;

// The length of the longest newline-separated line. The loop runs until start passes the size, so
// the text after the last newline, even an empty one, counts as a line.
std::size_t LongestLineLength(std::string_view label) {
  std::size_t longest = 0;
  for (std::size_t start = 0; start <= label.size();) {
    const std::size_t end = std::min(label.find('\n', start), label.size());
    longest = std::max(longest, end - start);
    start = end + 1;
  }
  return longest;
}

}  // namespace

// Chooses the finest step of a day or more whose count of round-time changes over [from, to] is
// within mostTicks, falling back to the coarsest step. It then lists each round time of that step
// within the range, with its date text.
std::vector<DateMark> DateMarks(std::int64_t from, std::int64_t to, std::size_t mostTicks) {
  if (to < from || mostTicks == 0) return {};
  // `daily` is the first step of a day or longer, so date marks never use clock steps.
  const auto daily = std::find_if(kTickSteps.begin(), kTickSteps.end(), [](const TickStep& step) {
    return step.unit != TickStep::Unit::Seconds || step.size >= kSecondsPerDay;
  });
  const auto marks = [from, to](const TickStep& step) {
    // This counts the boundaries crossed, so a range that starts exactly on a round time holds one
    // mark more than the count.
    return RoundTimeIndex(step, to) - RoundTimeIndex(step, from);
  };
  const auto chosen = std::find_if(daily, kTickSteps.end(), [&](const TickStep& step) {
    return marks(step) <= static_cast<std::int64_t>(mostTicks);
  });
  const TickStep& step = chosen == kTickSteps.end() ? kTickSteps.back() : *chosen;
  std::vector<DateMark> dates;
  for (std::int64_t index = RoundTimeIndex(step, from); index <= RoundTimeIndex(step, to); ++index) {
    const std::int64_t time = RoundTime(step, index);
    // The first index's round time can lie before `from`, so each round time is checked against
    // the range.
    if (time >= from && time <= to) dates.push_back({time, DateTextOfSeconds(time)});
  }
  return dates;
}

// Places labelled ticks on timeline positions between the fractional positions `from` and `to`.
// The step is chosen from at most kStepSamples evenly spread positions. A tick goes where the
// round-time index changes, unless its label would crowd the one kept before it.
std::vector<TimeTick> TimeTicks(std::span<const TimedFrame> timeline, double from, double to, std::size_t mostTicks) {
  if (timeline.empty() || mostTicks == 0) return {};
  const double lastPosition = static_cast<double>(timeline.size() - 1);
  // A reversed range or one wholly outside the positions gives nothing, and so does a NaN, which
  // fails every comparison.
  if (!(from <= lastPosition && to >= 0 && from <= to)) return {};
  const auto first = static_cast<std::uint32_t>(std::ceil(std::max(from, 0.0)));
  const auto last = static_cast<std::uint32_t>(std::floor(std::min(to, lastPosition)));
  // A stretch of one position has no change to mark.
  if (first >= last) return {};

  // Evenly spread positions, the first and the last included.
  const std::uint32_t samples = std::min(last - first + 1, kStepSamples);
  const auto sampleAt = [&](std::uint32_t i) {
    // Since last > first, samples is at least 2 and samples - 1 is never zero. With first 0, last
    // 9999 and 4096 samples, sample i sits at 9999 * i / 4095.
    return first + static_cast<std::uint32_t>(std::uint64_t{last - first} * i / (samples - 1));
  };
  // Counts index changes between successive samples, and several round times passed between two
  // samples count as one change.
  const auto changesOver = [&](const TickStep& step) {
    std::size_t changes = 0;
    std::int64_t before = RoundTimeIndex(step, timeline[first].seconds);
    for (std::uint32_t i = 1; i < samples; ++i) {
      const std::int64_t index = RoundTimeIndex(step, timeline[sampleAt(i)].seconds);
      changes += index != before;
      before = index;
    }
    return changes;
  };
  const auto chosen = std::find_if(kTickSteps.begin(), kTickSteps.end(),
                                   [&](const TickStep& step) { return changesOver(step) <= mostTicks; });
  const TickStep& step = chosen == kTickSteps.end() ? kTickSteps.back() : *chosen;
  // Steps shorter than a day label the time of day, while longer steps label only the date.
  const bool clockLabels = step.unit == TickStep::Unit::Seconds && step.size < kSecondsPerDay;

  std::vector<TimeTick> ticks;
  // The positions a character of a label takes: `mostTicks` of the widest
  // labels fill the stretch shown.
  const double perCharacter =
      static_cast<double>(last - first) / static_cast<double>(mostTicks * kWidestLabelCharacters);
  // Half the positions a label and its margin take, measured by its longest line. With 1000
  // positions, mostTicks 10 and 12 characters per label (about 8.33 positions per character), a
  // 5-character clock takes (5+2) * 8.33 / 2, about 29.
  const auto halfRoom = [perCharacter](const std::string& label) {
    return static_cast<double>(LongestLineLength(label) + kLabelMarginCharacters) * perCharacter / 2;
  };
  std::string lastDate;
  const auto mark = [&](std::uint32_t position, std::int64_t index) {
    const std::int64_t time = RoundTime(step, index);
    std::string date = DateTextOfSeconds(time);
    std::string label = clockLabels ? ClockText(time) : date;
    // The date goes under the clock on the first label and whenever the day differs from that of
    // the last label kept.
    if (clockLabels && date != lastDate) label += "\n" + date;
    // A mark only where its label stands clear of the one before.
    if (!ticks.empty() && position - ticks.back().position < halfRoom(ticks.back().label) + halfRoom(label)) return;
    // lastDate moves on only when a label is kept, so a skipped label's new day shows on the next
    // label kept.
    if (clockLabels) lastDate = std::move(date);
    ticks.push_back({position, std::move(label)});
  };
  // Each round time reached between two samples, at the position that reached it.
  std::int64_t before = RoundTimeIndex(step, timeline[first].seconds);
  for (std::uint32_t i = 1; i < samples; ++i) {
    const std::uint32_t end = sampleAt(i);
    // A sample whose index equals the last one seen is passed over without looking at the
    // positions before it.
    if (RoundTimeIndex(step, timeline[end].seconds) == before) continue;
    // Otherwise every position since the previous sample is walked, so the tick lands on the first
    // position of each new index.
    for (std::uint32_t p = sampleAt(i - 1) + 1; p <= end; ++p) {
      const std::int64_t index = RoundTimeIndex(step, timeline[p].seconds);
      if (index == before) continue;
      before = index;
      // `before` moves on even when mark drops the tick for crowding.
      mark(p, index);
    }
  }
  return ticks;
}

}  // namespace em5
