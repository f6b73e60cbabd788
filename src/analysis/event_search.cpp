#include "event_search.h"

#include "image/frame.h"
#include "image/layout.h"

namespace em5 {

namespace {

constexpr std::uint8_t kLoadRearmBelow = 90;

bool IsVoltageMessage(std::uint8_t message) {
  return message >= kFirstVoltageMessage && message <= kLastVoltageMessage;
}

// The rule of each kind: the frame field it tests, when a valid frame is a
// hit, and when it re-arms the search.
struct LoadAbove110Rule {
  static constexpr std::size_t kField = frame_field::kLoadPercent;
  static bool IsHit(std::uint8_t load) { return load > 110; }
  static bool Rearms(std::uint8_t load) { return load < kLoadRearmBelow; }
};
struct LoadFrom120Rule {
  static constexpr std::size_t kField = frame_field::kLoadPercent;
  static bool IsHit(std::uint8_t load) { return load >= 120; }
  static bool Rearms(std::uint8_t load) { return load < kLoadRearmBelow; }
};
struct PowerOnRule {
  static constexpr std::size_t kField = frame_field::kMessage;
  static bool IsHit(std::uint8_t message) { return message == kPowerOnMessage; }
  static bool Rearms(std::uint8_t message) { return !IsHit(message); }
};
struct DangerousVoltageRule {
  static constexpr std::size_t kField = frame_field::kMessage;
  static bool IsHit(std::uint8_t message) { return IsVoltageMessage(message); }
  static bool Rearms(std::uint8_t message) { return !IsHit(message); }
};
struct SetupModeRule {
  static constexpr std::size_t kField = frame_field::kStatus;
  static bool IsHit(std::uint8_t status) { return InSetupMode(status); }
  static bool Rearms(std::uint8_t status) { return !IsHit(status); }
};

template <class Rule>
bool IsHitOf(FrameBytes frame) {
  return Rule::IsHit(frame[Rule::kField]);
}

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

bool IsEventHit(EventKind kind, FrameBytes frame) {
  switch (kind) {
    case EventKind::LoadAbove110:
      return IsHitOf<LoadAbove110Rule>(frame);
    case EventKind::LoadFrom120:
      return IsHitOf<LoadFrom120Rule>(frame);
    case EventKind::PowerOn:
      return IsHitOf<PowerOnRule>(frame);
    case EventKind::DangerousVoltage:
      return IsHitOf<DangerousVoltageRule>(frame);
    case EventKind::SetupMode:
      return IsHitOf<SetupModeRule>(frame);
  }
  return false;
}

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
      return Scan<LoadAbove110Rule>(ring, hits_);
    case EventKind::LoadFrom120:
      return Scan<LoadFrom120Rule>(ring, hits_);
    case EventKind::PowerOn:
      return Scan<PowerOnRule>(ring, hits_);
    case EventKind::DangerousVoltage:
      return Scan<DangerousVoltageRule>(ring, hits_);
    case EventKind::SetupMode:
      return Scan<SetupModeRule>(ring, hits_);
  }
}

}  // namespace em5
