#include "reports/remarks_page.h"

#include <gtest/gtest.h>

#include "fixed_measure.h"
#include "screens/open_command.h"
#include "support/frame_builders.h"

namespace em5::reports {
namespace {

using enum SummaryLabelId;
using test::Find;
using test::TextsAt;

const test::FixedMeasure kMeasure;

// `overloads` overloads of 111 % to 111 + overloads - 1 %, each a frame of
// its own between frames of 50 %, two seconds apart.
void WriteOverloads(Session& session, int overloads) {
  for (int i = 0; i < 2 * overloads; ++i) {
    const bool over = i % 2 == 0;
    em5::test::WriteRingFrame(session.image, {.n = static_cast<std::uint32_t>(i),
                                         .offset = 2 * i,
                                         .load = static_cast<std::uint8_t>(over ? 111 + i / 2 : 50)});
  }
  FindAlongTimeline(session);
}

std::vector<std::string> LineTexts(const Page& page, const TextItem& first) {
  std::vector<std::string> texts;
  for (const TextItem* item : TextsAt(page, first.y)) texts.push_back(item->text);
  return texts;
}

TEST(RemarksPage, NamesTheCraneAsTheCardDoesThenTheKindsAndTheTwentyWorst) {
  MainScreen screen(",");
  screen.summary.setText(Label_MKran, "КС-1");
  screen.summary.setText(Label_NKran, "4321");
  screen.summary.setText(Label_Vlad, "Кран-Сервис");
  screen.summary.setText(Label_RegNum, "АБ-12");
  screen.summary.setText(Label_NLMR, "123");
  screen.summary.setText(Label_DataSch, "01.02.2017");
  WriteOverloads(screen.session, 25);
  const Document document = ComposeRemarksPage(screen, SourceOf(screen.session), kMeasure);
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
  EXPECT_EQ(LineTexts(page, *overloads),
            (std::vector<std::string>{"M > 110%", "25", "0:00:00", "135%", "05.03.2017", "05.03.2017"}));

  EXPECT_TRUE(Find(page, "3. Худшие эпизоды: 20 из 41"));
  // 16 severe ones (120 % to 135 %) first, the highest first; each row the tab's cells.
  const auto episodes = screen.session.remarks.episodes();
  const std::vector<std::uint32_t> worstFirst = WorstFirstOrder(episodes);
  const TextItem* first = Find(page, "05.03.2017 07:06:36");
  ASSERT_TRUE(first);
  std::vector<std::string> expected;
  for (const remarks_page::PrintedColumn& column : remarks_page::kEpisodeColumns) {
    expected.push_back(RemarkCellText(screen.session, episodes[worstFirst[0]], 1, column.column, ","));
  }
  std::erase(expected, "");
  EXPECT_EQ(LineTexts(page, *first), expected);
  EXPECT_EQ(expected[1], "M > 125%");
  EXPECT_FALSE(Find(page, "21"));
  EXPECT_TRUE(Find(page, "20"));
  for (const TextItem& item : page.content.texts) {
    EXPECT_LE(item.x + item.width, kA4Portrait.width - kA4Portrait.margin + 0.01) << item.text;
  }
}

TEST(RemarksPage, WithFewEpisodesListsThemAll) {
  MainScreen screen(",");
  WriteOverloads(screen.session, 3);
  const Document document = ComposeRemarksPage(screen, SourceOf(screen.session), kMeasure);
  ASSERT_EQ(document.pages.size(), 1u);
  EXPECT_TRUE(Find(document.pages[0], "3. Эпизоды: 3"));
}

// Made after a file that was not accepted, the page still shows what the
// tab shows, under the mark of that file at the foot of every page.
TEST(RemarksPage, EveryPageOfAFileNotAcceptedIsMarked) {
  MainScreen screen(",");
  WriteOverloads(screen.session, 25);
  const Document document = ComposeRemarksPage(screen, {.fileName = "1.bin", .accepted = false}, kMeasure);
  ASSERT_FALSE(document.pages.empty());
  for (const Page& page : document.pages) {
    EXPECT_TRUE(Find(page, "Файл 1.bin (файл поврежден или изменен)")) << page.number;
  }
}

}  // namespace
}  // namespace em5::reports
