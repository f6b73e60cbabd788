// The printed remarks "Замечания по данным регистратора", an A4 portrait page
// to attach to the information card: the crane as the card names it, a line
// per kind of remark and the twenty worst episodes with their frames, each
// cell the very text the tab "Замечания" shows, then why each kind matters;
// the card's footer.
// Its layout as constant tables, in millimetres from the top left corner of
// the block each item belongs to.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "reports/document.h"
#include "reports/document_title.h"
#include "screens/main_screen.h"
#include "screens/remarks_tab.h"

namespace em5::reports {

namespace remarks_page {

inline constexpr Font kTitleFont{.face = Typeface::TimesNewRoman, .points = 14};
inline constexpr Font kHeadingFont{.face = Typeface::TimesNewRoman, .points = 12, .bold = true};
inline constexpr Font kRowFont{.face = Typeface::TimesNewRoman, .points = 12};
inline constexpr Font kTableHeadingFont{.face = Typeface::Arial, .points = 7, .bold = true};
inline constexpr Font kTableFont{.face = Typeface::Arial, .points = 8};
inline constexpr Font kNoteFont{.face = Typeface::Arial, .points = 8};

inline constexpr double kWidth = 190;
inline constexpr double kTitleHeight = 20.6;
inline constexpr double kTitleY = 0.8;
inline constexpr double kSubtitleY = 7.7;

inline constexpr std::string_view kTitle = "Замечания по данным регистратора";
// "параметров ЭМ-5 №", the limiter serial, " на " and the date of reading,
// as the card's second title line has them; for a file that was not
// accepted "параметров ЭМ-5 по файлу " and its name with the mark.
inline constexpr std::string_view kSubtitleStart = "параметров ЭМ-5";
inline constexpr std::string_view kSubtitleSerial = " №";
inline constexpr std::string_view kSubtitleDate = " на ";
inline constexpr std::string_view kSubtitleFile = " по файлу ";

// Section 1: the crane, each row a caption of the card and its value.
inline constexpr std::string_view kCraneHeading = "1. Грузоподъемный кран";
inline constexpr std::array<SummaryLabelId, 4> kCraneRows = {
    SummaryLabelId::Label_MKran, SummaryLabelId::Label_NKran, SummaryLabelId::Label_Vlad,
    SummaryLabelId::Label_RegNum};
inline constexpr double kHeadingX = 0;
inline constexpr double kCaptionX = 3;
inline constexpr double kValueX = 70;
inline constexpr double kSectionGap = 3;

inline constexpr std::string_view kKindsHeading = "2. Замечания по видам";
// "3. Худшие эпизоды: 20 из 143" or, with 20 or fewer, "3. Эпизоды: 7".
inline constexpr std::size_t kWorstShown = 20;
inline constexpr std::string_view kWorstHeading = "3. Худшие эпизоды: ";
inline constexpr std::string_view kAllHeading = "3. Эпизоды: ";
inline constexpr std::string_view kWhyHeading = "Правила отбора замечаний";

// A column of a printed table: a column of the tab and its width here.
struct PrintedColumn {
  std::size_t column;
  double width;
};

inline constexpr std::array<PrintedColumn, 6> kKindColumns = {{
    {remark_kind_column::kKind, 56},
    {remark_kind_column::kEpisodes, 18},
    {remark_kind_column::kTotalDuration, 26},
    {remark_kind_column::kWorst, 42},
    {remark_kind_column::kFirstDate, 24},
    {remark_kind_column::kLastDate, 24},
}};

inline constexpr std::array<PrintedColumn, 11> kEpisodeColumns = {{
    {remark_column::kRank, 7},
    {remark_column::kKind, 37},
    {remark_column::kStart, 31},
    {remark_column::kDuration, 13},
    {remark_column::kLoad, 13},
    {remark_column::kMass, 11},
    {remark_column::kRadius, 11},
    {remark_column::kPeakFrame, 12},
    {remark_column::kFrames, 22},
    {remark_column::kCycle, 9},
    {remark_column::kDetails, 24},
}};

constexpr double WidthOf(std::span<const PrintedColumn> columns) {
  double width = 0;
  for (const PrintedColumn& column : columns) width += column.width;
  return width;
}
static_assert(WidthOf(kKindColumns) == kWidth && WidthOf(kEpisodeColumns) == kWidth,
              "each table spans the page between its margins");

// Space beside a cell's text inside its rules, and above and below it.
inline constexpr double kCellPadding = 0.8;
inline constexpr double kRowPadding = 0.3;

}  // namespace remarks_page

// A section's heading at the top of the block, and the height below it
// where its content begins.
double SectionHeading(FlowingBlock& block, std::string_view text, const TextMeasure& measure);

// A table: a framed row of two-line headings, then its rows between
// vertical rules, the last closed by a rule along its bottom. The left
// column is set flush left, every other one centred, each text on one line
// of its cell, made smaller where it is too wide.
struct PrintedTable {
  std::span<const remarks_page::PrintedColumn> columns;
  std::span<const ColumnHeading> headings;
  std::size_t leftColumn;
};

// The table under a section heading (none when it is empty), a row of
// texts for each of `rows`, in the order of the table's columns.
Block TableBlock(std::string_view heading, const PrintedTable& table, const std::vector<std::vector<std::string>>& rows,
                 const TextMeasure& measure);

// The line per kind of remark, as the tab "Замечания" shows it, under `heading`.
Block RemarkKindsBlock(const ImageFacts& facts, std::string_view heading, const TextMeasure& measure);

// "параметров ЭМ-5 №", the limiter serial, " на " and the date of reading,
// or the file of the last image read when it was not accepted.
std::string RemarksSubtitle(const MainScreen& screen);

// The page of the remarks of the last file read, as the tab "Замечания"
// shows them, continued on further pages where its blocks do not fit; the
// crane as the summary tab names it when that file was accepted, else the
// file and its mark, on every page beside the card's footer.
Document ComposeRemarksPage(const MainScreen& screen, const TextMeasure& measure);

}  // namespace em5::reports
