// The tab "Замечания": a line per kind of remark (episodes, their total
// duration, the worst peak, the first and the last date), and below it every
// episode, the worst first, in a table that sorts by any column. Control
// names, headings, geometry and the texts of every cell; the printed page and
// em5-cli take their texts from here too.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/remarks.h"
#include "screens/column_heading.h"
#include "screens/geometry.h"
#include "screens/image_facts.h"

namespace em5 {

namespace remark_kind_column {
inline constexpr std::size_t kKind = 0, kEpisodes = 1, kTotalDuration = 2, kWorst = 3, kFirstDate = 4,
                             kLastDate = 5, kCount = 6;
}  // namespace remark_kind_column

inline constexpr std::array<ColumnHeading, remark_kind_column::kCount> kRemarkKindHeadings = {{
    {.first = "Вид замечания", .second = "", .width = 250},
    {.first = "Эпизодов", .second = "", .width = 90},
    {.first = "Общая", .second = "длительность", .width = 130},
    {.first = "Худший", .second = "эпизод", .width = 170},
    {.first = "Первый", .second = "", .width = 150},
    {.first = "Последний", .second = "", .width = 150},
}};

// The columns of an episode. Load, mass, radius, boom and mode table are
// those of its peak frame.
namespace remark_column {
inline constexpr std::size_t kRank = 0, kKind = 1, kStart = 2, kDuration = 3, kLoad = 4, kMass = 5, kRadius = 6,
                             kBoomLength = 7, kBoomAngle = 8, kModeTable = 9, kPeakFrame = 10, kFrames = 11,
                             kCycle = 12, kDetails = 13, kCount = 14;
}  // namespace remark_column

inline constexpr std::array<ColumnHeading, remark_column::kCount> kRemarkColumnHeadings = {{
    {.first = "№", .second = "", .width = 34},
    {.first = "Вид замечания", .second = "", .width = 144},
    {.first = "Начало", .second = "", .width = 112},
    {.first = "Длитель-", .second = "ность", .width = 60},
    {.first = "Загрузка,", .second = "%", .width = 64},
    {.first = "Масса,", .second = "т", .width = 46},
    {.first = "Вылет,", .second = "м", .width = 48},
    {.first = "Стрела,", .second = "м", .width = 52},
    {.first = "Угол,", .second = "гр", .width = 42},
    {.first = "Таблица", .second = "режима", .width = 56},
    {.first = "Кадр", .second = "пика", .width = 48},
    {.first = "Кадры", .second = "", .width = 84},
    {.first = "Цикл", .second = "", .width = 40},
    {.first = "Подробности", .second = "", .width = 92},
}};

namespace remarks_tab {
inline constexpr std::string_view kKindTable = "Grid_RemarkKinds";
inline constexpr std::string_view kTable = "Grid_Remarks";
inline constexpr std::string_view kNoteLabel = "Label_RemarksNote";
// Top to bottom, the kinds' table as high as its rows, the note, and the
// episodes' table filling the rest of the tab; all as wide as the tab, and
// never narrower than the columns need: in a narrower window the tab scrolls.
inline constexpr int kMargin = 4;
inline constexpr int kGap = 4;
inline constexpr int kLeastWidth = 942;
// The episodes' table shows a few rows however low the window.
inline constexpr int kLeastEpisodeRows = 5;
// Both tables fit their columns without scrolling sideways; the episodes'
// table keeps room for its vertical scroll bar.
inline constexpr int kScrollBarRoom = 18;
}  // namespace remarks_tab

template <std::size_t N>
constexpr int HeadingsWidth(const std::array<ColumnHeading, N>& headings) {
  int width = 0;
  for (const ColumnHeading& heading : headings) width += heading.width;
  return width;
}
static_assert(HeadingsWidth(kRemarkKindHeadings) <= remarks_tab::kLeastWidth - 2);
static_assert(HeadingsWidth(kRemarkColumnHeadings) <= remarks_tab::kLeastWidth - 2 - remarks_tab::kScrollBarRoom);

// Cell `column` of a kind's line.
std::string RemarkKindCellText(const ImageFacts& facts, RemarkKind kind, std::size_t column);

// Cell `column` of an episode ranked `rank` (1 for the worst). Start and
// frames are those of the frames as the frame viewer writes them; an
// episode of the recorder's integrity has no peak values.
std::string RemarkCellText(const ImageFacts& facts, const Episode& episode, std::size_t rank, std::size_t column,
                           std::string_view decimalSeparator);

// What a column sorts by: the number behind the cell's text; an empty cell
// sorts below every value.
std::int64_t RemarkSortKey(const ImageFacts& facts, const Episode& episode, std::size_t rank, std::size_t column);

// The peak as a kind's measure names it: "127%", "ЛЭП 110-450кВ",
// "кадров: 200", "на 1:00:00" (back), "1:20:05" (a pause).
std::string EpisodePeakText(const ImageFacts& facts, const Episode& episode);

// The span of the ring the episodes come from: "с 05.03.2017 07:05:00 по
// 31.03.2017 16:00:00", or "нет годных кадров".
std::string RingSpanText(const ImageFacts& facts);

// Above the episodes: the span of the ring they come from, how they are
// ordered, and where a double click leads.
std::string RemarksNoteText(const ImageFacts& facts);

}  // namespace em5
