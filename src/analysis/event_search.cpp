#include "event_search.h"

#include <utility>

#include "image/frame.h"
#include "image/layout.h"

namespace em5 {

namespace {

// Scans every frame of the ring in index order, appending the first valid
// frame of each run of hits. The row is a constant, so its rules are called
// directly and inlined.
template <std::size_t Row>
void Scan(std::span<const std::uint8_t> ring, std::vector<SearchHit>& hits) {
  constexpr const EventKindRow& rule = kEventKindRows[Row];
  bool armed = true;
  for (std::uint32_t n = 0; n < layout::kFrameCount; ++n) {
    const FrameBytes frame = ring.subspan(std::size_t{n} * layout::kFrameSize).first<layout::kFrameSize>();
    if (!FrameIsValid(frame)) continue;
    const std::uint8_t value = frame[rule.field];
    if (armed && rule.isHit(value)) {
      hits.push_back({n, frame[frame_field::kDay], frame[frame_field::kMonth], frame[frame_field::kYear]});
      armed = false;
    } else if (rule.rearms(value)) {
      armed = true;
    }
  }
}

// The scan of the kind's row.
template <std::size_t... Row>
void ScanKind(EventKind kind, std::span<const std::uint8_t> ring, std::vector<SearchHit>& hits,
              std::index_sequence<Row...>) {
  ((kind == kEventKindRows[Row].kind ? Scan<Row>(ring, hits) : void()), ...);
}

}  // namespace

void EventSearch::Run(const RecorderImage& image, std::optional<EventKind> kind) {
  hits_.clear();
  if (!kind) return;
  // Room for one result per frame, made at the first search: no search reallocates.
  hits_.reserve(layout::kFrameCount);
  const auto ring = image.region(layout::kFrameRingOffset, layout::kFrameCount * layout::kFrameSize);
  ScanKind(*kind, ring, hits_, std::make_index_sequence<kEventKindRows.size()>{});
}

}  // namespace em5
