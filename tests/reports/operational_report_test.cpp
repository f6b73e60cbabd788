/*
 * Tests the operational report by composing it into a PageSink that collects the texts of the
 * listing and counts pages, column headings and page footers. They check the printed row of one
 * frame under both decimal separators, that invalid frames are skipped without a gap, the single
 * page of an empty report, and page breaking over 2000 frames. A fixture writes sample files to a
 * temporary folder for this process and opens them through the main screen. It checks that the
 * report and plot titles name the crane of an accepted image, name the file of a rejected one, and
 * stay unchanged after a failed open.
 */
#include "reports/operational_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>

#include "fixed_measure.h"
#include "samples/record_writer.h"
#include "samples/sample_image.h"
#include "screens/open_command.h"
#include "support/frame_builders.h"
#include "support/recording_dialogs.h"

namespace em5::reports {
namespace {

using enum SummaryLabelId;
using range_dialog::FrameRange;
using test::TextsAt;

// One fixed measure serves both the composer and LinesPerPage, so the page counts the tests expect
// agree with the pages actually laid out.
const test::FixedMeasure kMeasure;

// The listing's lines of every page, each its twenty texts.
class Listing final : public PageSink {
 public:
  // Each call counts one page. Only texts in the listing font at or below firstLineY belong to
  // lines, which leaves out the title and the column headings set above them. A new line starts
  // whenever an item's y differs from the y of the previous listing item, so the texts of one row
  // must come one after another in the page's text list.
  void takePage(const Page& page) override {
    ++pages;
    for (const TextItem& item : page.content.texts) {
      if (item.font.points != report::kListingFont.points || item.y < firstLineY) continue;
      if (lines.empty() || item.y != lineY) {
        lines.emplace_back();
        lineY = item.y;
      }
      lines.back().push_back(item.text);
    }
    // Column headings are the texts standing at the heading row's y, so a complete page adds
    // kPrintedColumnCount of them.
    headings += TextsAt(page, kA4Landscape.margin + report::kColumnTop).size();
    // A page counts as having a footer when some text on it matches report::kPageWord.
    footers += test::Find(page, report::kPageWord) != nullptr;
  }
  // The first listing line lies below the top margin, the heading block and the column top.
  const double firstLineY = kA4Landscape.margin + report::kHeadingHeight + report::kColumnTop;
  std::vector<std::vector<std::string>> lines;
  // This is the y of the line being filled. It starts at -1, but the lines.empty() test opens the
  // first line anyway.
  double lineY = -1;
  int pages = 0;
  std::size_t headings = 0;
  int footers = 0;
};

// Runs the composer and checks that the page count it returns equals the number of pages the sink
// actually received.
Listing Compose(const RecorderImage& image, FrameRange range, std::string_view separator = ",") {
  Listing listing;
  EXPECT_EQ(ComposeOperationalReport(image, range, "title", separator, kMeasure, listing), listing.pages);
  return listing;
}

// A single full frame is written at slot 7 with its year, second and status set, and the range
// 7..7 must give exactly one row of twenty texts.
TEST(OperationalReport, LinesInThePrintForm) {
  RecorderImage image;
  OperationalFrame frame = em5::test::FullFrame();
  frame.year = 9;
  frame.second = 0;
  frame.status = 0x01;
  samples::WriteFrame(image, 7, frame);
  // Under a comma separator; a point separator gives the same with points.
  const std::vector<std::string> withComma = {"7",     "05.03.9",  "07:05:00", "-0,01",    "12,00",
                                              "-0,05", "12,34",    "12,34",    "0,50",     "12,30",
                                              "10000000", "246",   "3 4",      "111",      "10000000",
                                              "00000001", "00110000", "00000000", "11111111", "1"};
  for (char separator : {',', '.'}) {
    std::vector<std::string> expected = withComma;
    // Each comma in the expected texts becomes the separator under test, so for '.' the text
    // "-0,01" is expected as "-0.01".
    for (std::string& text : expected) std::replace(text.begin(), text.end(), ',', separator);
    const Listing listing = Compose(image, {7, 7}, std::string(1, separator));
    ASSERT_EQ(listing.lines.size(), 1u);
    EXPECT_EQ(listing.lines[0], expected);
  }
}

// Frames 10 to 14 are written with frame 12 carrying a wrong check. The range 9..15 also covers
// the empty slots 9 and 15, and none of the three appears or leaves a blank row.
TEST(OperationalReport, InvalidFramesAreLeftOutWithoutAGap) {
  RecorderImage image;
  for (std::uint32_t n = 10; n <= 14; ++n) {
    samples::WriteFrame(image, n, em5::test::FullFrame(), n == 12 ? samples::Check::Wrong : samples::Check::Right);
  }
  const Listing listing = Compose(image, {9, 15});
  std::vector<std::string> numbers;
  for (const auto& line : listing.lines) numbers.push_back(line.front());
  EXPECT_EQ(numbers, (std::vector<std::string>{"10", "11", "13", "14"}));
}

// An empty image over a full range still gives one page, with every column heading and a footer
// but no rows.
TEST(OperationalReport, NoValidFrameGivesOnePageOfHeadingsAndFooter) {
  const Listing listing = Compose(RecorderImage{}, {0, 1999});
  EXPECT_EQ(listing.pages, 1);
  EXPECT_TRUE(listing.lines.empty());
  EXPECT_EQ(listing.headings, kPrintedColumnCount);
  EXPECT_EQ(listing.footers, 1);
}

// Every column breaks at the same row: the page count is 2000 divided by the rows per page,
// rounded up (at 40 rows a page, 50 pages). Each page carries the full heading row and a footer,
// and every row carries all the columns.
TEST(OperationalReport, PagesBreakAllColumnsAtTheSameLine) {
  RecorderImage image;
  for (std::uint32_t n = 0; n < 2000; ++n) samples::WriteFrame(image, n, em5::test::FullFrame());
  const Listing listing = Compose(image, {0, 1999});
  const int perPage = LinesPerPage(kMeasure);
  EXPECT_EQ(listing.pages, (2000 + perPage - 1) / perPage);
  EXPECT_EQ(listing.headings, kPrintedColumnCount * static_cast<std::size_t>(listing.pages));
  EXPECT_EQ(listing.footers, listing.pages);
  ASSERT_EQ(listing.lines.size(), 2000u);
  for (const auto& line : listing.lines) EXPECT_EQ(line.size(), kPrintedColumnCount);
}

// The report's footer and the plot's title follow one rule in their own words.
class DocumentTitleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name carries the process id, so test processes running at the same time do not
    // share files.
    folder_ = std::filesystem::temp_directory_path() / ("em5-report-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Builds a sample image from the options, writes it in options.form under the given name,
  // expects the write to succeed and returns the path for opening.
  std::filesystem::path Write(const std::string& name, const samples::SampleOptions& options) {
    const std::filesystem::path path = folder_ / name;
    EXPECT_TRUE(samples::WriteSampleFile(samples::MakeSampleImage(options), options.form, path).written());
    return path;
  }

  std::filesystem::path folder_;
  MainScreen screen{","};
  em5::test::RecordingDialogs dialogs;
};

// Before any file is opened, both titles put kBlank where the crane's model, its number and the
// recorder's number would go.
TEST_F(DocumentTitleTest, NamesTheCraneOfAnAcceptedImageAndARejectedFileByItsName) {
  const std::string blank(kBlank);
  EXPECT_EQ(ReportTitle(screen), "Оперативная информация о работе крана " + blank + " № " + blank +
                                     ", записанная в РПК ЭМ-5 № " + blank);
  EXPECT_EQ(PlotTitle(screen), "График работы крана " + blank + " № " + blank + " по записям РПК ЭМ-5 № " + blank);
  OpenImageFile(screen, Write("good.bin", {.seed = 3, .form = samples::SampleForm::Archive, .damage = {}}), dialogs);
  ASSERT_TRUE(screen.session.validImage());
  // After an accepted image, the crane is named from the summary tab's model and number labels,
  // joined by " № ".
  const std::string crane = screen.summary.text(Label_MKran) + " № " + screen.summary.text(Label_NKran);
  EXPECT_EQ(ReportTitle(screen), "Оперативная информация о работе крана " + crane + ", записанная в РПК ЭМ-5 № " +
                                     screen.summary.text(Label_NLMR));
  EXPECT_EQ(PlotTitle(screen), "График работы крана " + crane + " по записям РПК ЭМ-5 № " +
                                   screen.summary.text(Label_NLMR));

  // Only the sum is damaged, so the image is not accepted and both titles name the file by its
  // name with the damage note instead of a crane.
  samples::SampleOptions damaged{.seed = 4, .form = samples::SampleForm::Archive, .damage = {}};
  damaged.damage.sum = true;
  OpenImageFile(screen, Write("другой кран.bin", damaged), dialogs);
  ASSERT_FALSE(screen.session.validImage());
  EXPECT_EQ(ReportTitle(screen), "Оперативная информация из файла другой кран.bin (файл поврежден или изменен)");
  EXPECT_EQ(PlotTitle(screen), "График по файлу другой кран.bin (файл поврежден или изменен)");

  // A file that cannot be opened leaves the buffer and its title as they were.
  OpenImageFile(screen, folder_ / "missing.bin", dialogs);
  // The title still names the damaged file, since the failed open did not replace it.
  EXPECT_EQ(ReportTitle(screen), "Оперативная информация из файла другой кран.bin (файл поврежден или изменен)");
}

}  // namespace
}  // namespace em5::reports
