// The information card of the crane: two A4 portrait pages that copy, text
// for text, what the summary and load spectrum tabs show at that moment. Its
// layout as constant tables, in millimetres from the top left corner of the
// block each item belongs to.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "files/failure_codes.h"
#include "reports/document.h"
#include "reports/document_title.h"
#include "screens/load_ranges_tab.h"
#include "screens/summary_tab.h"

namespace em5::reports {

namespace card {

inline constexpr Font kTitleFont{.face = Typeface::TimesNewRoman, .points = 14};
inline constexpr Font kHeadingFont{.face = Typeface::TimesNewRoman, .points = 12, .bold = true};
inline constexpr Font kRowFont{.face = Typeface::TimesNewRoman, .points = 12};
inline constexpr Font kTableFont{.face = Typeface::Arial, .points = 10};
inline constexpr Font kCountFont{.face = Typeface::Arial, .points = 10, .bold = true};
inline constexpr Font kStampFont{.face = Typeface::TimesNewRoman, .points = 12};

// The four blocks' design heights: title block, block A, block B, footer.
inline constexpr double kTitleHeight = 20.6;
inline constexpr double kBlockAHeight = 210.9;
inline constexpr double kBlockBHeight = 205.1;
inline constexpr double kFooterHeight = 12.2;

inline constexpr std::string_view kTitleStart = "Информационная карта стрелового крана ";
inline constexpr std::string_view kSubtitleStart = "по данным регистратора параметров ЭМ-5 №";
inline constexpr std::string_view kSubtitleDate = " на ";
// Both title lines are centred across the block; line 2 wraps inside its
// design box, which holds two lines.
inline constexpr double kTitleY = 0.8;
inline constexpr double kSubtitleY = 7.7;
inline constexpr int kSubtitleLines = 2;

struct Section {
  double y;
  std::string_view heading;
};

inline constexpr double kHeadingX = 10.6;
inline constexpr std::array<Section, 4> kSections = {{
    {3.4, "1. Информация о грузоподъемном кране"},
    {56.6, "2. Информация о регистраторе параметров"},
    {104.8, "3. Оценка наработки и режима работы крана в целом по ГОСТ 25546"},
    {155.6, "4. Оценка наработки отдельных механизмов крана"},
}};

// A row of block A: its caption, and the value copied from a summary label.
struct Row {
  double y;
  std::string_view caption;
  std::string_view field;
  SummaryLabelId source;
  double valueX;
};

inline constexpr double kCaptionX = 13.5;
inline constexpr double kIdentificationValueX = 98;
inline constexpr double kServiceLifeValueX = 118.5;
inline constexpr double kMechanismValueX = 120.7;

// clang-format off
inline constexpr std::array<Row, 29> kRows = {{
    {.y = 11.1, .caption = "Марка", .field = "QRLabel_MKran", .source = SummaryLabelId::Label_MKran, .valueX = kIdentificationValueX},
    {.y = 16.4, .caption = "Заводской номер", .field = "QRLabel_NKran", .source = SummaryLabelId::Label_NKran, .valueX = kIdentificationValueX},
    {.y = 21.4, .caption = "Изготовитель", .field = "QRLabel_IzgotKran", .source = SummaryLabelId::Label_IzgotKran, .valueX = kIdentificationValueX},
    {.y = 26.5, .caption = "Год изготовления", .field = "QRLabel_GodIzgot", .source = SummaryLabelId::Label_GodIzgot, .valueX = kIdentificationValueX},
    {.y = 31.5, .caption = "Владелец", .field = "QRLabel_Vlad", .source = SummaryLabelId::Label_Vlad, .valueX = kIdentificationValueX},
    {.y = 36.5, .caption = "Регистрационный номер", .field = "QRLabel_RegNum", .source = SummaryLabelId::Label_RegNum, .valueX = kIdentificationValueX},
    {.y = 41.8, .caption = "Группа классификации в целом", .field = "QRLa0", .source = SummaryLabelId::Label_NGroup, .valueX = kIdentificationValueX},
    {.y = 46.8, .caption = "Нормативное характеристическое число", .field = "QRLabel_NChNum", .source = SummaryLabelId::Label_NChNum, .valueX = kIdentificationValueX},
    {.y = 65.4, .caption = "Заводской номер", .field = "QRLabel_NLMR", .source = SummaryLabelId::Label_NLMR, .valueX = kIdentificationValueX},
    {.y = 70.4, .caption = "Версия РП", .field = "QRLabel_VRP", .source = SummaryLabelId::Label_VRP, .valueX = kIdentificationValueX},
    {.y = 75.7, .caption = "Изготовитель", .field = "QRLabel_IzgotLMR", .source = SummaryLabelId::Label_IzgotLMR, .valueX = kIdentificationValueX},
    {.y = 80.7, .caption = "Версия программы", .field = "QRLabel_Prog", .source = SummaryLabelId::Label_Prog, .valueX = kIdentificationValueX},
    {.y = 85.7, .caption = "Дата установки РП на ГПМ", .field = "QRLabel_DataUst", .source = SummaryLabelId::Label_DataUst, .valueX = kIdentificationValueX},
    {.y = 90.8, .caption = "Пуско-наладочная организация", .field = "QRLabel_NalOrg", .source = SummaryLabelId::Label_Montag, .valueX = kIdentificationValueX},
    {.y = 114.6, .caption = "Текущий класс использования", .field = "QRLu0", .source = SummaryLabelId::Label_ClassUsage, .valueX = kServiceLifeValueX},
    {.y = 119.6, .caption = "Текущий режим нагружения", .field = "QRLq0", .source = SummaryLabelId::Label_RegQ, .valueX = kServiceLifeValueX},
    {.y = 124.6, .caption = "Текущий коэффициент распределения нагрузок", .field = "QRLkp", .source = SummaryLabelId::Label_KNag, .valueX = kServiceLifeValueX},
    {.y = 129.6, .caption = "Текущая группа классификации в целом", .field = "QRLabel_RezhA", .source = SummaryLabelId::Label_GroupA, .valueX = kServiceLifeValueX},
    {.y = 134.9, .caption = "Текущее характеристическое число", .field = "QRLhchn", .source = SummaryLabelId::Label_ChNum, .valueX = kServiceLifeValueX},
    {.y = 140.0, .caption = "Общая наработка в часах РП", .field = "QRLsumch", .source = SummaryLabelId::L_TimeAll, .valueX = kServiceLifeValueX},
    {.y = 145.0, .caption = "Общая масса поднятых грузов, т:", .field = "QRLabel_Sum_Q", .source = SummaryLabelId::Label_Sum_Q, .valueX = kServiceLifeValueX},
    {.y = 164.8, .caption = "Наработка механизмов грузовой лебедки, ч", .field = "QRLabel57", .source = SummaryLabelId::Label12, .valueX = kMechanismValueX},
    {.y = 170.1, .caption = "Наработка механизмов изменения угла наклона стрелы, ч", .field = "QRLabel58", .source = SummaryLabelId::Label13, .valueX = kMechanismValueX},
    {.y = 175.4, .caption = "Наработка механизмов изменения длины стрелы, ч", .field = "QRLabel59", .source = SummaryLabelId::Label14, .valueX = kMechanismValueX},
    {.y = 180.7, .caption = "Наработка механизмов поворота, ч", .field = "QRLabel60", .source = SummaryLabelId::Label15, .valueX = kMechanismValueX},
    {.y = 188.6, .caption = "Наработка по признаку нагружения, ч", .field = "QRLabel_N_N_L", .source = SummaryLabelId::Label_TimeLoad, .valueX = kServiceLifeValueX},
    {.y = 193.9, .caption = "Количество перегрузок в диапазоне от 110% до 125%", .field = "QRLabel_K_P_110_125", .source = SummaryLabelId::Label_K_P_110_125, .valueX = kServiceLifeValueX},
    {.y = 199.2, .caption = "Количество перегрузок в диапазоне свыше 125%", .field = "QRLabel_K_P_125", .source = SummaryLabelId::Label_K_P_125, .valueX = kServiceLifeValueX},
    {.y = 204.5, .caption = "Кол. срабатываний ограничителя грузоподъемности", .field = "QRLabel_K_C_PO_P", .source = SummaryLabelId::Label_NOverLoad, .valueX = kServiceLifeValueX},
}};
// clang-format on

// The caption the card prints beside a summary label; none for a label it does not print.
constexpr std::string_view CardCaptionOf(SummaryLabelId source) {
  for (const Row& row : kRows) {
    if (row.source == source) return row.caption;
  }
  return {};
}

// Where a block that failed in both copies says so: the first value of
// the section its fields fill, in place of the blanks left there.
struct FailedBlock {
  SummaryLabelId at;
  bool ImageSource::*failed;
  std::string_view message;
};
inline constexpr std::array<FailedBlock, 2> kFailedBlocks = {{
    {SummaryLabelId::Label_MKran, &ImageSource::craneFailed, FailureRowOf(FailureCode::CraneIdentification).text},
    {SummaryLabelId::Label_NLMR, &ImageSource::limiterFailed, FailureRowOf(FailureCode::LimiterIdentification).text},
}};

// Block B's load table: two columns, a framed header row, then fifteen rows
// between vertical lines, the last closed by a line along its bottom.
struct TableColumn {
  double x;
  double width;
  std::string_view heading;
};
inline constexpr std::array<TableColumn, 2> kTableColumns = {{
    {38.9, 39.4, "Диапазоны нагрузок"},
    {77.9, 43.2, "Число рабочих циклов"},
}};
inline constexpr double kTableHeaderY = 8.5;
inline constexpr double kTableHeaderHeight = 8.7;
inline constexpr double kFirstTableRowY = 16.9;
inline constexpr double kLastTableRowY = 88.1;

// A row of the load table: the card's own range caption and the count field
// of the load spectrum tab whose text it prints.
struct LoadRow {
  std::string_view caption;
  std::string_view field;
  std::string_view source;
};

inline constexpr std::array<LoadRow, kLoadRangeCount> kLoadRows = {{
    {"  0% < dP < 10%", "QRLo0", "Edit_ON_10"},
    {"10% < dP < 20%", "QRLo10", "Edit_ON_20"},
    {"20% < dP < 30%", "QRLo20", "Edit_ON_30"},
    {"30% < dP < 40%", "QRLo30", "Edit_ON_40"},
    {"40% < dP < 50%", "QRLo40", "Edit_ON_50"},
    {"50% < dP < 60%", "QRLo50", "Edit_ON_60"},
    {"60% < dP < 70%", "QRLo60", "Edit_ON_70"},
    {"70% < dP < 80%", "QRLo70", "Edit_ON_80"},
    {"80% < dP < 90%", "QRLo80", "Edit_ON_90"},
    {" 90% < dP < 100%", "QRLo90", "Edit_ON_100"},
    {"100% < dP < 110%", "QRLo100", "Edit_ON_110"},
    {"110% < dP < 120%", "QRLo110", "Edit_ON_120"},
    {"120% < dP < 125%", "QRLo120", "Edit_ON_125"},
    {"125% < dP < 140%", "QRLo130", "Edit_ON_140"},
    {"140% < dP", "QRLo140", "Edit_ON_b140"},
}};

// The row k of the load spectrum tab whose count field is named `field`.
constexpr std::size_t LoadSpectrumRowOf(std::string_view field) {
  for (std::size_t k = 0; k < kLoadSpectrumRows.size(); ++k) {
    if (kLoadSpectrumRows[k].countField == field) return k;
  }
  return kLoadSpectrumRows.size();
}

constexpr bool EveryLoadRowHasItsField() {
  for (const LoadRow& row : kLoadRows) {
    if (LoadSpectrumRowOf(row.source) == kLoadSpectrumRows.size()) return false;
  }
  return true;
}
static_assert(EveryLoadRowHasItsField(), "every load table row prints a count field of the load spectrum tab");

// Block B, section 5: who read the recorder, and the signatures.
inline constexpr std::string_view kSection5Heading = "5. Сведения об наладчике РП";
inline constexpr double kSection5HeadingX = 12.2;
inline constexpr double kSection5HeadingY = 124.9;

// Underscores to write on by hand.
constexpr std::size_t Underscores(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) count += c == '_' ? 1 : 0;
  return count;
}

inline constexpr std::string_view kValidUntil = "действительно по _______________________________";
inline constexpr std::string_view kSignature =
    "Подпись ________________________________________________________________________________";
inline constexpr std::string_view kRepresentativeLine = "_____________________________________________________";
static_assert(Underscores(kValidUntil) == 31 && Underscores(kSignature) == 80 && Underscores(kRepresentativeLine) == 53);

// A caption and the value copied from a summary label, and on the
// certificate's row the fixed text beside it.
struct PersonRow {
  double y;
  std::string_view caption;
  SummaryLabelId source;
  std::string_view field;
  double valueRight;
  std::string_view beside = {};
};
inline constexpr double kPersonCaptionX = 18.0;
inline constexpr double kPersonCaptionWidth = 40.6;
inline constexpr double kPersonValueX = 71.2;
inline constexpr double kBesideX = 95.8;
inline constexpr std::array<PersonRow, 3> kPersonRows = {{
    {.y = 133.3, .caption = "Ф.И.О.", .source = SummaryLabelId::Label_Name, .field = "QRLabel_Name", .valueRight = 190},
    {.y = 137.6, .caption = "Организация", .source = SummaryLabelId::Label_Org, .field = "QRLabel_Org", .valueRight = 190},
    {.y = 141.8, .caption = "Удостоверение №", .source = SummaryLabelId::Label_NUd, .field = "QRLabel_NUd",
     .valueRight = kBesideX - 1, .beside = kValidUntil},
}};

// The fixed lines below them; the representative's caption wraps inside its
// design box of three lines and pushes nothing down.
struct FixedText {
  double x;
  double y;
  double width;
  Font font;
  std::string_view text;
  int lines = 1;
};
inline constexpr std::array<FixedText, 4> kFixedTexts = {{
    {.x = 18.0, .y = 148.7, .width = 172.0, .font = kTableFont, .text = kSignature},
    {.x = 14.6, .y = 160.7, .width = 68.6, .font = kTableFont,
     .text = "Представитель организации по считыванию и оформлению информации", .lines = 3},
    {.x = 84.1, .y = 164.0, .width = 105.9, .font = kTableFont, .text = kRepresentativeLine},
    {.x = 18.0, .y = 177.5, .width = 30, .font = kStampFont, .text = "М.П."},
}};

// A flowing block pushes every row after a wrapped one down, so each block's
// rows are laid out top to bottom: block A's headings and rows each in
// ascending height (they are merged by height), block B's load table above
// section 5, whose heading, person rows and fixed texts follow each other.
template <class Table>
constexpr bool TopToBottom(const Table& table) {
  return std::is_sorted(table.begin(), table.end(), [](const auto& a, const auto& b) { return a.y < b.y; });
}
static_assert(TopToBottom(kSections), "block A's headings stand top to bottom");
static_assert(TopToBottom(kRows), "block A's rows stand top to bottom");
static_assert(kLastTableRowY < kSection5HeadingY && kSection5HeadingY < kPersonRows.front().y,
              "block B: the load table, then section 5's heading, then its rows");
static_assert(TopToBottom(kPersonRows) && kPersonRows.back().y < kFixedTexts.front().y,
              "section 5's person rows stand top to bottom, above its fixed texts");
static_assert(TopToBottom(kFixedTexts), "section 5's fixed texts stand top to bottom");

// The footer: the mark of a file not accepted (PageMark), then "Страница"
// and the page number, on one line.
inline constexpr Font kMarkFont{.face = Typeface::Arial, .points = 10, .bold = true};
inline constexpr double kMarkGap = 2;
inline constexpr std::string_view kPageWord = "Страница";
inline constexpr double kPageWordX = 148.7;
inline constexpr double kPageNumberX = 167.7;
inline constexpr double kPageLineY = 3.4;

}  // namespace card

// "Информационная карта стрелового крана " and the crane model.
std::string CardTitle(const SummaryTabState& summary);
// "по данным регистратора параметров ЭМ-5 №", the limiter serial, " на " and the date of reading.
std::string CardSubtitle(const SummaryTabState& summary);

// The footer of the card's every page: the mark of the file the image came
// from, if it was not accepted, "Страница" and the page number.
Block CardFooter(int pageNumber, const ImageSource& source, const TextMeasure& measure);

// The card as the tabs show it now, of the image from `source`: always two
// pages. A block of `source` that failed in both copies is named where its
// fields would stand.
Document ComposeInformationCard(const SummaryTabState& summary, const LoadSpectrumTabState& loadSpectrum,
                                const ImageSource& source, const TextMeasure& measure);

}  // namespace em5::reports
