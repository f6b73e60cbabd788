// The line at the foot of every page of every printed document, which ties
// the sheet to the file it came from: "Файл a.bin · сумма образа 0x007F3A21
// · напечатано 13.12.2026 · em5 1.4.0" on the left and "стр. 2 из 5" on the
// right. It stands in the bottom margin, below each document's own footer,
// so that nothing of the document's layout moves.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "reports/document.h"
#include "screens/image_facts.h"

namespace em5::reports {

namespace page_footer {
inline constexpr Font kFont{.face = Typeface::Arial, .points = 7};
// The line's top below the upper edge of the bottom margin.
inline constexpr double kBelowMargin = 1.5;
// Between the traced text and the page number.
inline constexpr double kGap = 4;
inline constexpr std::string_view kSeparator = " · ";
inline constexpr std::string_view kFileWord = "Файл ";
inline constexpr std::string_view kNoFile = "Файл не открыт";
inline constexpr std::string_view kSumWord = "сумма образа ";
inline constexpr std::string_view kSumFails = " (не сходится)";
inline constexpr std::string_view kPrintedWord = "напечатано ";
inline constexpr std::string_view kProgramWord = "em5 ";
}  // namespace page_footer

// A day of the calendar.
struct CalendarDate {
  int day = 1;
  int month = 1;
  int year = 2000;
};

// The computer's date today, in its own time zone.
CalendarDate Today();

// dd.mm.yyyy.
std::string CalendarDateText(CalendarDate date);

// What the foot of each page says of where it came from.
struct PageTrace {
  // None before any file was read.
  std::optional<std::string> fileName;
  // The image sum as counted over the image, and whether it matched the
  // stored one (the file was accepted).
  std::uint32_t imageSum = 0;
  bool sumHolds = false;
  CalendarDate printedOn;
  std::string version;
};

// The trace of a document made from `facts`, printed on `printedOn` by the
// program of `version`.
PageTrace TraceOf(const ImageFacts& facts, CalendarDate printedOn, std::string_view version);

// "0x007F3A21".
std::string ImageSumText(std::uint32_t sum);

// The left part of the line, the same on every page.
std::string TraceText(const PageTrace& trace);

// "стр. 2 из 5".
std::string PageOfText(int page, int pages);

// The line on page `page` of `pages`, positioned from the paper's top left corner.
Content PageFooter(const PageTrace& trace, int page, int pages, const PageFormat& format,
                   const TextMeasure& measure);

// Adds the line to every page of a whole document.
void AddPageFooters(Document& document, const PageTrace& trace, const TextMeasure& measure);

// Adds the line to each page on its way to `next`, for a document that is
// painted as it is composed: its number of pages is known beforehand.
class TracedPages final : public PageSink {
 public:
  TracedPages(PageSink& next, PageTrace trace, int pages, PageFormat format, const TextMeasure& measure)
      : next_(next), trace_(std::move(trace)), pages_(pages), format_(format), measure_(measure) {}
  void takePage(const Page& page) override;

 private:
  PageSink& next_;
  PageTrace trace_;
  int pages_;
  PageFormat format_;
  const TextMeasure& measure_;
};

}  // namespace em5::reports
