/*
 * Tests page footers. They cover the trace line TraceText builds from a PageTrace, the "page of
 * pages" text, and TraceOf filling a trace from the facts of a read image. They also check that
 * AddPageFooters places the trace and the page number in the bottom margin of an information card
 * without moving the card's own texts, and that an overlong file name is set smaller. Finally,
 * TracedPages wraps a sink so that every page of the operational report, whose total
 * OperationalReportPages counts beforehand, says how many pages there are.
 */
#include "reports/page_footer.h"

#include <gtest/gtest.h>

#include "fixed_measure.h"
#include "reports/information_card.h"
#include "reports/operational_report.h"
#include "samples/record_writer.h"
#include "support/frame_builders.h"

namespace em5::reports {
namespace {

const test::FixedMeasure kMeasure;

// The base trace. Each test copies it and changes only the field under test.
const PageTrace kTrace{.fileName = "a.bin",
                       .imageSum = 0x007F3A21,
                       .sumHolds = true,
                       .printedOn = {.day = 3, .month = 12, .year = 2026},
                       .version = "1.4.0"};

// There are three forms. A holding sum prints plainly, a failing one adds "(не сходится)" after
// the sum, and without a file name the file and sum parts give way to "Файл не открыт".
TEST(PageFooter, TracesTheFileItsSumTheDayAndTheProgram) {
  EXPECT_EQ(TraceText(kTrace), "Файл a.bin · сумма образа 0x007F3A21 · напечатано 03.12.2026 · em5 1.4.0");
  PageTrace failed = kTrace;
  failed.sumHolds = false;
  EXPECT_EQ(TraceText(failed),
            "Файл a.bin · сумма образа 0x007F3A21 (не сходится) · напечатано 03.12.2026 · em5 1.4.0");
  PageTrace none = kTrace;
  none.fileName.reset();
  EXPECT_EQ(TraceText(none), "Файл не открыт · напечатано 03.12.2026 · em5 1.4.0");
  EXPECT_EQ(PageOfText(2, 5), "стр. 2 из 5");
}

// Default facts give a trace with no file name.
TEST(PageFooter, TheFactsOfTheImageRead) {
  const ImageFacts before;
  EXPECT_FALSE(TraceOf(before, kTrace.printedOn, "1").fileName);
  auto image = std::make_shared<RecorderImage>();
  image->bytes()[0] = 0x12;
  image->bytes()[layout::kImageSumOffset - 1] = 0x34;
  // The image sum adds the bytes below kImageSumOffset: 0x12 + 0x34 = 0x46. The 0x56 at the stored
  // sum's place is left out, and the remaining bytes add nothing, as the expected 0x46 shows.
  image->bytes()[layout::kImageSumOffset] = 0x56;  // the stored sum is not counted
  const ImageFacts read(image, "b.bin", false, {}, AlongFrames::Nothing);
  const PageTrace trace = TraceOf(read, kTrace.printedOn, "1");
  EXPECT_EQ(trace.fileName, "b.bin");
  EXPECT_EQ(trace.imageSum, 0x46u);
  EXPECT_FALSE(trace.sumHolds);
}

// The line stands in the bottom margin, below everything of the document
// itself, the number flush with the right margin, on every page.
TEST(PageFooter, EveryPageInTheBottomMarginUnderItsDocument) {
  // Empty tab states with an accepted file name compose an information card, which must come out
  // as two pages.
  SummaryTabState summary;
  LoadSpectrumTabState loadSpectrum;
  Document card = ComposeInformationCard(summary, loadSpectrum, {.fileName = "a.bin", .accepted = true}, kMeasure);
  // Kept as a copy so the footers can be shown to leave the card's own texts where they were.
  const Document before = card;
  AddPageFooters(card, kTrace, kMeasure);
  ASSERT_EQ(card.pages.size(), 2u);
  for (std::size_t i = 0; i < card.pages.size(); ++i) {
    const Page& page = card.pages[i];
    const auto& texts = page.content.texts;
    const std::size_t own = before.pages[i].content.texts.size();
    // Each page gains exactly two texts after its own: the trace first, then the page number.
    ASSERT_EQ(texts.size(), own + 2);
    for (std::size_t k = 0; k < own; ++k) {
      EXPECT_EQ(texts[k].x, before.pages[i].content.texts[k].x);
      EXPECT_EQ(texts[k].y, before.pages[i].content.texts[k].y);
      // The bottom of every text of the card itself, its y plus its line height, must lie above
      // the trace line.
      EXPECT_LT(texts[k].y + kMeasure.lineHeight(texts[k].font), texts[own].y) << texts[k].text;
    }
    EXPECT_EQ(texts[own].text, TraceText(kTrace));
    // The trace sits kBelowMargin into the bottom margin, and its line must still end within the
    // page.
    EXPECT_EQ(texts[own].y, kA4Portrait.height - kA4Portrait.margin + page_footer::kBelowMargin);
    EXPECT_LE(texts[own].y + kMeasure.lineHeight(page_footer::kFont), kA4Portrait.height);
    const TextItem& number = texts[own + 1];
    EXPECT_EQ(number.text, PageOfText(static_cast<int>(i) + 1, 2));
    // The page number is flush right: its x plus its width equals the page width less the margin.
    EXPECT_DOUBLE_EQ(number.x + kMeasure.width(number.text, number.font), kA4Portrait.width - kA4Portrait.margin);
    EXPECT_LE(texts[own].x + kMeasure.width(texts[own].text, texts[own].font), number.x);
  }
}

// A long file name is set smaller rather than run into the page number.
TEST(PageFooter, ALongNameIsMadeToFit) {
  PageTrace trace = kTrace;
  trace.fileName = std::string(300, 'x') + ".bin";
  // A 304-character name on page 1 of 1 in landscape must make the composer drop the trace's font
  // below kFont, while the trace still ends before the number starts.
  const Content line = PageFooter(trace, 1, 1, kA4Landscape, kMeasure);
  ASSERT_EQ(line.texts.size(), 2u);
  EXPECT_LT(line.texts[0].font.points, page_footer::kFont.points);
  EXPECT_LE(line.texts[0].x + kMeasure.width(line.texts[0].text, line.texts[0].font), line.texts[1].x);
}

// Records each page's last text, which TracedPages makes the page number.
class PageCount final : public PageSink {
 public:
  void takePage(const Page& page) override {
    ++pages;
    numbers.push_back(page.content.texts.back().text);
  }
  int pages = 0;
  std::vector<std::string> numbers;
};

// The report is painted as it is composed: its pages are counted before,
// and each one says how many there are.
TEST(PageFooter, TheReportsPagesAreCountedBeforehand) {
  RecorderImage image;
  const int perPage = LinesPerPage(kMeasure);
  // The counts 0, 1, perPage, perPage + 1 and 3 × perPage fall on both sides of each page break.
  // For example, perPage + 1 frames need two pages, and zero frames still give one.
  const std::uint32_t valid[] = {0, 1, static_cast<std::uint32_t>(perPage), static_cast<std::uint32_t>(perPage) + 1,
                                 static_cast<std::uint32_t>(3 * perPage)};
  std::uint32_t written = 0;
  for (const std::uint32_t frames : valid) {
    // Frames go to even slots 0, 2, 4 and so on. Because written carries over between passes, each
    // pass only adds frames to the same image.
    for (; written < frames; ++written) samples::WriteFrame(image, 2 * written, em5::test::FullFrame());
    // The range ends past the last slot used, 2 × (3 × perPage − 1), so every written frame is
    // inside it.
    const range_dialog::FrameRange range{0, 2 * static_cast<std::uint32_t>(3 * perPage) + 10};
    const int expected = OperationalReportPages(image, std::span(&range, 1), kMeasure);
    EXPECT_EQ(expected, frames == 0 ? 1 : (static_cast<int>(frames) + perPage - 1) / perPage) << frames;
    PageCount count;
    // The wrapper is given the counted total before composing, since pages are painted as soon as
    // they are composed.
    TracedPages traced(count, kTrace, expected, kA4Landscape, kMeasure);
    EXPECT_EQ(ComposeOperationalReport(image, range, "title", ",", kMeasure, traced), expected) << frames;
    ASSERT_EQ(count.pages, expected);
    // The last page must read as page expected of expected.
    EXPECT_EQ(count.numbers.back(), PageOfText(expected, expected));
  }
}

}  // namespace
}  // namespace em5::reports
