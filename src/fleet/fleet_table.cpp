/*
 * Turns a FleetEntry's members into values, kinds and cells for the listing writers, and into the
 * texts of the fleet table's columns. FieldValueOf reads a member through the pointer-to-member in
 * EntryField's variant. FieldKind chooses a kind from the member's program form, and failing that
 * from its C++ type. FieldCell joins the two, preferring a date's paired seconds. ProgramMemberOf
 * is the lookup shared by TypedName, ForPrograms and ForPeople. Column text functions all take the
 * decimal separator, used or not, so they fit FleetColumn's pointer type.
 */
#include "fleet_table.h"

#include <algorithm>
#include <type_traits>

#include "files/image_file.h"
#include "screens/resource_group.h"

namespace em5::fleet {

namespace {

// The two resource texts as the group "Ресурс" writes them.
std::array<std::string, kResourceLabelCount> ResourceCells(const FleetEntry& entry, std::string_view separator) {
  // Formats both texts from the parts that are set; index 0 is the percent and index 1 the year.
  return ResourceTexts({.percentUsed = entry.resourcePercent, .projectedYear = entry.resourceYear}, separator);
}

}  // namespace

// Chosen by the member's type: strings become views, int64 and bool become int64 (true is 1),
// typed failures become none, and any other member is unwrapped when set or is none when empty.
FieldValue FieldValueOf(const FleetEntry& entry, const EntryField& field) {
  return std::visit(
      [&entry](auto member) -> FieldValue {
        const auto& value = entry.*member;
        using Value = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, std::string>) {
          // The view points into `entry`, so the value must not outlive the entry.
          return std::string_view(value);
        } else if constexpr (std::is_same_v<Value, std::int64_t> || std::is_same_v<Value, bool>) {
          return static_cast<std::int64_t>(value);
        } else if constexpr (std::is_same_v<Value, std::vector<Failure>>) {
          // Typed failures have no plain value; `reason` words them.
          return std::monostate();
        } else if (value) {
          return *value;
        } else {
          return std::monostate();
        }
      },
      field.member);
}

// A linear search by name; null for a member given to programs as it is.
const ProgramMember* ProgramMemberOf(const EntryField& field) {
  const auto found = std::find_if(kProgramMembers.begin(), kProgramMembers.end(),
                                  [&field](const ProgramMember& member) { return member.name == field.name; });
  return found == kProgramMembers.end() ? nullptr : &*found;
}

listing::Kind FieldKind(const EntryField& field) {
  using listing::Kind;
  if (const ProgramMember* member = ProgramMemberOf(field)) {
    // Plain, Failures and ShownText fall through to the type-based choice, so
    // characteristicValue's kind comes from its type.
    switch (member->form) {
      case ProgramForm::IsoDate:
        return Kind::Date;
      case ProgramForm::IsoDateTime:
        return Kind::DateTime;
      case ProgramForm::IsoStamp:
        return Kind::Stamp;
      case ProgramForm::Plain:
      case ProgramForm::Failures:
      case ProgramForm::ShownText:
        break;
    }
  }
  return std::visit(
      [](auto member) {
        using Value = std::decay_t<decltype(std::declval<FleetEntry>().*member)>;
        // bool is tested before the whole numbers, so flags get Kind::Flag rather than
        // Kind::Whole.
        if constexpr (std::is_same_v<Value, bool>) {
          return Kind::Flag;
        } else if constexpr (std::is_same_v<Value, std::optional<double>>) {
          return Kind::Fraction;
        } else if constexpr (std::is_same_v<Value, std::int64_t> || std::is_same_v<Value, std::optional<std::int64_t>>) {
          return Kind::Whole;
        } else {
          return Kind::Text;
        }
      },
      field.member);
}

listing::Cell FieldCell(const FleetEntry& entry, const EntryField& field) {
  const FieldValue value = FieldValueOf(entry, field);
  const listing::Kind kind = FieldKind(field);
  // Only Date and DateTime members carry a seconds member; a Stamp is shown from its own
  // nanoseconds.
  const bool dated = kind == listing::Kind::Date || kind == listing::Kind::DateTime;
  if (dated) {
    // A dated kind comes only from a program member, so the pointer is not null. For readingDate
    // this reads readingSeconds; when those are known, the cell is a clock and the date text is
    // ignored.
    const FieldValue seconds = FieldValueOf(entry, FieldNamed(ProgramMemberOf(field)->seconds));
    if (const auto* known = std::get_if<std::int64_t>(&seconds)) {
      return listing::ClockCell(listing::ClockOfSeconds(*known));
    }
  }
  // Flags arrive here as 0 or 1 and become whole-number cells.
  if (const auto* number = std::get_if<std::int64_t>(&value)) return listing::WholeCell(*number);
  if (const auto* fraction = std::get_if<double>(&value)) return listing::FractionCell(*fraction);
  const auto* text = std::get_if<std::string_view>(&value);
  // A date without its text is none; any other text is itself, empty or not.
  if (!text || (dated && text->empty())) return listing::NoCell();
  return listing::TextCell(*text);
}

std::string_view TypedName(const EntryField& field) {
  const ProgramMember* member = ProgramMemberOf(field);
  // Falls back to the row's own name when there is no program member or its typedName is empty.
  return member && !member->typedName.empty() ? member->typedName : field.name;
}

bool ForPrograms(const EntryField& field) {
  const ProgramMember* member = ProgramMemberOf(field);
  // Only ShownText members are withheld from programs; ForPeople likewise withholds only Failures
  // members.
  return !member || member->form != ProgramForm::ShownText;
}

bool ForPeople(const EntryField& field) {
  const ProgramMember* member = ProgramMemberOf(field);
  return !member || member->form != ProgramForm::Failures;
}

bool IsPathField(const EntryField& field) { return field.member == EntryField::Member(&FleetEntry::path); }

std::string PathText(const FleetEntry& entry, std::string_view) { return entry.path; }

std::string FormCellText(const FleetEntry& entry, std::string_view) {
  if (entry.form.empty()) return {};
  // Any form key other than the raw dump's is shown as an archive.
  return std::string(FormText(entry.form == FormKey(FileForm::RawDump) ? FileForm::RawDump : FileForm::Archive));
}

std::string StateText(const FleetEntry& entry, std::string_view) {
  // A rejected file shows only its reason; an accepted one with a reason reads "принят: <reason>".
  if (!entry.accepted) return entry.reason;
  if (entry.reason.empty()) return std::string(kAcceptedText);
  return std::string(kAcceptedText) + ": " + entry.reason;
}

std::string ResourcePercentText(const FleetEntry& entry, std::string_view decimalSeparator) {
  // Checked first so that an unknown percent gives an empty cell.
  return entry.resourcePercent ? ResourceCells(entry, decimalSeparator)[0] : std::string();
}

std::string ResourceYearText(const FleetEntry& entry, std::string_view decimalSeparator) {
  return entry.resourceYear ? ResourceCells(entry, decimalSeparator)[1] : std::string();
}

std::string RemarksText(const FleetEntry& entry, std::string_view) {
  std::string text;
  // `counted` records whether any count is known at all. With counts {none, 0, 0}, the result is
  // "нет". With all counts none, it is empty. With {2, 0, 41}, it lists the first and third kinds,
  // in kRemarkKinds' order.
  bool counted = false;
  for (std::size_t k = 0; k < kRemarkKindCount; ++k) {
    const std::optional<std::int64_t>& count = entry.*kRemarkCountMembers[k];
    counted = counted || count.has_value();
    if (!count || *count == 0) continue;
    if (!text.empty()) text += "; ";
    text.append(kRemarkKinds[k].text).append(": ").append(std::to_string(*count));
  }
  return counted && text.empty() ? std::string(kNoRemarksText) : text;
}

}  // namespace em5::fleet
