#include "event_search.h"

#include "image/frame.h"
#include "image/layout.h"

namespace em5 {

namespace {

// Scans every frame of the ring in index order, appending the first valid
// frame of each run of hits.
template <class Rule>
void Scan(std::span<const std::uint8_t> ring, std::vector<SearchHit>& hits) {
  bool armed = true;
  for (std::uint32_t n = 0; n < layout::kFrameCount; ++n) {
    const FrameBytes frame = ring.subspan(std::size_t{n} * layout::kFrameSize).first<layout::kFrameSize>();
    if (!FrameIsValid(frame)) continue;
    const std::uint8_t value = frame[Rule::kField];
    if (armed && Rule::IsHit(value)) {
      hits.push_back({n, frame[frame_field::kDay], frame[frame_field::kMonth], frame[frame_field::kYear]});
      armed = false;
    } else if (Rule::Rearms(value)) {
      armed = true;
    }
  }
}

}  // namespace

std::optional<EventKind> EventKindAt(std::ptrdiff_t listPosition) {
  if (listPosition < 0 || listPosition >= static_cast<std::ptrdiff_t>(kEventKinds.size())) return std::nullopt;
  return kEventKinds[static_cast<std::size_t>(listPosition)];
}

EventSearch::EventSearch() { hits_.reserve(layout::kFrameCount); }

void EventSearch::Run(const RecorderImage& image, std::optional<EventKind> kind) {
  hits_.clear();
  if (!kind) return;
  const auto ring = image.region(layout::kFrameRingOffset, layout::kFrameCount * layout::kFrameSize);
  switch (*kind) {
    case EventKind::LoadAbove110:
      return Scan<event_rule::LoadAbove110>(ring, hits_);
    case EventKind::LoadFrom120:
      return Scan<event_rule::LoadFrom120>(ring, hits_);
    case EventKind::PowerOn:
      return Scan<event_rule::PowerOn>(ring, hits_);
    case EventKind::DangerousVoltage:
      return Scan<event_rule::DangerousVoltage>(ring, hits_);
    case EventKind::SetupMode:
      return Scan<event_rule::SetupMode>(ring, hits_);
  }
}

}  // namespace em5
