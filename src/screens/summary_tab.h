// The summary tab "Основная": its group boxes, caption and value labels, the
// text of every value label, and what the tab shows at any moment. The window
// builds the tab from these tables and mirrors the state into its labels;
// em5-cli and the printed card read the same state.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/classification.h"
#include "files/operator_record.h"
#include "image/counters.h"
#include "image/identification.h"
#include "screens/geometry.h"

namespace em5 {

// The 41 value labels, in the order of the tab; each names its control.
enum class SummaryLabelId : std::uint8_t {
  Label_Name,
  Label_Org,
  Label_NUd,
  Label_DataSch,
  Label_NLMR,
  Label_Prog,
  Label_NumCh,
  Label_VRP,
  Label_IzgotLMR,
  Label_MKran,
  Label_IzgotKran,
  Label_GodIzgot,
  Label_Group,
  Label_Qn,
  Label_NKran,
  Label_RegNum,
  Label_Vlad,
  Label_Montag,
  Label_DataUst,
  Label_NGroup,
  Label_GroupA,
  Label_ClassUsage,
  Label_KNag,
  Label_RegQ,
  Label_NChNum,
  Label_ChNum,
  Label31,
  L_TimeAll,
  Label_TimeLoad,
  Label_Sum_Q,
  Label_NOverLoad,
  Label_K_P_110_125,
  Label_K_P_125,
  Label18,
  Label20,
  Label19,
  Label23,
  Label12,
  Label13,
  Label14,
  Label15
};
inline constexpr std::size_t kSummaryLabelCount = 41;

struct GroupBoxPlace {
  std::string_view name;
  std::string_view caption;
  Rect place;
};

inline constexpr std::string_view kBlank = "    ";

// A value label with the caption to its left (none for Label18 to Label23,
// whose left labels are themselves value labels). Places are inside the box.
struct SummaryLabel {
  SummaryLabelId id;
  std::string_view name;
  std::string_view groupBox;
  std::string_view caption;
  Point captionAt;
  Point valueAt;
  std::string_view initialText = kBlank;
};

// A caption that stands alone, without a value label of its own.
struct SummaryCaption {
  std::string_view groupBox;
  std::string_view caption;
  Point at;
};

inline constexpr std::array<GroupBoxPlace, 6> kSummaryGroupBoxes = {{
    {.name = "GroupBox10", .caption = "Информация об операторе", .place = {76, 21, 809, 52}},
    {.name = "GroupBox_PP_Izg", .caption = "Идентификация ограничителя", .place = {76, 81, 273, 153}},
    {.name = "GroupBox11", .caption = "Индентификация  крана", .place = {353, 81, 532, 100}},
    {.name = "GroupBox12", .caption = "Сервисная организация", .place = {353, 182, 532, 52}},
    {.name = "GroupBox5", .caption = "Информация о режимах работы и ресурсе ГПМ", .place = {76, 240, 809, 177}},
    {.name = "GroupBox1", .caption = "Наработка механизмов", .place = {76, 424, 809, 65}},
}};

// clang-format off
inline constexpr std::array<SummaryLabel, kSummaryLabelCount> kSummaryLabels = {{
    {.id = SummaryLabelId::Label_Name, .name = "Label_Name", .groupBox = "GroupBox10", .caption = "Инормацию считал:", .captionAt = {8, 16}, .valueAt = {124, 16}},
    {.id = SummaryLabelId::Label_Org, .name = "Label_Org", .groupBox = "GroupBox10", .caption = "Организация:", .captionAt = {8, 32}, .valueAt = {124, 32}},
    {.id = SummaryLabelId::Label_NUd, .name = "Label_NUd", .groupBox = "GroupBox10", .caption = "Удост. №:", .captionAt = {586, 16}, .valueAt = {649, 16}},
    {.id = SummaryLabelId::Label_DataSch, .name = "Label_DataSch", .groupBox = "GroupBox10", .caption = "Дата считывания:", .captionAt = {540, 32}, .valueAt = {649, 32}},
    {.id = SummaryLabelId::Label_NLMR, .name = "Label_NLMR", .groupBox = "GroupBox_PP_Izg", .caption = "Зав. №:", .captionAt = {8, 28}, .valueAt = {115, 28}},
    {.id = SummaryLabelId::Label_Prog, .name = "Label_Prog", .groupBox = "GroupBox_PP_Izg", .caption = "Программа:", .captionAt = {8, 47}, .valueAt = {115, 46}},
    {.id = SummaryLabelId::Label_NumCh, .name = "Label_NumCh", .groupBox = "GroupBox_PP_Izg", .caption = "Версия ПО:", .captionAt = {8, 64}, .valueAt = {115, 64}},
    {.id = SummaryLabelId::Label_VRP, .name = "Label_VRP", .groupBox = "GroupBox_PP_Izg", .caption = "Версия РП:", .captionAt = {8, 80}, .valueAt = {115, 80}},
    {.id = SummaryLabelId::Label_IzgotLMR, .name = "Label_IzgotLMR", .groupBox = "GroupBox_PP_Izg", .caption = "Изготовитель:", .captionAt = {8, 97}, .valueAt = {115, 97}},
    {.id = SummaryLabelId::Label_MKran, .name = "Label_MKran", .groupBox = "GroupBox11", .caption = "Марка крана: ", .captionAt = {8, 16}, .valueAt = {166, 16}},
    {.id = SummaryLabelId::Label_IzgotKran, .name = "Label_IzgotKran", .groupBox = "GroupBox11", .caption = "Завод-изготовитель:", .captionAt = {8, 32}, .valueAt = {166, 32}},
    {.id = SummaryLabelId::Label_GodIzgot, .name = "Label_GodIzgot", .groupBox = "GroupBox11", .caption = "Год изготовления:", .captionAt = {8, 48}, .valueAt = {166, 48}},
    {.id = SummaryLabelId::Label_Group, .name = "Label_Group", .groupBox = "GroupBox11", .caption = "Группа режима работы:", .captionAt = {8, 64}, .valueAt = {166, 64}},
    {.id = SummaryLabelId::Label_Qn, .name = "Label_Qn", .groupBox = "GroupBox11", .caption = "Грузоподъемность, т:", .captionAt = {8, 80}, .valueAt = {166, 80}},
    {.id = SummaryLabelId::Label_NKran, .name = "Label_NKran", .groupBox = "GroupBox11", .caption = "Зав.№:", .captionAt = {323, 16}, .valueAt = {376, 16}},
    {.id = SummaryLabelId::Label_RegNum, .name = "Label_RegNum", .groupBox = "GroupBox11", .caption = "Рег.№:", .captionAt = {323, 32}, .valueAt = {376, 32}},
    {.id = SummaryLabelId::Label_Vlad, .name = "Label_Vlad", .groupBox = "GroupBox11", .caption = "Владелец:", .captionAt = {304, 48}, .valueAt = {376, 48}},
    {.id = SummaryLabelId::Label_Montag, .name = "Label_Montag", .groupBox = "GroupBox12", .caption = "Пуско-наладочная организация:", .captionAt = {8, 16}, .valueAt = {187, 16}},
    {.id = SummaryLabelId::Label_DataUst, .name = "Label_DataUst", .groupBox = "GroupBox12", .caption = "Дата установки РП:", .captionAt = {8, 32}, .valueAt = {187, 32}},
    {.id = SummaryLabelId::Label_NGroup, .name = "Label_NGroup", .groupBox = "GroupBox5", .caption = "Нормативная группа классификации ГПМ в целом:", .captionAt = {8, 16}, .valueAt = {293, 16}},
    {.id = SummaryLabelId::Label_GroupA, .name = "Label_GroupA", .groupBox = "GroupBox5", .caption = "Текущая группа классификации ГПМ в целом:", .captionAt = {8, 32}, .valueAt = {293, 32}},
    {.id = SummaryLabelId::Label_ClassUsage, .name = "Label_ClassUsage", .groupBox = "GroupBox5", .caption = "Текущий класс использования:", .captionAt = {8, 48}, .valueAt = {293, 48}},
    {.id = SummaryLabelId::Label_KNag, .name = "Label_KNag", .groupBox = "GroupBox5", .caption = "Текущий коэффициент распределения нагрузок:", .captionAt = {8, 64}, .valueAt = {293, 64}},
    {.id = SummaryLabelId::Label_RegQ, .name = "Label_RegQ", .groupBox = "GroupBox5", .caption = "Текущий режим нагружения:", .captionAt = {8, 80}, .valueAt = {293, 80}},
    {.id = SummaryLabelId::Label_NChNum, .name = "Label_NChNum", .groupBox = "GroupBox5", .caption = "Нормативное характеристическое число:", .captionAt = {9, 96}, .valueAt = {293, 96}},
    {.id = SummaryLabelId::Label_ChNum, .name = "Label_ChNum", .groupBox = "GroupBox5", .caption = "Текущее характеристическое число:", .captionAt = {8, 112}, .valueAt = {293, 112}},
    {.id = SummaryLabelId::Label31, .name = "Label31", .groupBox = "GroupBox5", .caption = "Количество циклов:", .captionAt = {6, 128}, .valueAt = {293, 128}},
    {.id = SummaryLabelId::L_TimeAll, .name = "L_TimeAll", .groupBox = "GroupBox5", .caption = "Наработка по признаку включения электропитания, ч:", .captionAt = {363, 16}, .valueAt = {662, 16}},
    {.id = SummaryLabelId::Label_TimeLoad, .name = "Label_TimeLoad", .groupBox = "GroupBox5", .caption = "Наработка по признаку нагружения, ч:", .captionAt = {363, 32}, .valueAt = {662, 32}},
    {.id = SummaryLabelId::Label_Sum_Q, .name = "Label_Sum_Q", .groupBox = "GroupBox5", .caption = "Суммарная масса поднятых грузов, т:", .captionAt = {363, 48}, .valueAt = {662, 48}},
    {.id = SummaryLabelId::Label_NOverLoad, .name = "Label_NOverLoad", .groupBox = "GroupBox5", .caption = "Количество срабатываний по перегрузу:", .captionAt = {363, 64}, .valueAt = {662, 64}},
    {.id = SummaryLabelId::Label_K_P_110_125, .name = "Label_K_P_110_125", .groupBox = "GroupBox5", .caption = "Количество перегрузок от 110% до 125%:", .captionAt = {363, 80}, .valueAt = {662, 80}},
    {.id = SummaryLabelId::Label_K_P_125, .name = "Label_K_P_125", .groupBox = "GroupBox5", .caption = "Количество перегрузок свыше 125%:", .captionAt = {363, 96}, .valueAt = {662, 96}},
    {.id = SummaryLabelId::Label18, .name = "Label18", .groupBox = "GroupBox5", .caption = "", .captionAt = {}, .valueAt = {543, 128}, .initialText = "Текущие сутки "},
    {.id = SummaryLabelId::Label20, .name = "Label20", .groupBox = "GroupBox5", .caption = "", .captionAt = {}, .valueAt = {662, 128}},
    {.id = SummaryLabelId::Label19, .name = "Label19", .groupBox = "GroupBox5", .caption = "", .captionAt = {}, .valueAt = {543, 144}, .initialText = "Предыдущие  "},
    {.id = SummaryLabelId::Label23, .name = "Label23", .groupBox = "GroupBox5", .caption = "", .captionAt = {}, .valueAt = {662, 144}},
    {.id = SummaryLabelId::Label12, .name = "Label12", .groupBox = "GroupBox1", .caption = "Наработка механизмов грузовой лебедки, ч:", .captionAt = {8, 20}, .valueAt = {294, 20}},
    {.id = SummaryLabelId::Label13, .name = "Label13", .groupBox = "GroupBox1", .caption = "Наработка мех. изменения угла наклона стрелы, ч", .captionAt = {368, 20}, .valueAt = {662, 20}},
    {.id = SummaryLabelId::Label14, .name = "Label14", .groupBox = "GroupBox1", .caption = "Наработка механизмов изменения длины стрелы, ч", .captionAt = {8, 36}, .valueAt = {294, 36}},
    {.id = SummaryLabelId::Label15, .name = "Label15", .groupBox = "GroupBox1", .caption = "Наработка механизмов поворота, ч", .captionAt = {368, 36}, .valueAt = {662, 36}},
}};
// clang-format on

constexpr bool LabelsInIdOrder() {
  for (std::size_t i = 0; i < kSummaryLabels.size(); ++i) {
    if (static_cast<std::size_t>(kSummaryLabels[i].id) != i) return false;
  }
  return true;
}
static_assert(LabelsInIdOrder(), "kSummaryLabels is indexed by SummaryLabelId");

constexpr const SummaryLabel& LabelOf(SummaryLabelId id) { return kSummaryLabels[static_cast<std::size_t>(id)]; }

inline constexpr std::array<SummaryCaption, 1> kSummaryCaptions = {{
    {.groupBox = "GroupBox5", .caption = "Суммарная масса поднятых грузов на дату, т:", .at = {363, 112}},
}};

// The height of a caption or value line on the tab.
inline constexpr int kSummaryLineHeight = 14;

// How wide a value may be drawn: up to the next caption or value to its right
// on its line, or to the group box's inner edge. A longer text is shortened
// with "…" on screen, so it never covers its neighbour.
int ValueRoom(const SummaryLabel& label);
// How wide a caption at `at` in the group box is laid out: up to what stands
// next to its right, its own value as a rule.
int CaptionRoom(std::string_view groupBox, Point at);

// Label ids and texts, in the order the tab sets them.
using LabelTexts = std::vector<std::pair<SummaryLabelId, std::string>>;

// Label_NKran, Label_GodIzgot, Label_Qn, Label_Group, Label_MKran, Label_IzgotKran, Label_DataUst.
LabelTexts CraneLabelTexts(const CraneIdentification& crane, std::string_view decimalSeparator);
// The same labels with the blanks of start-up, for an identification that
// failed in both copies.
LabelTexts CraneLabelBlanks();
// Label_DataSch, Label_Name, Label_NUd, Label_Org, Label_RegNum, Label_Vlad, Label_Montag.
LabelTexts OperatorLabelTexts(const OperatorTexts& texts);
// Label_NLMR, Label_NumCh, Label_Prog, Label_VRP, Label_IzgotLMR.
LabelTexts LimiterLabelTexts(const LimiterIdentification& limiter);
LabelTexts LimiterLabelBlanks();
// Label_NChNum to Label23: classification, operating times, masses and overload counts.
LabelTexts ServiceLifeLabelTexts(const AccumulatedCounters& counters, const Classification& classification,
                                 std::string_view decimalSeparator);
// Label12 to Label15: the four mechanism times.
LabelTexts MechanismLabelTexts(const AccumulatedCounters& counters);

// The overloads the recorder counted in its four load ranges above 110 %.
struct OverloadCounts {
  std::uint64_t total = 0;           // Label_NOverLoad
  std::uint64_t from110To125 = 0;    // Label_K_P_110_125
  std::uint64_t over125 = 0;         // Label_K_P_125
};
OverloadCounts OverloadCountsOf(const AccumulatedCounters& counters);

// The text a table of label texts gives one label; empty when it has none.
std::string_view TextOf(const LabelTexts& texts, SummaryLabelId label);

// A value in units of 0.01 (tonnes) in the screen number form.
std::string HundredthsText(std::int64_t value, std::string_view decimalSeparator);
// The characteristic number with its fraction dropped (1234.9 gives 1234).
std::string CharacteristicNumberText(float value);

// What the tab's value labels and its status bar show.
class SummaryTabView {
 public:
  virtual ~SummaryTabView() = default;
  // Called as soon as a label's text changed, so that what was set before a
  // message box is on screen while it is open.
  virtual void showLabel(SummaryLabelId label) = 0;
  virtual void showStatusPath() = 0;
};

class SummaryTabState {
 public:
  // The design texts of start-up.
  SummaryTabState();

  const std::string& text(SummaryLabelId label) const { return texts_[static_cast<std::size_t>(label)]; }
  void setText(SummaryLabelId label, std::string text);
  void setTexts(const LabelTexts& texts);

  // Panel 0 of the status bar: the path of the last file confirmed for opening.
  const std::string& statusPath() const { return statusPath_; }
  void setStatusPath(std::string path);

  void attach(SummaryTabView* view) { view_ = view; }

 private:
  std::array<std::string, kSummaryLabelCount> texts_;
  std::string statusPath_;
  SummaryTabView* view_ = nullptr;
};

}  // namespace em5
