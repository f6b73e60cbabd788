// The event search: one scan of the whole frame ring, from frame 0 in index
// order, for the first valid frame of each run of hits of one kind of event.
// After a hit the search is disarmed until a valid frame carries the kind's
// re-arm value; invalid frames are passed over and change nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "image/frame.h"
#include "image/recorder_image.h"

namespace em5 {

// The kinds of event, in the order of the condition list.
enum class EventKind {
  LoadAbove110,      // hit: load > 110 %; re-armed below 90 %
  LoadFrom120,       // hit: load >= 120 %; re-armed below 90 %
  PowerOn,           // hit: message 1; re-armed by any other message
  DangerousVoltage,  // hit: message 101 to 105; re-armed outside them
  SetupMode,         // hit: status bit 3 clear; re-armed when it is set
};
inline constexpr std::array<EventKind, 5> kEventKinds = {
    EventKind::LoadAbove110,     EventKind::LoadFrom120, EventKind::PowerOn,
    EventKind::DangerousVoltage, EventKind::SetupMode,
};
// Their texts in the condition list, which the remarks take for the kinds
// they share with the search.
inline constexpr std::array<std::string_view, kEventKinds.size()> kEventKindTexts = {
    "M > 110%", "M > 125%", "Включение питания", "Опасное напряжение", "Работа в настройке",
};
constexpr std::string_view EventKindText(EventKind kind) {
  return kEventKindTexts[static_cast<std::size_t>(kind)];
}

// The rule of each kind: the frame field it tests, when a valid frame is a
// hit, and when it re-arms the search. Here rather than beside the search, so
// that a pass that knows its kind (the remarks) tests it without a call.
namespace event_rule {
inline constexpr std::uint8_t kLoadRearmBelow = 90;

struct LoadAbove110 {
  static constexpr std::size_t kField = frame_field::kLoadPercent;
  static constexpr bool IsHit(std::uint8_t load) { return load > 110; }
  static constexpr bool Rearms(std::uint8_t load) { return load < kLoadRearmBelow; }
};
struct LoadFrom120 {
  static constexpr std::size_t kField = frame_field::kLoadPercent;
  static constexpr bool IsHit(std::uint8_t load) { return load >= 120; }
  static constexpr bool Rearms(std::uint8_t load) { return load < kLoadRearmBelow; }
};
struct PowerOn {
  static constexpr std::size_t kField = frame_field::kMessage;
  static constexpr bool IsHit(std::uint8_t message) { return message == kPowerOnMessage; }
  static constexpr bool Rearms(std::uint8_t message) { return !IsHit(message); }
};
struct DangerousVoltage {
  static constexpr std::size_t kField = frame_field::kMessage;
  static constexpr bool IsHit(std::uint8_t message) {
    return message >= kFirstVoltageMessage && message <= kLastVoltageMessage;
  }
  static constexpr bool Rearms(std::uint8_t message) { return !IsHit(message); }
};
struct SetupMode {
  static constexpr std::size_t kField = frame_field::kStatus;
  static constexpr bool IsHit(std::uint8_t status) { return InSetupMode(status); }
  static constexpr bool Rearms(std::uint8_t status) { return !IsHit(status); }
};

template <class Rule>
constexpr bool IsHitOf(FrameBytes frame) {
  return Rule::IsHit(frame[Rule::kField]);
}
}  // namespace event_rule

// Whether a valid frame is a hit for the kind, whatever came before it.
constexpr bool IsEventHit(EventKind kind, FrameBytes frame) {
  switch (kind) {
    case EventKind::LoadAbove110:
      return event_rule::IsHitOf<event_rule::LoadAbove110>(frame);
    case EventKind::LoadFrom120:
      return event_rule::IsHitOf<event_rule::LoadFrom120>(frame);
    case EventKind::PowerOn:
      return event_rule::IsHitOf<event_rule::PowerOn>(frame);
    case EventKind::DangerousVoltage:
      return event_rule::IsHitOf<event_rule::DangerousVoltage>(frame);
    case EventKind::SetupMode:
      return event_rule::IsHitOf<event_rule::SetupMode>(frame);
  }
  return false;
}

// The kind at a position of the condition list; none for a position outside
// it, as when no item is chosen.
std::optional<EventKind> EventKindAt(std::ptrdiff_t listPosition);

// One result: the frame at which an event begins, with the frame's date bytes
// as they were when it was found.
struct SearchHit {
  std::uint32_t frame = 0;
  std::uint8_t day = 0;
  std::uint8_t month = 0;
  std::uint8_t year = 0;  // year - 2000
};

class EventSearch {
 public:
  // Reserves room for one result per frame, once: no search reallocates.
  EventSearch();

  // Replaces the result list with the events of the kind in the image; with
  // no kind the list is left empty.
  void Run(const RecorderImage& image, std::optional<EventKind> kind);

  std::span<const SearchHit> hits() const { return hits_; }

 private:
  std::vector<SearchHit> hits_;
};

}  // namespace em5
