#include "reports/document.h"

#include <gtest/gtest.h>

#include "fixed_measure.h"

namespace em5::reports {
namespace {

// 2 mm a character, 4 mm a line.
const test::FixedMeasure kMeasure(0.2);
constexpr Font kTen{.face = Typeface::Arial, .points = 10};

struct WrapCase {
  std::string_view text;
  double room;
  std::vector<std::string> lines;
};

TEST(WrapWords, FitsUnchangedElseBreaksAtWordsAndInsideTooLongWords) {
  // Room is in millimetres, 2 mm per character. "ООО «Техно»" is 11 characters, 22 mm, so it
  // breaks at 21 mm. A word wider than 8 mm is cut every four characters. The double space
  // disappears at the break.
  const WrapCase cases[] = {
      {"    ", 4, {"    "}},
      {"ООО «Техно»", 22, {"ООО «Техно»"}},
      {"ООО «Техно»", 21, {"ООО", "«Техно»"}},
      {"один два  три", 16, {"один два", "три"}},
      {"ab abcdefgh", 8, {"ab", "abcd", "efgh"}},
      {"", 10, {""}},
  };
  for (const WrapCase& c : cases) EXPECT_EQ(WrapWords(c.text, c.room, kTen, kMeasure), c.lines) << c.text;
}

TEST(FittedFont, ShrinksOnlyWhatIsTooWide) {
  // Five characters at 10 points take 10 mm and fit; in 5 mm the size drops to about half.
  EXPECT_EQ(FittedFont("12345", 10, kTen, kMeasure).points, 10);
  EXPECT_NEAR(FittedFont("12345", 5, kTen, kMeasure).points, 5, 0.01);
  EXPECT_LE(kMeasure.width("12345", FittedFont("12345", 5, kTen, kMeasure)), 5);
}

TEST(FlowingBlock, AWrappedRowPushesLaterRowsAndGrowsTheBlock) {
  FlowingBlock block(20, kMeasure);
  // "ab cd ef" takes three lines in a one-line box and pushes later rows by 8 mm, so row 5 lands
  // at 13. "kl mn op" needs three lines in its two-line box, which adds another 4 mm, and 20 + 8 +
  // 4 gives the height of 32. The empty box adds no text.
  block.row(0, {{.x = 0, .width = 8, .font = kTen, .text = "ab cd ef"}});
  block.row(5, {{.x = 0, .width = 8, .font = kTen, .text = "next"}, {.x = 10, .width = 8, .font = kTen, .text = ""}});
  // A box of two lines: its second line pushes nothing, its third does.
  block.row(10, {{.x = 0, .width = 8, .font = kTen, .text = "gh ij", .lines = 2}});
  block.row(15, {{.x = 0, .width = 8, .font = kTen, .text = "kl mn op", .lines = 2}});
  block.row(25, {{.x = 0, .width = 8, .font = kTen, .text = "last"}});
  const Block taken = block.take();
  std::vector<std::pair<double, std::string>> placed;
  for (const TextItem& item : taken.content.texts) placed.emplace_back(item.y, item.text);
  const std::vector<std::pair<double, std::string>> expected = {
      {0, "ab"}, {4, "cd"}, {8, "ef"}, {13, "next"}, {18, "gh"}, {22, "ij"}, {23, "kl"}, {27, "mn"}, {31, "op"},
      {37, "last"}};
  EXPECT_EQ(placed, expected);
  EXPECT_EQ(taken.height, 32);
}

class PageList final : public PageSink {
 public:
  void takePage(const Page& page) override { pages.push_back(page); }
  std::vector<Page> pages;
};

// Marked leaves the text's position unset, so the y values checked later come from where the
// paginator places the block.
Block Marked(double height, std::string text) {
  Block block{.height = height, .content = {}};
  block.content.texts.push_back({.font = {}, .text = std::move(text)});
  return block;
}

TEST(Paginator, BlocksNeverSplitAndEveryPageHasHeaderAndFooter) {
  PageList sink;
  // 100 mm high, 10 mm margins, 10 mm header and footer: 60 mm for blocks.
  const PageFormat format{.width = 100, .height = 100, .margin = 10};
  Paginator paginator(
      format, [](int) { return Marked(10, "header"); },
      [](int page) { return Marked(10, "footer " + std::to_string(page)); }, sink);
  EXPECT_EQ(paginator.roomPerPage(), 60);
  paginator.place(Marked(40, "a"));
  paginator.place(Marked(30, "b"));  // does not fit beside a
  paginator.place(Marked(30, "c"));
  paginator.finish();
  ASSERT_EQ(sink.pages.size(), 2u);
  const auto texts = [](const Page& page) {
    std::vector<std::pair<std::string, double>> found;
    for (const TextItem& item : page.content.texts) found.emplace_back(item.text, item.y);
    return found;
  };
  using Texts = std::vector<std::pair<std::string, double>>;
  // The header sits at the 10 mm margin, the footer at 100 − 10 − 10 = 80, and blocks start at 20.
  // a and b together would need 70 of the 60 mm, so b opens page 2 and c follows it at 50.
  EXPECT_EQ(texts(sink.pages[0]), (Texts{{"header", 10}, {"footer 1", 80}, {"a", 20}}));
  EXPECT_EQ(texts(sink.pages[1]), (Texts{{"header", 10}, {"footer 2", 80}, {"b", 20}, {"c", 50}}));
}

TEST(Paginator, WithoutBlocksThereIsOnePage) {
  PageList sink;
  Paginator paginator(kA4Portrait, [](int) { return Marked(10, "header"); }, [](int) { return Marked(10, "footer"); },
                      sink);
  // Finishing with nothing placed still sends one page, holding only its header and footer.
  paginator.finish();
  ASSERT_EQ(sink.pages.size(), 1u);
  EXPECT_EQ(sink.pages[0].content.texts.size(), 2u);
}

}  // namespace
}  // namespace em5::reports
