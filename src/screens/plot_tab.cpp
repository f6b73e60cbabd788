#include "plot_tab.h"

#include <algorithm>
#include <cmath>

#include "image/byte_reader.h"
#include "image/frame_texts.h"
#include "image/layout.h"
#include "image/time_texts.h"

namespace em5 {

double TraceValue(const PlotTrace& trace, FrameBytes frame) {
  const double raw = trace.isByte ? frame[trace.field] : readI16le(frame, trace.field);
  return raw * trace.scale;
}

std::optional<std::size_t> TraceNamed(std::string_view option) {
  const auto found = std::ranges::find(kPlotTraces, option, &PlotTrace::option);
  if (found == kPlotTraces.end()) return std::nullopt;
  return static_cast<std::size_t>(found - kPlotTraces.begin());
}

namespace {

// Reads exactly `digits` decimal digits at `at` and moves past them.
std::optional<int> ReadDigits(std::string_view text, std::size_t& at, std::size_t digits) {
  if (text.size() < at + digits) return std::nullopt;
  int value = 0;
  for (const char c : text.substr(at, digits)) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  at += digits;
  return value;
}

bool ReadCharacter(std::string_view text, std::size_t& at, char expected) {
  if (at >= text.size() || text[at] != expected) return false;
  ++at;
  return true;
}

}  // namespace

std::optional<TimeSpan> ParsePlotTime(std::string_view text) {
  const std::size_t dateEnd = std::min(text.find(' '), text.size());
  const std::optional<std::int64_t> midnight = ParseDateText(text.substr(0, dateEnd));
  if (!midnight) return std::nullopt;
  if (dateEnd == text.size()) return TimeSpan{.first = *midnight, .last = *midnight + kSecondsPerDay - 1};
  std::size_t at = dateEnd + 1;  // past the space before hh:mm
  const auto hour = ReadDigits(text, at, 2);
  if (!hour || *hour > 23 || !ReadCharacter(text, at, ':')) return std::nullopt;
  const auto minute = ReadDigits(text, at, 2);
  if (!minute || *minute > 59 || at != text.size()) return std::nullopt;
  const std::int64_t first = *midnight + *hour * kSecondsPerHour + *minute * kSecondsPerMinute;
  return TimeSpan{.first = first, .last = first + kSecondsPerMinute - 1};
}

bool InBand(const PlotBand& band, FrameBytes frame) {
  return band.event ? IsEventHit(*band.event, frame) : InCycle(frame[frame_field::kStatus]);
}

std::vector<PositionRun> BandRuns(const RecorderImage& image, std::span<const TimedFrame> timeline,
                                  const PlotBand& band) {
  std::vector<PositionRun> runs;
  bool open = false;
  for (std::uint32_t p = 0; p < timeline.size(); ++p) {
    const bool in = InBand(band, FrameAt(image, timeline[p].frame));
    if (in && open && !IsBreak(timeline[p - 1], timeline[p])) {
      runs.back().last = p;
    } else if (in) {
      runs.push_back({p, p});
    }
    open = in;
  }
  return runs;
}

std::vector<std::uint32_t> BreakPositions(std::span<const TimedFrame> timeline) {
  std::vector<std::uint32_t> breaks;
  for (std::uint32_t p = 1; p < timeline.size(); ++p) {
    if (IsBreak(timeline[p - 1], timeline[p])) breaks.push_back(p - 1);
  }
  return breaks;
}

std::optional<std::uint32_t> PositionOfFrame(std::span<const TimedFrame> timeline, std::uint32_t n) {
  if (timeline.empty()) return std::nullopt;
  // Along the timeline the distance round the ring from its first frame grows.
  const std::uint32_t origin = timeline.front().frame;
  const auto distance = [origin](std::uint32_t frame) {
    return (frame + layout::kFrameCount - origin) % layout::kFrameCount;
  };
  const auto found = std::ranges::lower_bound(timeline, distance(n), {},
                                              [&](const TimedFrame& timed) { return distance(timed.frame); });
  if (found == timeline.end() || found->frame != n) return std::nullopt;
  return static_cast<std::uint32_t>(found - timeline.begin());
}

std::optional<PositionRun> PositionsBetween(std::span<const TimedFrame> timeline, std::int64_t from,
                                            std::int64_t to) {
  const auto inside = [from, to](const TimedFrame& timed) { return timed.seconds >= from && timed.seconds <= to; };
  const auto first = std::ranges::find_if(timeline, inside);
  if (first == timeline.end()) return std::nullopt;
  const auto last = std::ranges::find_if(timeline.rbegin(), timeline.rend(), inside);
  return PositionRun{.first = static_cast<std::uint32_t>(first - timeline.begin()),
                     .last = static_cast<std::uint32_t>(timeline.rend() - last - 1)};
}

std::vector<range_dialog::FrameRange> SpanFrameRanges(std::span<const TimedFrame> timeline, PositionRun span) {
  const std::uint32_t first = timeline[span.first].frame;
  const std::uint32_t last = timeline[span.last].frame;
  if (first <= last) return {{first, last}};
  return {{first, layout::kFrameCount - 1}, {0, last}};
}

std::optional<std::string_view> SpanReportRefusal(std::span<const range_dialog::FrameRange> ranges) {
  std::uint64_t frames = 0;
  for (const range_dialog::FrameRange& range : ranges) frames += std::uint64_t{range.last} - range.first + 1;
  if (frames > range_dialog::kMostFrames) return range_dialog::kTooManyFrames;
  return std::nullopt;
}

std::string PositionLabel(const RecorderImage& image, std::span<const TimedFrame> timeline, double position) {
  const double rounded = std::round(position);
  if (!(rounded >= 0 && rounded < static_cast<double>(timeline.size()))) return {};
  const OperationalFrame frame = DecodeFrame(FrameAt(image, timeline[static_cast<std::size_t>(rounded)].frame));
  std::string text = DateText(frame.day, frame.month, frame.year);
  text += '\n';
  AppendFrameTimeText(text, frame);
  return text;
}

}  // namespace em5
