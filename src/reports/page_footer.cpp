/*
 * Builds the trace line stamped at the foot of every page: on the left the source file, its image
 * sum and whether that sum held, the printing date and the program version, and on the right the
 * page of the total. TraceOf gathers these facts once into a PageTrace, TraceText and PageOfText
 * turn it into the two texts, and PageFooter places them in the bottom margin of a PageFormat.
 * AddPageFooters stamps a finished document, while TracedPages stamps each page as it passes to
 * the next sink, so its page count must be known before the first page arrives.
 */
#include "page_footer.h"

#include <cstdio>
#include <ctime>

#include "image/integrity.h"

namespace em5::reports {

using namespace page_footer;

CalendarDate Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r gives the computer's own time zone; tm_mon counts from 0 and tm_year from 1900,
  // hence the +1 and +1900.
  localtime_r(&now, &local);
  return {.day = local.tm_mday, .month = local.tm_mon + 1, .year = local.tm_year + 1900};
}

std::string CalendarDateText(CalendarDate date) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", date.day, date.month, date.year);
  return text;
}

PageTrace TraceOf(const ImageFacts& facts, CalendarDate printedOn, std::string_view version) {
  PageTrace trace{.fileName = std::nullopt,
                  .imageSum = 0,
                  .sumHolds = facts.accepted(),
                  .printedOn = printedOn,
                  .version = std::string(version)};
  // The sum is only counted when a file name exists; with an empty name the trace stays without a
  // file and imageSum stays 0, and TraceText then prints kNoFile.
  if (!facts.fileName().empty()) {
    trace.fileName = facts.fileName();
    trace.imageSum = ComputeImageSum(facts.image());
  }
  return trace;
}

std::string ImageSumText(std::uint32_t sum) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(sum));
  return text;
}

std::string TraceText(const PageTrace& trace) {
  std::string text;
  if (trace.fileName) {
    text = std::string(kFileWord) + *trace.fileName + std::string(kSeparator) + std::string(kSumWord) +
           ImageSumText(trace.imageSum) + (trace.sumHolds ? "" : std::string(kSumFails));
  } else {
    text = std::string(kNoFile);
  }
  // The printing date and the version close the line whether or not a file was read.
  return text + std::string(kSeparator) + std::string(kPrintedWord) + CalendarDateText(trace.printedOn) +
         std::string(kSeparator) + std::string(kProgramWord) + trace.version;
}

std::string PageOfText(int page, int pages) {
  return "стр. " + std::to_string(page) + " из " + std::to_string(pages);
}

Content PageFooter(const PageTrace& trace, int page, int pages, const PageFormat& format,
                   const TextMeasure& measure) {
  Content content;
  const double left = format.margin;
  const double right = format.width - format.margin;
  // format.height - format.margin is the upper edge of the bottom margin; the line starts
  // kBelowMargin below it.
  const double y = format.height - format.margin + kBelowMargin;
  std::string number = PageOfText(page, pages);
  const double numberWidth = measure.width(number, kFont);
  // The traced text gets what is left after the number and kGap, and FittedFont shrinks it to fit;
  // e.g. width 297, margin 10 and a 20 mm number give room 287 - 10 - 20 - 4 = 253.
  const double room = right - left - numberWidth - kGap;
  std::string traced = TraceText(trace);
  content.texts.push_back(
      {.x = left, .y = y, .width = room, .font = FittedFont(traced, room, kFont, measure), .text = std::move(traced)});
  content.texts.push_back(
      {.x = right - numberWidth, .y = y, .width = numberWidth, .font = kFont, .text = std::move(number)});
  return content;
}

void AddPageFooters(Document& document, const PageTrace& trace, const TextMeasure& measure) {
  // The total is taken from the finished document, so every "из N" matches its page count.
  const int pages = static_cast<int>(document.pages.size());
  for (Page& page : document.pages) {
    // Offset 0,0 because PageFooter already positions from the paper's top left corner.
    page.content.append(PageFooter(trace, page.number, pages, document.format, measure), 0, 0);
  }
}

void TracedPages::takePage(const Page& page) {
  // takePage receives a const page, so the footer is added to a copy that goes on to the next
  // sink.
  Page traced = page;
  traced.content.append(PageFooter(trace_, page.number, pages_, format_, measure_), 0, 0);
  next_.takePage(traced);
}

}  // namespace em5::reports
