// The operator dialog "TForm2": who read the recorder and for which crane.
// Its rows, the texts they start with, how many characters each takes and
// which text of the operator record each fills.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "files/operator_record.h"
#include "screens/geometry.h"

namespace em5::operator_dialog {

// The entry fields' initial texts and how many characters each takes: no more
// than its field of the operator record stores as typed (15 in a 16-byte
// field), so that what is typed is what is archived.
inline constexpr std::string_view kInitialName = "ФИО";
inline constexpr std::string_view kInitialCertificateNumber = "000000";
inline constexpr std::string_view kInitialRegistrationNumber = "000000";
inline constexpr std::size_t kNameMaxLength = 15;
inline constexpr std::size_t kOrganisationMaxLength = 40;
inline constexpr std::size_t kCertificateNumberMaxLength = 15;
inline constexpr std::size_t kOwnerMaxLength = 20;
inline constexpr std::size_t kRegistrationNumberMaxLength = 15;
inline constexpr std::size_t kCommissioningOrganisationMaxLength = 40;

inline constexpr std::string_view kName = "TForm2";
inline constexpr std::string_view kCaption = "Информация об операторе";
// From border to border, as the window manager frames it.
inline constexpr int kFrameWidth = 566;
inline constexpr int kFrameHeight = 299;
inline constexpr Point kScreenPosition{727, 275};

// Every entry field and the date label stand at this x, this size.
inline constexpr int kValueLeft = 184;
inline constexpr int kValueWidth = 300;
inline constexpr int kValueHeight = 21;

// The first row's value is a label showing today's date in the regional short
// form; the others are one-line entry fields.
inline constexpr std::string_view kDateLabel = "Label1";

struct Row {
  int top;
  std::string_view caption;
  std::string_view control;
  std::string_view initialText;
  std::size_t maxLength;  // 0 for the date label, which takes no input
  std::string OperatorTexts::*field;
};

inline constexpr std::array<Row, 7> kRows = {{
    {39, "Дата считывания:", kDateLabel, "", 0, &OperatorTexts::readingDate},
    {59, "Инормацию считал:", "Edit_Name", kInitialName, kNameMaxLength,
     &OperatorTexts::name},
    {83, "Организация:", "Edit_Org", "", kOrganisationMaxLength, &OperatorTexts::organisation},
    {107, "Удостоверение №:", "Edit_NUd", kInitialCertificateNumber,
     kCertificateNumberMaxLength, &OperatorTexts::certificateNumber},
    {133, "Владелец крана:", "Edit1", "", kOwnerMaxLength, &OperatorTexts::owner},
    {159, "Рег. номер крана:", "Edit2", kInitialRegistrationNumber,
     kRegistrationNumberMaxLength, &OperatorTexts::registrationNumber},
    {185, "Пуско-наладочная организация", "Edit3", "", kCommissioningOrganisationMaxLength,
     &OperatorTexts::commissioningOrganisation},
}};

struct Button {
  std::string_view name;
  std::string_view text;
  Point at;
  int width;
  int height;
};

inline constexpr Button kOkButton{"Button1", "ОК", {253, 223}, 85, 20};

// The keyboard focus order; the first control has the focus when the dialog opens.
inline constexpr std::array<std::string_view, 7> kFocusOrder = {"Edit_Org", "Edit_NUd", "Edit_Name", kOkButton.name,
                                                                "Edit1",    "Edit2",    "Edit3"};

}  // namespace em5::operator_dialog
