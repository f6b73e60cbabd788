// The tab "Циклы": the working cycles of the ring in time order as a table
// that sorts by any column, and beside it the cycles counted by load range
// over the ring's span next to the recorder's own counts since installation.
// Control names, headings, geometry, and the texts of every cell.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/cycle_list.h"
#include "analysis/frame_timeline.h"
#include "image/counters.h"
#include "image/recorder_image.h"
#include "screens/column_heading.h"
#include "screens/geometry.h"
#include "screens/image_facts.h"

namespace em5 {

namespace cycle_column {
inline constexpr std::size_t kNumber = 0, kFirstFrame = 1, kLastFrame = 2, kStart = 3, kDuration = 4,
                             kPeakLoad = 5, kPeakMass = 6, kRadiusAtPeak = 7, kModeTable = 8, kCount = 9;
}  // namespace cycle_column

inline constexpr std::array<ColumnHeading, cycle_column::kCount> kCycleColumnHeadings = {{
    {.first = "№", .second = "", .width = 44},
    {.first = "Первый", .second = "кадр", .width = 58},
    {.first = "Последний", .second = "кадр", .width = 76},
    {.first = "Начало", .second = "", .width = 118},
    {.first = "Длитель-", .second = "ность", .width = 62},
    {.first = "Загрузка", .second = "max, %", .width = 62},
    {.first = "Масса", .second = "max, т", .width = 56},
    {.first = "Вылет при", .second = "max, м", .width = 74},
    {.first = "Таблица", .second = "режима", .width = 62},
}};

namespace cycle_tab {
inline constexpr std::string_view kTable = "Grid_Cycles";
inline constexpr std::string_view kRangeTable = "Grid_CycleRanges";
inline constexpr std::string_view kSpanLabel = "Label_CycleSpan";
inline constexpr std::string_view kHintLabel = "Label_CycleHint";
// The cycles' table fills the tab beside a column of this width: the span
// of the ring, the counts by load range (as high as their rows) and the hint.
inline constexpr int kSideWidth = 294;
// What a double click and Enter on a cycle do, under the counts and in the table's tooltip.
inline constexpr std::string_view kHint =
    "Двойной щелчок по циклу — кадр его наибольшей загрузки на вкладке «Оперативная»; Enter — первый кадр цикла.";
inline constexpr std::array<ColumnHeading, 3> kRangeHeadings = {{
    {.first = "Диапазон", .second = "нагрузки", .width = 120},
    {.first = "В кольце", .second = "кадров", .width = 84},
    {.first = "Счётчик", .second = "РП", .width = 84},
}};
}  // namespace cycle_tab

// Cell `column` of cycle `number` (1 for the first in time order). The start
// is the first frame's own date and time as the frame viewer writes them.
std::string CycleCellText(const RecorderImage& image, const WorkingCycle& cycle, std::size_t number,
                          std::size_t column, std::string_view decimalSeparator);

// What a column sorts by: the number behind the cell's text.
std::int64_t CycleSortKey(const WorkingCycle& cycle, std::size_t number, std::size_t column);

// The span of the ring the counts by load range cover, from its oldest valid
// frame to its newest: "Кольцо кадров: с 05.03.2017 07:05:00 по ...
// Счёт по кольцу — только за этот отрезок; счётчик РП — за весь срок с
// установки.", after the mark of a file that was not accepted.
std::string CycleSpanText(const ImageFacts& facts);

// A load range's counts beside the range: the cycles of the ring that
// peaked in it, and the recorder's own counter (blank for an image that was
// not accepted, whose counters are never decoded).
std::array<std::string, 2> CycleRangeCountTexts(const ImageFacts& facts, std::size_t loadRange);

}  // namespace em5
