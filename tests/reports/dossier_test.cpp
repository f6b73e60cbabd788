#include "reports/dossier.h"

#include <gtest/gtest.h>

#include "fixed_measure.h"
#include "reports/information_card.h"
#include "support/frame_builders.h"
#include "support/shown_image.h"

namespace em5::reports {
namespace {

using test::Find;

const test::FixedMeasure kMeasure;

const PageTrace kTrace{.fileName = "test.bin",
                       .imageSum = 0x12345678,
                       .sumHolds = true,
                       .printedOn = {.day = 13, .month = 12, .year = 2026},
                       .version = "1.4.0"};

// `episodes` overloads, each a frame of its own between frames of 50 %, two
// seconds apart: of 115 %, every `severeEvery`-th of 125 % (a severe
// overload inside an overload).
void WriteOverloads(Session& session, int episodes, int severeEvery) {
  RecorderImage image;
  for (int i = 0; i < 2 * episodes; ++i) {
    const bool over = i % 2 == 0;
    const bool severe = over && (i / 2) % severeEvery == 0;
    em5::test::WriteRingFrame(image, {.n = static_cast<std::uint32_t>(i),
                                         .offset = 2 * i,
                                         .load = static_cast<std::uint8_t>(severe ? 125 : over ? 115 : 50)});
  }
  em5::test::Take(session, std::move(image));
}

std::vector<std::string> AllTexts(const Document& document) {
  std::vector<std::string> texts;
  for (const Page& page : document.pages) {
    for (const TextItem& item : page.content.texts) texts.push_back(item.text);
  }
  return texts;
}

std::size_t IndexOf(const std::vector<std::string>& texts, std::string_view text) {
  return static_cast<std::size_t>(std::find(texts.begin(), texts.end(), text) - texts.begin());
}

TEST(Dossier, HoldsWorseFindsAnEpisodeInsideAnother) {
  const auto at = [](std::uint32_t first, std::uint32_t last) {
    return Episode{.firstPosition = first, .lastPosition = last};
  };
  const std::vector<Episode> wider = {at(0, 4), at(10, 12), at(20, 30), at(40, 41)};
  const std::vector<Episode> worse = {at(2, 3), at(12, 13), at(22, 22), at(25, 26)};
  EXPECT_EQ(HoldsWorse(wider, worse), (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(HoldsWorse(wider, {}), (std::vector<bool>(4, false)));
}

// The copies of each block as a layout table places them: the limiter's
// block at 0x801000 (primary) and 0x801143 (backup), 34 bytes each.
TEST(Dossier, EachBlocksVerdictNamesTheCopyThatHolds) {
  const dossier::CheckedBlock& limiter = dossier::kCheckedBlocks[0];
  const struct {
    bool primary;
    bool backup;
    std::string_view verdict;
  } cases[] = {
      {true, true, "основная и резервная копии годны"},
      {true, false, "годна основная копия, резервная — брак"},
      {false, true, "годна резервная копия, основная — брак"},
      {false, false, "Сбой данных идентификации ограничителя"},
  };
  for (const auto& c : cases) {
    RecorderImage image;
    // Zero bytes and a check byte of 0xFF add up to 0xFF: a valid record.
    if (c.primary) image.bytes()[0x801000 + 33] = 0xFF;
    if (c.backup) image.bytes()[0x801143 + 33] = 0xFF;
    EXPECT_EQ(BlockVerdict(image, limiter), c.verdict);
  }
}

TEST(Dossier, TheCardThenTheSectionsInTheirOrder) {
  MainScreen screen(",");
  WriteOverloads(screen.session, 30, 3);
  const Document dossier = ComposeDossier(screen, {.size = 8'421'596, .form = FileForm::Archive}, kTrace, kMeasure);
  ASSERT_GE(dossier.pages.size(), 3u);
  EXPECT_TRUE(Find(dossier.pages[0], CardTitle(screen.summary)));
  EXPECT_TRUE(Find(dossier.pages[1], card::kSection5Heading));
  for (std::size_t i = 0; i < dossier.pages.size(); ++i) EXPECT_EQ(dossier.pages[i].number, static_cast<int>(i) + 1);

  const std::vector<std::string> texts = AllTexts(dossier);
  std::size_t last = 0;
  for (std::string_view heading : {dossier::kReadingHeading, dossier::kResourceHeading, dossier::kKindsHeading}) {
    const std::size_t at = IndexOf(texts, heading);
    ASSERT_LT(at, texts.size()) << heading;
    EXPECT_GT(at, last) << heading;
    last = at;
  }
  EXPECT_LT(last, IndexOf(texts, dossier::kConclusionHeading));
  EXPECT_LT(IndexOf(texts, "test.bin"), texts.size());
  EXPECT_LT(IndexOf(texts, "0x12345678 — сходится"), texts.size());
  EXPECT_LT(IndexOf(texts, "em5 1.4.0"), texts.size());

  // 10 severe overloads, each inside one of the 30 overloads: listed under
  // the severe kind, and the other 20 overloads on their own.
  EXPECT_LT(IndexOf(texts, "4.1 M > 125%: эпизодов 10"), texts.size());
  EXPECT_LT(IndexOf(texts, "4.4 M > 110%: эпизодов 30, из них 10 с эпизодом 4.1 внутри — показаны там, худшие 10"),
            texts.size());
  EXPECT_LT(IndexOf(texts, "30 (перегрузка выше 110% с эпизодом от 120% внутри считается одним событием)"),
            texts.size());
  // The kinds without an episode say so under their headings.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), dossier::kNoRemarks), 5);
}

TEST(Dossier, AFileNotAcceptedCountsNoResource) {
  MainScreen screen(",");
  RecorderImage image;
  em5::test::Take(screen.session, std::move(image), false);
  const Document dossier = ComposeDossier(screen, {.size = 100, .form = std::nullopt}, kTrace, kMeasure);
  const std::vector<std::string> texts = AllTexts(dossier);
  EXPECT_LT(IndexOf(texts, "по размеру ни дамп, ни архив"), texts.size());
  EXPECT_LT(IndexOf(texts, "не считаются: файл не принят (файл поврежден или изменен)"), texts.size());
  EXPECT_EQ(IndexOf(texts, dossier::kSpectrumHeading), texts.size());
  EXPECT_EQ(std::count(texts.begin(), texts.end(), dossier::kNoRemarks), 7);
  EXPECT_LT(IndexOf(texts, dossier::kNoRecords), texts.size());
}

// The episodes listed are the worst few of each kind: a ring of 2,000
// episodes makes the dossier no longer than one of 30.
TEST(Dossier, TwoThousandEpisodesTakeNoMorePages) {
  MainScreen few(",");
  WriteOverloads(few.session, 30, 3);
  MainScreen many(",");
  WriteOverloads(many.session, 2000, 3);
  ASSERT_EQ(many.session.lastRead->remarks().episodes().size(), 2000u + 667u);
  const ReadFile file{.size = 8'421'596, .form = FileForm::Archive};
  const std::size_t pages = ComposeDossier(few, file, kTrace, kMeasure).pages.size();
  EXPECT_EQ(ComposeDossier(many, file, kTrace, kMeasure).pages.size(), pages);
  EXPECT_LE(pages, 6u);
}

}  // namespace
}  // namespace em5::reports
