/*
 * Lays out the operational report on landscape A4 pages, with one line for each valid frame in the
 * chosen ranges. Each page starts with a block of column headings and ends with a footer holding
 * the title and page number. ComposeOperationalReport passes frame lines to a Paginator, which
 * repeats that heading and footer and sends the pages to the sink. OperationalReportPages gives
 * the page count in advance: it counts the same valid frames and divides by LinesPerPage. The two
 * therefore agree only while they skip the same frames and use the same line height.
 */
#include "operational_report.h"

#include "image/frame.h"

namespace em5::reports {

namespace {

using namespace report;

constexpr double kBlockWidth = 277;

// The heading block, and below it the gap above the listing's first line on
// every page.
Block HeadingBlock(const TextMeasure& measure) {
  Block block{.height = kHeadingHeight + kColumnTop, .content = {}};
  const double lineHeight = measure.lineHeight(kHeadingFont);
  for (std::size_t i = 0; i < kColumns.size(); ++i) {
    const PrintedColumnHeading& heading = kPrintedColumnHeadings[i];
    double y = kColumnTop;
    for (std::string_view line : {heading.first, heading.second}) {
      // A heading with an empty second line takes a single line, because y advances only for lines
      // that are written.
      if (line.empty()) continue;
      block.content.texts.push_back({.x = kColumns[i].headingX, .y = y, .width = kHeadingWidth,
                                     .font = FittedFont(line, kHeadingWidth, kHeadingFont, measure),
                                     .align = Align::Centre, .text = std::string(line)});
      y += lineHeight;
    }
  }
  return block;
}

Block FooterBlock(const std::string& title, int pageNumber, const TextMeasure& measure) {
  Block block{.height = kFooterHeight, .content = {}};
  // The rule runs the full block width along the footer's top edge, which separates the footer
  // from the listing.
  block.content.rules.push_back({0, 0, kBlockWidth, 0, kFooterRule});
  block.content.texts.push_back(
      {.x = kTitleX, .y = kTitleY, .width = kPageWordX - kTitleX, .font = kTitleFont, .text = title});
  block.content.texts.push_back({.x = kPageWordX, .y = kPageLineY, .width = kPageNumberX - kPageWordX,
                                 .font = kPageFont, .text = std::string(kPageWord)});
  // PageNumberX computes the number's position from kPageWord's width in kPageFont, so the number
  // follows the word. The number's box then runs to the block's right edge.
  const double numberX = PageNumberX(kPageWordX, kPageNumberX, kPageWord, kPageFont, measure);
  block.content.texts.push_back({.x = numberX, .y = kPageLineY, .width = kBlockWidth - numberX, .font = kPageFont,
                                 .text = std::to_string(pageNumber)});
  return block;
}

Block FrameLine(PrintedFrameLine&& texts, double lineHeight, const TextMeasure& measure) {
  Block line{.height = lineHeight, .content = {}};
  line.content.texts.reserve(kColumns.size());
  for (std::size_t i = 0; i < kColumns.size(); ++i) {
    const Column& column = kColumns[i];
    line.content.texts.push_back({.x = column.x, .y = 0, .width = column.width,
                                  .font = FittedFont(texts[i], column.width, kListingFont, measure),
                                  .align = Align::Centre, .text = std::move(texts[i])});
  }
  return line;
}

}  // namespace

int LinesPerPage(const TextMeasure& measure) {
  // The room left for listing lines is the page height minus both margins, the heading, the gap
  // below it and the footer. The division truncates, so a partial line is dropped: for example,
  // 150 mm of room at 4 mm per line gives 37 lines.
  const double room = kA4Landscape.height - 2 * kA4Landscape.margin - kHeadingHeight - kColumnTop - kFooterHeight;
  return static_cast<int>(room / measure.lineHeight(kListingFont));
}

int OperationalReportPages(const RecorderImage& image, std::span<const range_dialog::FrameRange> ranges,
                           const TextMeasure& measure) {
  std::uint64_t lines = 0;
  for (const range_dialog::FrameRange& range : ranges) {
    for (std::uint32_t n = range.first; n <= range.last; ++n) lines += FrameIsValid(FrameAt(image, n)) ? 1 : 0;
  }
  const auto perPage = static_cast<std::uint64_t>(LinesPerPage(measure));
  // This rounds up: for example, 75 lines at 37 per page gives (75 + 36) / 37 = 3 pages. When no
  // frame is valid, the count is still one page.
  return lines == 0 ? 1 : static_cast<int>((lines + perPage - 1) / perPage);
}

int ComposeOperationalReport(const RecorderImage& image, std::span<const range_dialog::FrameRange> ranges,
                             const std::string& title, std::string_view decimalSeparator, const TextMeasure& measure,
                             PageSink& sink) {
  const Block heading = HeadingBlock(measure);
  // The lambdas capture `heading`, `title` and `measure` by reference, so all three must outlive
  // the paginator. Each page receives its own copy of the heading block.
  Paginator paginator(
      kA4Landscape, [&heading](int) { return heading; },
      [&title, &measure](int pageNumber) { return FooterBlock(title, pageNumber, measure); }, sink);
  const double lineHeight = measure.lineHeight(kListingFont);
  for (const range_dialog::FrameRange& range : ranges) {
    for (std::uint32_t n = range.first; n <= range.last; ++n) {
      const FrameBytes bytes = FrameAt(image, n);
      // Invalid frames are skipped with the same test OperationalReportPages uses to count lines.
      if (!FrameIsValid(bytes)) continue;
      paginator.place(FrameLine(PrintedFrameTexts(n, DecodeFrame(bytes), decimalSeparator), lineHeight, measure));
    }
  }
  // finish is called after the last line, so the last, partly filled page is completed before the
  // count is read.
  paginator.finish();
  return paginator.pagesFinished();
}

}  // namespace em5::reports
