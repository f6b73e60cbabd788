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
#include "screens/listing.h"

namespace em5::fleet {

// A member's value: none, a whole number (flags as 0 and 1), a fraction or a text.
using FieldValue = std::variant<std::monostate, std::int64_t, double, std::string_view>;
FieldValue FieldValueOf(const FleetEntry& entry, const EntryField& field);

// The member of that name in kEntryFields, or its end.
constexpr auto EntryFieldFound(std::string_view name) {
  return std::find_if(kEntryFields.begin(), kEntryFields.end(),
                      [name](const EntryField& field) { return field.name == name; });
}

// The position in kEntryFields of the member of that name. In a constant
// table a name no member has stops the build; elsewhere it throws.
constexpr std::size_t FieldIndex(std::string_view name) {
  const auto found = EntryFieldFound(name);
  if (found == kEntryFields.end()) throw std::invalid_argument("no member of the fleet row has this name");
  return static_cast<std::size_t>(found - kEntryFields.begin());
}
constexpr const EntryField& FieldNamed(std::string_view name) { return kEntryFields[FieldIndex(name)]; }

// The path: the name's bytes, whatever their encoding, where every other
// text is UTF-8.
bool IsPathField(const EntryField& field);

// How programs get a member of the row that is not given as it is (JSON,
// the CSV and the index's view `readings`): under another name (the exact
// characteristic number as `characteristicNumber`, the name every output
// gives it), a date text as an ISO date of the seconds it is the text of, a
// file's stamp in nanoseconds as an ISO time (a JSON number would lose its
// last digits), the failures typed, and the summary's text of a number given
// beside it and the failures' words not at all where the form is typed.
// Every other member is given as it is.
enum class ProgramForm { Plain, IsoDate, IsoDateTime, IsoStamp, Failures, ShownText };

struct ProgramMember {
  std::string_view name;   // the member of kEntryFields
  ProgramForm form;
  std::string_view typedName;  // its name in JSON Lines and in the view
  std::string_view seconds;    // IsoDate, IsoDateTime: the seconds since 01.01.2000 it is the text of
};

// clang-format off
inline constexpr std::array<ProgramMember, 12> kProgramMembers = {{
    {"modifiedNs", ProgramForm::IsoStamp, "modified", {}},
    {"changedNs", ProgramForm::IsoStamp, "changed", {}},
    {"reason", ProgramForm::ShownText, {}, {}},
    {"failures", ProgramForm::Failures, "failures", {}},
    {"readingDate", ProgramForm::IsoDate, "readingDate", "readingSeconds"},
    {"installationDate", ProgramForm::IsoDate, "installationDate", "installationSeconds"},
    {"characteristicNumber", ProgramForm::ShownText, {}, {}},
    {"characteristicValue", ProgramForm::Plain, "characteristicNumber", {}},
    {"powerOnTime", ProgramForm::ShownText, {}, {}},
    {"loadTime", ProgramForm::ShownText, {}, {}},
    {"oldestFrameDate", ProgramForm::IsoDateTime, "oldestFrameTime", "oldestFrameSeconds"},
    {"newestFrameDate", ProgramForm::IsoDateTime, "newestFrameTime", "newestFrameSeconds"},
}};
// clang-format on

constexpr bool IsEntryFieldName(std::string_view name) {
  return EntryFieldFound(name) != kEntryFields.end();
}
static_assert(std::all_of(kProgramMembers.begin(), kProgramMembers.end(),
                          [](const ProgramMember& member) {
                            return IsEntryFieldName(member.name) &&
                                   (member.seconds.empty() || IsEntryFieldName(member.seconds));
                          }),
              "every member the program forms name is a member of the row");

// The row of a member whose value is no plain value; none for every other.
const ProgramMember* ProgramMemberOf(const EntryField& field);

// A member as the listings' writers take it (screens/listing.h): what kind
// of value it holds, and the value as a cell; a date without seconds is the
// text it was given, as no calendar has it, or none. The path is the name's
// bytes, which a writer for programs makes UTF-8.
listing::Kind FieldKind(const EntryField& field);
listing::Cell FieldCell(const FleetEntry& entry, const EntryField& field);
// The member's name where programs get it.
std::string_view TypedName(const EntryField& field);
// Programs get every member but the summary's texts of numbers given beside
// them and the failures' words; people every member but the typed failures.
bool ForPrograms(const EntryField& field);
bool ForPeople(const EntryField& field);

// The state of a file that is accepted.
inline constexpr std::string_view kAcceptedText = "принят";
// The remarks of a file without any episode.
inline constexpr std::string_view kNoRemarksText = "нет";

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
// The kinds of remark the file has episodes of, the worst first:
// "M > 125%: 2; Опасное напряжение: 3; M > 110%: 41"; "нет" for none, empty
// for a file not accepted.
std::string RemarksText(const FleetEntry& entry, std::string_view);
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

// What a fleet manager asks first to the left, the file last.
// clang-format off
inline constexpr std::array<FleetColumn, 16> kFleetColumns = {{
    {"craneModel", "Марка крана", MemberText<&FleetEntry::craneModel>, FieldIndex("craneModel")},
    {"craneSerial", "Зав. №", MemberText<&FleetEntry::craneSerial>, FieldIndex("craneSerial")},
    {"owner", "Владелец", MemberText<&FleetEntry::owner>, FieldIndex("owner")},
    {"resourcePercent", "Ресурс, %", ResourcePercentText, FieldIndex("resourcePercent")},
    {"resourceYear", "Прогноз", ResourceYearText, FieldIndex("resourceYear")},
    {"state", "Состояние", StateText, FieldIndex("accepted")},
    {"registrationNumber", "Рег. №", MemberText<&FleetEntry::registrationNumber>, FieldIndex("registrationNumber")},
    {"limiterSerial", "Зав. № ОГП", MemberText<&FleetEntry::limiterSerial>, FieldIndex("limiterSerial")},
    {"readingDate", "Дата считывания", MemberText<&FleetEntry::readingDate>, FieldIndex("readingSeconds")},
    {"normativeGroup", "Норм. группа", MemberText<&FleetEntry::normativeGroup>, FieldIndex("normativeGroup")},
    {"currentGroup", "Тек. группа", MemberText<&FleetEntry::currentGroup>, FieldIndex("currentGroup")},
    {"powerOnTime", "Наработка, ч", MemberText<&FleetEntry::powerOnTime>, FieldIndex("powerOnSeconds")},
    {"overloads", "Перегрузки", MemberText<&FleetEntry::overloads>, FieldIndex("overloads")},
    // Sorted by the episodes of the worst kind.
    {"remarks", "Замечания", RemarksText, FieldIndex("severeOverloadEpisodes")},
    {"form", "Форма", FormCellText, FieldIndex("form")},
    {"file", "Файл", PathText, FieldIndex("path")},
}};
// clang-format on

}  // namespace em5::fleet
