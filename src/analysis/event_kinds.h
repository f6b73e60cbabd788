// The kinds of event the search looks for, as one table: each row holds the
// item text of the condition list, what the kind finds (the tooltip of its
// item and of its lane under the plot), its name in typed records, the frame
// field the kind tests, when a valid frame is a hit, when a valid frame
// re-arms the search, and the colour of the kind's lane under the plot. The
// search, the search panel, the remarks, em5-cli and the plot all read their
// kinds from here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "image/frame.h"

namespace em5 {

// The kinds, in the order of the condition list; a kind's value is its row.
enum class EventKind : std::uint8_t {
  LoadAbove110,
  LoadFrom120,
  PowerOn,
  DangerousVoltage,
  SetupMode,
};

namespace event_rule {

// A load from 90 % up to the threshold neither hits nor re-arms.
inline constexpr std::uint8_t kLoadRearmBelow = 90;

constexpr bool IsLoadAbove110(std::uint8_t load) { return load > 110; }
constexpr bool IsLoadFrom120(std::uint8_t load) { return load >= 120; }
constexpr bool IsLoadBelowRearm(std::uint8_t load) { return load < kLoadRearmBelow; }
constexpr bool IsPowerOnMessage(std::uint8_t message) { return message == kPowerOnMessage; }
constexpr bool IsVoltageMessage(std::uint8_t message) {
  return message >= kFirstVoltageMessage && message <= kLastVoltageMessage;
}

// The re-arm rule of the kinds whose first frame that is no hit re-arms.
template <bool (*IsHit)(std::uint8_t)>
constexpr bool IsNot(std::uint8_t value) {
  return !IsHit(value);
}

}  // namespace event_rule

struct EventKindRow {
  EventKind kind;
  std::string_view text;  // its item in the condition list, its lane's caption
  std::string_view hint;  // what it finds: the tooltip of its item and its lane
  std::string_view key;   // its name in typed records
  std::size_t field;      // the frame field it tests, an unsigned byte
  bool (*isHit)(std::uint8_t value);
  bool (*rearms)(std::uint8_t value);
  std::uint32_t laneColour;  // 0xRRGGBB
};

// clang-format off
inline constexpr std::array<EventKindRow, 5> kEventKindRows = {{
    {.kind = EventKind::LoadAbove110, .text = "M > 110%",
     .hint = "Загрузка выше 110 %; следующее событие — после загрузки ниже 90 %",
     .key = "loadAbove110", .field = frame_field::kLoadPercent,
     .isHit = event_rule::IsLoadAbove110, .rearms = event_rule::IsLoadBelowRearm, .laneColour = 0xFF9090},
    {.kind = EventKind::LoadFrom120, .text = "M > 125%",
     .hint = "Загрузка от 120 %; следующее событие — после загрузки ниже 90 %",
     .key = "loadFrom120", .field = frame_field::kLoadPercent,
     .isHit = event_rule::IsLoadFrom120, .rearms = event_rule::IsLoadBelowRearm, .laneColour = 0xE00000},
    {.kind = EventKind::PowerOn, .text = "Включение питания",
     .hint = "Сообщение 1: питание включено",
     .key = "powerOn", .field = frame_field::kMessage,
     .isHit = event_rule::IsPowerOnMessage, .rearms = event_rule::IsNot<event_rule::IsPowerOnMessage>,
     .laneColour = 0x4060FF},
    {.kind = EventKind::DangerousVoltage, .text = "Опасное напряжение",
     .hint = "Сообщения 101–105: опасное напряжение",
     .key = "dangerousVoltage", .field = frame_field::kMessage,
     .isHit = event_rule::IsVoltageMessage, .rearms = event_rule::IsNot<event_rule::IsVoltageMessage>,
     .laneColour = 0xFF8000},
    {.kind = EventKind::SetupMode, .text = "Работа в настройке",
     .hint = "Бит 3 состояния снят: работа в режиме настройки",
     .key = "setupMode", .field = frame_field::kStatus,
     .isHit = InSetupMode, .rearms = event_rule::IsNot<InSetupMode>, .laneColour = 0xA0A000},
}};
// clang-format on

// Every kind has its row at the kind's own value, and every row its kind. The
// switch names every kind; a kind added to the enum without a case here is an
// error in any build, and one with a case but no row fails the assertion.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch-enum"
constexpr bool EveryKindHasItsRow() {
  std::size_t kinds = 0;
  for (std::size_t value = 0; value <= UINT8_MAX; ++value) {
    const auto kind = static_cast<EventKind>(value);
    switch (kind) {
      case EventKind::LoadAbove110:
      case EventKind::LoadFrom120:
      case EventKind::PowerOn:
      case EventKind::DangerousVoltage:
      case EventKind::SetupMode:
        if (value >= kEventKindRows.size() || kEventKindRows[value].kind != kind) return false;
        ++kinds;
        break;
      default:
        break;
    }
  }
  return kinds == kEventKindRows.size();
}
#pragma GCC diagnostic pop
static_assert(EveryKindHasItsRow(), "row n of the event kinds holds the kind of value n, one row per kind");

constexpr const EventKindRow& RowOf(EventKind kind) { return kEventKindRows[static_cast<std::size_t>(kind)]; }

// Whether a valid frame is a hit for the kind, whatever came before it.
inline bool IsEventHit(EventKind kind, FrameBytes frame) {
  const EventKindRow& row = RowOf(kind);
  return row.isHit(frame[row.field]);
}

// The kind at a position of the condition list; none for a position outside
// it, as when no item is chosen.
constexpr std::optional<EventKind> EventKindAt(std::ptrdiff_t listPosition) {
  if (listPosition < 0 || listPosition >= static_cast<std::ptrdiff_t>(kEventKindRows.size())) return std::nullopt;
  return kEventKindRows[static_cast<std::size_t>(listPosition)].kind;
}

}  // namespace em5
