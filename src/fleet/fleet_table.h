// The fleet table as people read it: its columns, their headings and the
// text of every cell, and the value each column sorts by. em5-cli's text
// table and the window's fleet tab show these.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "fleet/fleet_entry.h"

namespace em5::fleet {

// A member's value: none, a whole number (flags as 0 and 1), a fraction or a text.
using FieldValue = std::variant<std::monostate, std::int64_t, double, std::string_view>;
FieldValue FieldValueOf(const FleetEntry& entry, const EntryField& field);

// The position in kEntryFields of the member of that name. In a constant
// table a name no member has stops the build; elsewhere it throws.
constexpr std::size_t FieldIndex(std::string_view name) {
  const auto found = std::ranges::find(kEntryFields, name, &EntryField::name);
  if (found == kEntryFields.end()) throw std::invalid_argument("no member of the fleet row has this name");
  return static_cast<std::size_t>(found - kEntryFields.begin());
}
// The path: the name's bytes, whatever their encoding, where every other
// text is UTF-8.
bool IsPathField(const EntryField& field);

// The state of a file that is accepted.
inline constexpr std::string_view kAcceptedText = "принят";

struct FleetColumn {
  std::string_view name;
  std::string_view heading;
  // The cell's text; numbers with the decimal separator given.
  std::string (*text)(const FleetEntry& entry, std::string_view decimalSeparator);
  // The member of the row the column sorts by, its position in kEntryFields.
  std::size_t sortField;
};

std::string PathText(const FleetEntry& entry, std::string_view);
std::string FormCellText(const FleetEntry& entry, std::string_view);
std::string StateText(const FleetEntry& entry, std::string_view);
std::string ResourcePercentText(const FleetEntry& entry, std::string_view decimalSeparator);
std::string ResourceYearText(const FleetEntry& entry, std::string_view);
// The text of a member that is a text or a whole number.
template <auto Member>
std::string MemberText(const FleetEntry& entry, std::string_view) {
  const auto& value = entry.*Member;
  if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>) {
    return value;
  } else {
    return value ? std::to_string(*value) : std::string();
  }
}

// clang-format off
inline constexpr std::array<FleetColumn, 15> kFleetColumns = {{
    {"file", "Файл", PathText, FieldIndex("path")},
    {"form", "Форма", FormCellText, FieldIndex("form")},
    {"state", "Состояние", StateText, FieldIndex("accepted")},
    {"craneModel", "Марка крана", MemberText<&FleetEntry::craneModel>, FieldIndex("craneModel")},
    {"craneSerial", "Зав. №", MemberText<&FleetEntry::craneSerial>, FieldIndex("craneSerial")},
    {"registrationNumber", "Рег. №", MemberText<&FleetEntry::registrationNumber>, FieldIndex("registrationNumber")},
    {"owner", "Владелец", MemberText<&FleetEntry::owner>, FieldIndex("owner")},
    {"limiterSerial", "Зав. № ОГП", MemberText<&FleetEntry::limiterSerial>, FieldIndex("limiterSerial")},
    {"readingDate", "Дата считывания", MemberText<&FleetEntry::readingDate>, FieldIndex("readingSeconds")},
    {"normativeGroup", "Норм. группа", MemberText<&FleetEntry::normativeGroup>, FieldIndex("normativeGroup")},
    {"currentGroup", "Тек. группа", MemberText<&FleetEntry::currentGroup>, FieldIndex("currentGroup")},
    {"resourcePercent", "Ресурс, %", ResourcePercentText, FieldIndex("resourcePercent")},
    {"resourceYear", "Прогноз", ResourceYearText, FieldIndex("resourceYear")},
    {"powerOnTime", "Наработка, ч", MemberText<&FleetEntry::powerOnTime>, FieldIndex("powerOnSeconds")},
    {"overloads", "Перегрузки", MemberText<&FleetEntry::overloads>, FieldIndex("overloads")},
}};
// clang-format on

}  // namespace em5::fleet
