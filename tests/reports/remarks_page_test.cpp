/*
 * Tests the remarks page composed from a main screen. The header names the crane from the summary
 * labels, the kinds table has an overload row, and the worst-episodes list is cut to twenty, all
 * within the right margin. For a file that was not accepted, the page names the file and its mark
 * instead of the crane shown, and marks every page at the foot. WriteOverloads builds ring frames
 * that alternate overloads with 50 % loads and hands the image to the session through Take, which
 * accepts it or not.
 */
#include "reports/remarks_page.h"

#include <gtest/gtest.h>

#include "fixed_measure.h"
#include "screens/open_command.h"
#include "support/frame_builders.h"
#include "support/shown_image.h"

namespace em5::reports {
namespace {

using enum SummaryLabelId;
using test::Find;
using test::TextsAt;

const test::FixedMeasure kMeasure;

// `overloads` overloads of 111 % to 111 + overloads - 1 %, each a frame of
// its own between frames of 50 %, two seconds apart.
void WriteOverloads(Session& session, int overloads, bool accepted = true) {
  RecorderImage image;
  // Even i are the overloads, at load 111 + i / 2: i = 0 gives 111 %, i = 2 gives 112 %, and 25
  // overloads reach 135 %. Odd i are the 50 % frames between them.
  for (int i = 0; i < 2 * overloads; ++i) {
    const bool over = i % 2 == 0;
    em5::test::WriteRingFrame(image, {.n = static_cast<std::uint32_t>(i),
                                         .offset = 2 * i,
                                         .load = static_cast<std::uint8_t>(over ? 111 + i / 2 : 50)});
  }
  // Passing accepted as false makes the session's read image one that was not accepted.
  em5::test::Take(session, std::move(image), accepted);
}

// Returns the texts that share the y of the given item, in page order, which is how a printed row
// is read back.
std::vector<std::string> LineTexts(const Page& page, const TextItem& first) {
  std::vector<std::string> texts;
  for (const TextItem* item : TextsAt(page, first.y)) texts.push_back(item->text);
  return texts;
}

// The summary labels are set directly, with no file opened, so the header must take the crane from
// them.
TEST(RemarksPage, NamesTheCraneAsTheCardDoesThenTheKindsAndTheTwentyWorst) {
  MainScreen screen(",");
  screen.summary.setText(Label_MKran, "КС-1");
  screen.summary.setText(Label_NKran, "4321");
  screen.summary.setText(Label_Vlad, "Кран-Сервис");
  screen.summary.setText(Label_RegNum, "АБ-12");
  screen.summary.setText(Label_NLMR, "123");
  screen.summary.setText(Label_DataSch, "01.02.2017");
  WriteOverloads(screen.session, 25);
  const Document document = ComposeRemarksPage(screen, kMeasure);
  ASSERT_EQ(document.pages.size(), 1u);
  const Page& page = document.pages[0];

  EXPECT_TRUE(Find(page, remarks_page::kTitle));
  EXPECT_TRUE(Find(page, "параметров ЭМ-5 №123 на 01.02.2017"));
  for (const auto& [caption, value] : {std::pair{"Марка", "КС-1"}, std::pair{"Заводской номер", "4321"},
                                       std::pair{"Владелец", "Кран-Сервис"},
                                       std::pair{"Регистрационный номер", "АБ-12"}}) {
    const TextItem* item = Find(page, caption);
    ASSERT_TRUE(item) << caption;
    EXPECT_EQ(LineTexts(page, *item), (std::vector<std::string>{caption, value}));
  }
  const TextItem* overloads = Find(page, "M > 110%");
  ASSERT_TRUE(overloads);
  // The overload row gives the 25 overloads written and 135 %, the highest load among them.
  EXPECT_EQ(LineTexts(page, *overloads),
            (std::vector<std::string>{"M > 110%", "25", "0:00:00", "135%", "05.03.2017", "05.03.2017"}));

  // With 41 episodes, only the twenty worst are printed, and the heading says so.
  EXPECT_TRUE(Find(page, "3. Худшие эпизоды: 20 из 41"));
  // 16 severe ones (120 % to 135 %) first, the highest first; each row the tab's cells.
  const auto episodes = screen.session.lastRead->remarks().episodes();
  // The expected first row is rebuilt from the tab's own cell texts for the episode that
  // WorstFirstOrder puts first, column by column.
  const std::vector<std::uint32_t> worstFirst = WorstFirstOrder(episodes);
  const TextItem* first = Find(page, "05.03.2017 07:06:36");
  ASSERT_TRUE(first);
  std::vector<std::string> expected;
  for (const remarks_page::PrintedColumn& column : remarks_page::kEpisodeColumns) {
    expected.push_back(RemarkCellText(*screen.session.lastRead, episodes[worstFirst[0]], 1, column.column, ","));
  }
  // Empty cells leave no text on the page, so they are dropped from the expected row.
  std::erase(expected, "");
  EXPECT_EQ(LineTexts(page, *first), expected);
  EXPECT_EQ(expected[1], "M > 125%");
  // Rows are numbered up to 20 and no further.
  EXPECT_FALSE(Find(page, "21"));
  EXPECT_TRUE(Find(page, "20"));
  for (const TextItem& item : page.content.texts) {
    // Every text's right edge stays within the right margin, allowing 0.01 for rounding.
    EXPECT_LE(item.x + item.width, kA4Portrait.width - kA4Portrait.margin + 0.01) << item.text;
  }
}

// With only three overloads, the heading drops "worst" and gives the plain count.
TEST(RemarksPage, WithFewEpisodesListsThemAll) {
  MainScreen screen(",");
  WriteOverloads(screen.session, 3);
  const Document document = ComposeRemarksPage(screen, kMeasure);
  ASSERT_EQ(document.pages.size(), 1u);
  EXPECT_TRUE(Find(document.pages[0], "3. Эпизоды: 3"));
}

// After a file that was not accepted the tabs keep the crane before it: the
// page names the file its remarks come from instead, never that crane.
TEST(RemarksPage, OfAFileNotAcceptedNamesTheFileAndItsMarkNotTheCraneShown) {
  // The labels are set before the unaccepted file is read, so finding them on the page would mean
  // it named the crane shown.
  MainScreen screen(",");
  screen.summary.setText(Label_MKran, "КС-1");
  screen.summary.setText(Label_NLMR, "123");
  WriteOverloads(screen.session, 3, false);
  const Document document = ComposeRemarksPage(screen, kMeasure);
  const Page& page = document.pages.at(0);
  EXPECT_TRUE(Find(page, "параметров ЭМ-5 по файлу test.bin (файл поврежден или изменен)"));
  const TextItem* file = Find(page, "Файл");
  ASSERT_TRUE(file);
  EXPECT_EQ(LineTexts(page, *file), (std::vector<std::string>{"Файл", "test.bin (файл поврежден или изменен)"}));
  EXPECT_FALSE(Find(page, "КС-1"));
  // No text may carry the shown recorder number.
  for (const TextItem& item : page.content.texts) EXPECT_EQ(item.text.find("№123"), std::string::npos) << item.text;
  EXPECT_TRUE(Find(page, "3. Эпизоды: 3")) << "the remarks of the file read";
}

// Every page of it is marked at its foot.
TEST(RemarksPage, EveryPageOfAFileNotAcceptedIsMarked) {
  MainScreen screen(",");
  // 25 overloads make the list long enough that every page the document has is checked for the
  // file mark.
  WriteOverloads(screen.session, 25, false);
  const Document document = ComposeRemarksPage(screen, kMeasure);
  ASSERT_FALSE(document.pages.empty());
  for (const Page& page : document.pages) {
    EXPECT_TRUE(Find(page, "Файл test.bin (файл поврежден или изменен)")) << page.number;
  }
}

}  // namespace
}  // namespace em5::reports
