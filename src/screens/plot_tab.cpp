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
