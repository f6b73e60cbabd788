// The operational report: an A4 landscape listing of the valid frames of a
// range, twenty columns under a heading block repeated on every page, and a
// footer with the report's title and the page number. Its layout as
// constant tables, in millimetres from the top left corner of each block.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "image/frame_texts.h"
#include "image/recorder_image.h"
#include "reports/document.h"
#include "reports/document_title.h"
#include "screens/main_screen.h"
#include "screens/range_dialog.h"

namespace em5::reports {

namespace report {

inline constexpr Font kHeadingFont{.face = Typeface::Arial, .points = 10};
inline constexpr Font kListingFont{.face = Typeface::Arial, .points = 8};
inline constexpr Font kTitleFont{.face = Typeface::Arial, .points = 10, .bold = true, .italic = true};
inline constexpr Font kPageFont{.face = Typeface::Arial, .points = 10};

inline constexpr double kHeadingHeight = 11.9;
inline constexpr double kFooterHeight = 10.6;
// Headings and listing lines start this far below the top of their block.
inline constexpr double kColumnTop = 1.6;
inline constexpr double kHeadingWidth = 11.9;

// A column: where its heading stands, and its listing box. The heading
// texts are kPrintedColumnHeadings, the cell texts PrintedFrameTexts.
struct Column {
  double headingX;
  double x;
  double width;
  std::string_view field;
};

inline constexpr std::array<Column, kPrintedColumnCount> kColumns = {{
    {.headingX = 4.2, .x = 2.9, .width = 11.9, .field = "QRMemo_Kadr"},
    {.headingX = 17.5, .x = 16.1, .width = 14.0, .field = "QRMemo_Data"},
    {.headingX = 31.0, .x = 30.4, .width = 14.0, .field = "QRMemo_Time"},
    {.headingX = 44.5, .x = 44.5, .width = 11.9, .field = "QRMemo_Al"},
    {.headingX = 57.9, .x = 57.9, .width = 11.9, .field = "QRMemo_L"},
    {.headingX = 71.4, .x = 71.4, .width = 11.9, .field = "QRMemo_RC"},
    {.headingX = 84.9, .x = 84.4, .width = 11.9, .field = "QRMemo_P"},
    {.headingX = 98.4, .x = 98.4, .width = 11.9, .field = "QRMemo_QC"},
    {.headingX = 111.9, .x = 111.9, .width = 11.9, .field = "QRMemo_Ga"},
    {.headingX = 125.4, .x = 125.4, .width = 11.9, .field = "QRMemo_V"},
    {.headingX = 138.9, .x = 137.9, .width = 14.0, .field = "QRMemo_KOC"},
    {.headingX = 152.4, .x = 152.4, .width = 11.9, .field = "QRMemo_t"},
    {.headingX = 165.9, .x = 165.9, .width = 11.9, .field = "QRMemo_Reg"},
    {.headingX = 179.4, .x = 179.4, .width = 11.9, .field = "QRMemo_MC"},
    {.headingX = 192.9, .x = 191.3, .width = 14.0, .field = "QRMemo_VRele"},
    {.headingX = 206.4, .x = 205.3, .width = 14.0, .field = "QRMemo_KZ"},
    {.headingX = 219.9, .x = 219.1, .width = 14.0, .field = "QRMemo_D1"},
    {.headingX = 233.4, .x = 232.6, .width = 14.0, .field = "QRMemo_D2"},
    {.headingX = 246.9, .x = 246.6, .width = 14.0, .field = "QRMemo_D3"},
    {.headingX = 260.4, .x = 260.4, .width = 11.9, .field = "QRMemo_Err"},
}};

// The footer: the title, then "Страница" and the page number on one line.
inline constexpr double kTitleX = 1.1;
inline constexpr double kTitleY = 1.1;
inline constexpr std::string_view kPageWord = "Страница";
inline constexpr double kPageWordX = 243.9;
inline constexpr double kPageNumberX = 260.1;
inline constexpr double kPageLineY = 3.4;
inline constexpr double kFooterRule = 2 * kThinRule;

inline constexpr TitleWords kTitleWords{
    .start = "Оперативная информация о работе крана ",
    .limiter = ", записанная в РПК ЭМ-5 № ",
    .fileStart = "Оперативная информация из файла ",
};

}  // namespace report

// The footer's title, as DocumentTitle words it.
inline std::string ReportTitle(const MainScreen& screen) { return DocumentTitle(screen, report::kTitleWords); }

// The listing lines on a page.
int LinesPerPage(const TextMeasure& measure);

// The pages the report of the ranges takes, counted before it is composed:
// its valid frames at LinesPerPage a page, and one page when there are none.
int OperationalReportPages(const RecorderImage& image, std::span<const range_dialog::FrameRange> ranges,
                           const TextMeasure& measure);

// Composes the report page by page into `sink`: one line per valid frame of
// each range in turn, in ascending index, invalid frames left out. Returns
// the number of pages.
int ComposeOperationalReport(const RecorderImage& image, std::span<const range_dialog::FrameRange> ranges,
                             const std::string& title, std::string_view decimalSeparator, const TextMeasure& measure,
                             PageSink& sink);
// The report of one range, as the range dialog asks for it.
inline int ComposeOperationalReport(const RecorderImage& image, range_dialog::FrameRange range,
                                    const std::string& title, std::string_view decimalSeparator,
                                    const TextMeasure& measure, PageSink& sink) {
  return ComposeOperationalReport(image, std::span(&range, 1), title, decimalSeparator, measure, sink);
}

}  // namespace em5::reports
