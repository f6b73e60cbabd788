// The summary tab "Основная": its group boxes, caption and value labels, and
// the text of every value label. The window builds the tab from these
// tables; em5-cli reports the same texts under the same control names.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/classification.h"
#include "files/operator_record.h"
#include "image/counters.h"
#include "image/identification.h"

namespace em5 {

struct Point {
  int x;
  int y;
};

struct GroupBoxPlace {
  std::string_view name;
  std::string_view caption;
  Point position;
  int width;
  int height;
};

// A value label with the caption to its left (none for Label18 to Label23,
// whose left labels are themselves value labels).
struct SummaryLabel {
  std::string_view name;
  std::string_view groupBox;
  std::string_view caption;
  Point captionAt;
  Point valueAt;
  std::string_view initialText;
};

// A caption that stands alone, without a value label of its own.
struct SummaryCaption {
  std::string_view groupBox;
  std::string_view caption;
  Point at;
};

inline constexpr std::array<GroupBoxPlace, 6> kSummaryGroupBoxes = {{
    {"GroupBox10", "Информация об операторе", {76, 21}, 809, 52},
    {"GroupBox_PP_Izg", "Идентификация ограничителя", {76, 81}, 273, 153},
    {"GroupBox11", "Индентификация  крана", {353, 81}, 532, 100},
    {"GroupBox12", "Сервисная организация", {353, 182}, 532, 52},
    {"GroupBox5", "Информация о режимах работы и ресурсе ГПМ", {76, 240}, 809, 177},
    {"GroupBox1", "Наработка механизмов", {76, 424}, 809, 65},
}};

inline constexpr std::string_view kBlank = "    ";

// The 41 value labels, grouped as on the tab.
inline constexpr std::array<SummaryLabel, 41> kSummaryLabels = {{
    {"Label_Name", "GroupBox10", "Инормацию считал:", {8, 16}, {124, 16}, kBlank},
    {"Label_Org", "GroupBox10", "Организация:", {8, 32}, {124, 32}, kBlank},
    {"Label_NUd", "GroupBox10", "Удост. №:", {586, 16}, {649, 16}, kBlank},
    {"Label_DataSch", "GroupBox10", "Дата считывания:", {540, 32}, {649, 32}, kBlank},
    {"Label_NLMR", "GroupBox_PP_Izg", "Зав. №:", {8, 28}, {115, 28}, kBlank},
    {"Label_Prog", "GroupBox_PP_Izg", "Программа:", {8, 47}, {115, 46}, kBlank},
    {"Label_NumCh", "GroupBox_PP_Izg", "Версия ПО:", {8, 64}, {115, 64}, kBlank},
    {"Label_VRP", "GroupBox_PP_Izg", "Версия РП:", {8, 80}, {115, 80}, kBlank},
    {"Label_IzgotLMR", "GroupBox_PP_Izg", "Изготовитель:", {8, 97}, {115, 97}, kBlank},
    {"Label_MKran", "GroupBox11", "Марка крана: ", {8, 16}, {166, 16}, kBlank},
    {"Label_IzgotKran", "GroupBox11", "Завод-изготовитель:", {8, 32}, {166, 32}, kBlank},
    {"Label_GodIzgot", "GroupBox11", "Год изготовления:", {8, 48}, {166, 48}, kBlank},
    {"Label_Group", "GroupBox11", "Группа режима работы:", {8, 64}, {166, 64}, kBlank},
    {"Label_Qn", "GroupBox11", "Грузоподъемность, т:", {8, 80}, {166, 80}, kBlank},
    {"Label_NKran", "GroupBox11", "Зав.№:", {323, 16}, {376, 16}, kBlank},
    {"Label_RegNum", "GroupBox11", "Рег.№:", {323, 32}, {376, 32}, kBlank},
    {"Label_Vlad", "GroupBox11", "Владелец:", {304, 48}, {376, 48}, kBlank},
    {"Label_Montag", "GroupBox12", "Пуско-наладочная организация:", {8, 16}, {187, 16}, kBlank},
    {"Label_DataUst", "GroupBox12", "Дата установки РП:", {8, 32}, {187, 32}, kBlank},
    {"Label_NGroup", "GroupBox5", "Нормативная группа классификации ГПМ в целом:", {8, 16}, {293, 16}, kBlank},
    {"Label_GroupA", "GroupBox5", "Текущая группа классификации ГПМ в целом:", {8, 32}, {293, 32}, kBlank},
    {"Label_ClassUsage", "GroupBox5", "Текущий класс использования:", {8, 48}, {293, 48}, kBlank},
    {"Label_KNag", "GroupBox5", "Текущий коэффициент распределения нагрузок:", {8, 64}, {293, 64}, kBlank},
    {"Label_RegQ", "GroupBox5", "Текущий режим нагружения:", {8, 80}, {293, 80}, kBlank},
    {"Label_NChNum", "GroupBox5", "Нормативное характеристическое число:", {9, 96}, {293, 96}, kBlank},
    {"Label_ChNum", "GroupBox5", "Текущее характеристическое число:", {8, 112}, {293, 112}, kBlank},
    {"Label31", "GroupBox5", "Количество циклов:", {6, 128}, {293, 128}, kBlank},
    {"L_TimeAll", "GroupBox5", "Наработка по признаку включения электропитания, ч:", {363, 16}, {662, 16}, kBlank},
    {"Label_TimeLoad", "GroupBox5", "Наработка по признаку нагружения, ч:", {363, 32}, {662, 32}, kBlank},
    {"Label_Sum_Q", "GroupBox5", "Суммарная масса поднятых грузов, т:", {363, 48}, {662, 48}, kBlank},
    {"Label_NOverLoad", "GroupBox5", "Количество срабатываний по перегрузу:", {363, 64}, {662, 64}, kBlank},
    {"Label_K_P_110_125", "GroupBox5", "Количество перегрузок от 110% до 125%:", {363, 80}, {662, 80}, kBlank},
    {"Label_K_P_125", "GroupBox5", "Количество перегрузок свыше 125%:", {363, 96}, {662, 96}, kBlank},
    {"Label18", "GroupBox5", "", {}, {543, 128}, "Текущие сутки "},
    {"Label20", "GroupBox5", "", {}, {662, 128}, kBlank},
    {"Label19", "GroupBox5", "", {}, {543, 144}, "Предыдущие  "},
    {"Label23", "GroupBox5", "", {}, {662, 144}, kBlank},
    {"Label12", "GroupBox1", "Наработка механизмов грузовой лебедки, ч:", {8, 20}, {294, 20}, kBlank},
    {"Label13", "GroupBox1", "Наработка мех. изменения угла наклона стрелы, ч", {368, 20}, {662, 20}, kBlank},
    {"Label14", "GroupBox1", "Наработка механизмов изменения длины стрелы, ч", {8, 36}, {294, 36}, kBlank},
    {"Label15", "GroupBox1", "Наработка механизмов поворота, ч", {368, 36}, {662, 36}, kBlank},
}};

inline constexpr std::array<SummaryCaption, 1> kSummaryCaptions = {{
    {"GroupBox5", "Суммарная масса поднятых грузов на дату, т:", {363, 112}},
}};

// Control name and text, in the order the tab sets them.
using ControlTexts = std::vector<std::pair<std::string_view, std::string>>;

// Label_NKran, Label_GodIzgot, Label_Qn, Label_Group, Label_MKran, Label_IzgotKran, Label_DataUst.
ControlTexts CraneLabelTexts(const CraneIdentification& crane, std::string_view decimalSeparator);
// Label_DataSch, Label_Name, Label_NUd, Label_Org, Label_RegNum, Label_Vlad, Label_Montag.
ControlTexts OperatorLabelTexts(const OperatorTexts& texts);
// Label_NLMR, Label_NumCh, Label_Prog, Label_VRP, Label_IzgotLMR.
ControlTexts LimiterLabelTexts(const LimiterIdentification& limiter);
// Label_NChNum to Label23: classification, operating times, masses and overload counts.
ControlTexts ServiceLifeLabelTexts(const AccumulatedCounters& counters, const Classification& classification,
                                   std::string_view decimalSeparator);
// Label12 to Label15: the four mechanism times.
ControlTexts MechanismLabelTexts(const AccumulatedCounters& counters);

// A value in units of 0.01 (tonnes) in the screen number form.
std::string HundredthsText(std::int64_t value, std::string_view decimalSeparator);
// The characteristic number with its fraction dropped (1234.9 gives 1234).
std::string CharacteristicNumberText(float value);

}  // namespace em5
