#include "event_search.h"

#include <array>
#include <bit>
#include <utility>

#include "image/frame.h"
#include "image/frames_by_vectors.h"
#include "image/layout.h"

namespace em5 {

namespace {

#if defined(__wasm_simd128__)
// The values of a frame field for which a rule holds, as 256 bits: value v
// is bit v % 8 of byte v / 8.
using ValueSet = std::array<std::uint8_t, 32>;

constexpr ValueSet ValuesWhere(bool (*rule)(std::uint8_t)) {
  ValueSet set{};
  for (unsigned value = 0; value <= UINT8_MAX; ++value) {
    if (rule(static_cast<std::uint8_t>(value))) set[value / 8] |= static_cast<std::uint8_t>(1U << (value % 8));
  }
  return set;
}

// Bit i set when lane i of the values is in the set: the set's byte looked up
// in its two halves, then the value's bit of it.
inline std::uint32_t InSet(v128_t values, const ValueSet& set) {
  const v128_t byteAt = wasm_u8x16_shr(values, 3);
  const v128_t byte = wasm_v128_or(wasm_i8x16_swizzle(wasm_v128_load(set.data()), byteAt),
                                   wasm_i8x16_swizzle(wasm_v128_load(set.data() + 16),
                                                      wasm_i8x16_sub(byteAt, wasm_i8x16_splat(16))));
  const v128_t bit = wasm_i8x16_swizzle(wasm_i8x16_const(1, 2, 4, 8, 16, 32, 64, -128, 0, 0, 0, 0, 0, 0, 0, 0),
                                        wasm_v128_and(values, wasm_i8x16_splat(7)));
  return wasm_i8x16_bitmask(wasm_i8x16_ne(wasm_v128_and(byte, bit), wasm_i8x16_splat(0)));
}

// One field of each frame of a group, frame i in lane i.
template <std::size_t Field, std::size_t... Frame>
v128_t FieldOfFrames(FrameGroupBytes group, std::index_sequence<Frame...>) {
  return wasm_u8x16_make(group[Frame * layout::kFrameSize + Field]...);
}

// Scans the ring in index order sixteen frames at a time, appending the
// first valid frame of each run of hits: each group's valid frames that are
// hits and those that re-arm are found by vectors, and only the frames that
// change the search's state are taken one by one (while armed the next hit,
// while disarmed the next frame that re-arms).
template <std::size_t Row>
void Scan(std::span<const std::uint8_t> ring, std::vector<SearchHit>& hits) {
  constexpr const EventKindRow& rule = kEventKindRows[Row];
  static constexpr ValueSet kHitValues = ValuesWhere(rule.isHit);
  static constexpr ValueSet kRearmValues = ValuesWhere(rule.rearms);
  bool armed = true;
  for (std::uint32_t first = 0; first < layout::kFrameCount; first += kFramesCheckedTogether) {
    const FrameGroupBytes group =
        ring.subspan(std::size_t{first} * layout::kFrameSize).first<FrameGroupBytes::extent>();
    const std::uint32_t valid = FramesSealedByVectors(group);
    const v128_t values = FieldOfFrames<rule.field>(group, std::make_index_sequence<kFramesCheckedTogether>{});
    const std::uint32_t hitFrames = valid & InSet(values, kHitValues);
    const std::uint32_t rearmFrames = valid & InSet(values, kRearmValues);
    std::uint32_t ahead = (1U << kFramesCheckedTogether) - 1;  // the frames of the group not yet passed
    for (;;) {
      const std::uint32_t next = (armed ? hitFrames : rearmFrames) & ahead;
      if (next == 0) break;
      const auto i = static_cast<std::uint32_t>(std::countr_zero(next));
      if (armed) {
        const auto frame = group.subspan(std::size_t{i} * layout::kFrameSize).first<layout::kFrameSize>();
        hits.push_back({first + i, frame[frame_field::kDay], frame[frame_field::kMonth], frame[frame_field::kYear]});
      }
      armed = !armed;
      ahead &= ~0U << (i + 1);
    }
  }
}
#else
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
#endif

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
