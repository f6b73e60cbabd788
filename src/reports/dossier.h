// The inspector's dossier: one A4 portrait document of a reading to file and
// sign. The information card as it prints on its own, then the reading
// (the file, its image sum, each block's copies, the operator record, the
// recorder's clock), the resource and the load spectrum, the remarks with
// the worst episodes of each kind, the recorder's overload records, and a
// conclusion block that the inspector fills in by hand. Like every printed
// document, its pages get the line that traces them to their file
// (AddPageFooters) where it is printed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/image_file.h"
#include "image/layout.h"
#include "files/failure_codes.h"
#include "reports/document.h"
#include "reports/page_footer.h"
#include "reports/remarks_page.h"
#include "screens/main_screen.h"
#include "screens/overload_viewer.h"

namespace em5::reports {

namespace dossier {

inline constexpr std::string_view kTitle = "Досье для инспектора";
// Before the subtitle of the remarks' page, "параметров ЭМ-5 №...".
inline constexpr std::string_view kTitleReading = " по данным регистратора ";
inline constexpr Font kHeaderFont{.face = Typeface::Arial, .points = 9, .italic = true};
inline constexpr double kHeaderHeight = 8;
inline constexpr Font kRowFont{.face = Typeface::Arial, .points = 10};
inline constexpr double kCaptionX = 3;
inline constexpr double kValueX = 72;

inline constexpr std::string_view kReadingHeading = "2. Считывание";
inline constexpr std::string_view kResourceHeading = "3. Ресурс и нагрузка";
inline constexpr std::string_view kSpectrumHeading = "Циклы нагружения по диапазонам нагрузок";
inline constexpr std::string_view kKindsHeading = "4. Замечания по видам";
inline constexpr std::string_view kOverloadsHeading = "5. Записи о перегрузках регистратора";
inline constexpr std::string_view kConclusionHeading = "6. Заключение";
inline constexpr std::string_view kContinued = " (продолжение)";
inline constexpr std::string_view kNoRemarks = "Замечаний нет";
inline constexpr std::string_view kNoRecords = "Годных записей нет";

// The worst episodes listed of each kind.
inline constexpr std::size_t kWorstOfKind = 10;

// A checked block or counter section in both copy areas, and what is said
// when both fail.
struct CheckedBlock {
  std::string_view name;
  std::size_t offset;  // from the start of a copy area
  std::size_t size;
  std::string_view failure;
};

// clang-format off
inline constexpr std::array<CheckedBlock, 10> kCheckedBlocks = {{
    {"Идентификация ограничителя", layout::kLimiterBlockOffset, layout::kLimiterBlockSize, FailureRowOf(FailureCode::LimiterIdentification).text},
    {"Идентификация крана", layout::kCraneBlockOffset, layout::kCraneBlockSize, FailureRowOf(FailureCode::CraneIdentification).text},
    {"Характеристическое число", layout::kCounterBlockOffset + layout::kCharacteristicNumberSection.offset, layout::kCharacteristicNumberSection.size, FailureRowOf(FailureCode::CharacteristicNumber).text},
    {"Циклы нагружения", layout::kCounterBlockOffset + layout::kLoadSpectrumSection.offset, layout::kLoadSpectrumSection.size, FailureRowOf(FailureCode::LoadSpectrum).text},
    {"Работа механизмов", layout::kCounterBlockOffset + layout::kMechanismTimesSection.offset, layout::kMechanismTimesSection.size, FailureRowOf(FailureCode::MechanismTimes).text},
    {"Время работы", layout::kCounterBlockOffset + layout::kPowerOnTimeSection.offset, layout::kPowerOnTimeSection.size, FailureRowOf(FailureCode::PowerOnTime).text},
    {"Наработка по нагружению", layout::kCounterBlockOffset + layout::kLoadTimeSection.offset, layout::kLoadTimeSection.size, FailureRowOf(FailureCode::LoadTime).text},
    {"Масса поднятых грузов", layout::kCounterBlockOffset + layout::kTotalMassSection.offset, layout::kTotalMassSection.size, FailureRowOf(FailureCode::TotalMass).text},
    {"Масса за текущие сутки", layout::kCounterBlockOffset + layout::kCurrentDaySection.offset, layout::kCurrentDaySection.size, FailureRowOf(FailureCode::CurrentDayMass).text},
    {"Масса за предыдущие сутки", layout::kCounterBlockOffset + layout::kPreviousDaySection.offset, layout::kPreviousDaySection.size, FailureRowOf(FailureCode::PreviousDayMass).text},
}};
// clang-format on

// The episodes' columns: those of the remarks' page with the boom, its
// angle and the mode table beside load, mass and radius.
inline constexpr std::array<remarks_page::PrintedColumn, 13> kEpisodeColumns = {{
    {remark_column::kRank, 7},
    {remark_column::kStart, 30},
    {remark_column::kDuration, 13},
    {remark_column::kLoad, 13},
    {remark_column::kMass, 11},
    {remark_column::kRadius, 11},
    {remark_column::kBoomLength, 12},
    {remark_column::kBoomAngle, 10},
    {remark_column::kModeTable, 12},
    {remark_column::kPeakFrame, 12},
    {remark_column::kFrames, 22},
    {remark_column::kCycle, 9},
    {remark_column::kDetails, 28},
}};
static_assert(remarks_page::WidthOf(kEpisodeColumns) == remarks_page::kWidth);

// The overload records: each one's column on the tab "Перегрузки" but for
// its check, as a row.
inline constexpr std::size_t kOverloadColumnCount = overload_row::kCheck;
inline constexpr std::array<remarks_page::PrintedColumn, kOverloadColumnCount> kOverloadColumns = {{
    {overload_row::kIndex, 28}, {overload_row::kLoadPercent, 28}, {overload_row::kDate, 34},
    {overload_row::kRatedLoad, 36}, {overload_row::kRadius, 32}, {overload_row::kModeTable, 32},
}};
static_assert(remarks_page::WidthOf(kOverloadColumns) == remarks_page::kWidth);

// The load spectrum: the tab's caption, the count and its bar, as long as
// the tab's gauge: the share of all the recorder's cycles.
inline constexpr std::array<ColumnHeading, 3> kSpectrumHeadings = {{
    {.first = "Диапазон", .second = "нагрузок", .width = 0},
    {.first = "Число рабочих", .second = "циклов", .width = 0},
    {.first = "Доля от всех циклов", .second = "(шкала 0–100%)", .width = 0},
}};
inline constexpr std::array<remarks_page::PrintedColumn, 3> kSpectrumColumns = {{{0, 40}, {1, 40}, {2, 110}}};
inline constexpr double kBarPadding = 1.5;

// The conclusion: lines to write on, then the field for the conclusion.
inline constexpr std::array<std::string_view, 4> kConclusionLines = {
    "Инспектор (Ф.И.О.)", "Должность", "Дата", "Подпись"};
inline constexpr std::string_view kConclusionField = "Заключение";
inline constexpr double kConclusionFieldHeight = 70;

}  // namespace dossier

// The file as read: its size, and its form (none for a size of neither form).
struct ReadFile {
  std::uint64_t size = 0;
  std::optional<FileForm> form;
};

// The verdict on a block's two copies: "основная и резервная копии годны",
// "годна основная копия, резервная — брак", "годна резервная копия,
// основная — брак", or the block's failure message.
std::string BlockVerdict(const RecorderImage& image, const dossier::CheckedBlock& block);

// For each episode of `wider` (one kind, along the timeline), whether an
// episode of `worse` (a worse kind whose frames are all frames of the
// wider kind, along the timeline) lies inside it: the two are one event.
std::vector<bool> HoldsWorse(std::span<const Episode> wider, std::span<const Episode> worse);

// The dossier of the last file read, as the tabs show it; the card as it
// prints on its own. The reading names the sum and the program of `trace`.
Document ComposeDossier(const MainScreen& screen, const ReadFile& file, const PageTrace& trace,
                        const TextMeasure& measure);

}  // namespace em5::reports
