/*
 * Tests the two-page information card composed from the summary tab, the load spectrum tab and the
 * image source, measured with FixedMeasure at its default 0.15 mm per point. Each fixture test
 * changes the fields it needs, calls Compose, and reads values by caption. ValueBeside finds a
 * caption and returns the nearest text to its right on the same line. Default document names built
 * from the main screen are checked at the end.
 */
#include "reports/information_card.h"

#include <gtest/gtest.h>

#include "fixed_measure.h"
#include "reports/pdf_name.h"
#include "support/shown_image.h"

namespace em5::reports {
namespace {

using enum SummaryLabelId;
using test::Find;
using test::TextsAt;

const test::FixedMeasure kMeasure;

class InformationCardTest : public ::testing::Test {
 protected:
  // Compose reads the members as they stand, so a test sets them first and composes again after
  // every change.
  Document Compose() const { return ComposeInformationCard(summary, loadSpectrum, source, kMeasure); }

  // The text printed to the right of a caption on its line.
  static std::string ValueBeside(const Page& page, std::string_view caption) {
    const TextItem* captionItem = Find(page, caption);
    // Returning marker texts instead of stopping lets a wrong caption show up in the failing
    // expectation's message rather than as a null dereference.
    if (!captionItem) return "no caption " + std::string(caption);
    // TextsAt sorts the line by x, so the first item right of the caption is the nearest one.
    for (const TextItem* item : TextsAt(page, captionItem->y)) {
      if (item->x > captionItem->x) return item->text;
    }
    return "no value";
  }

  SummaryTabState summary;
  LoadSpectrumTabState loadSpectrum;
  // The source starts as an accepted file, so no page carries the damaged-file mark until a test
  // changes it.
  ImageSource source{.fileName = "a.bin", .accepted = true};
};

TEST_F(InformationCardTest, TitleLinesJoinTheirTextsAsTheyStand) {
  summary.setText(Label_MKran, "КС-1");
  summary.setText(Label_NLMR, "123");
  summary.setText(Label_DataSch, "01.02.2017");
  EXPECT_EQ(CardTitle(summary), "Информационная карта стрелового крана КС-1");
  EXPECT_EQ(CardSubtitle(summary), "по данным регистратора параметров ЭМ-5 №123 на 01.02.2017");
}

TEST_F(InformationCardTest, BeforeAnyImageTwoPagesOfBlanksAndZeroCounts) {
  // With empty tabs both pages still repeat title and subtitle, with the page number beside its
  // word.
  const Document card = Compose();
  ASSERT_EQ(card.pages.size(), 2u);
  for (const Page& page : card.pages) {
    EXPECT_TRUE(Find(page, CardTitle(summary))) << page.number;
    EXPECT_TRUE(Find(page, CardSubtitle(summary))) << page.number;
    EXPECT_EQ(ValueBeside(page, card::kPageWord), std::to_string(page.number));
  }
  // Text and person rows show four spaces, and load rows show eight zeros.
  for (const card::Row& row : card::kRows) EXPECT_EQ(ValueBeside(card.pages[0], row.caption), "    ") << row.field;
  for (const card::LoadRow& row : card::kLoadRows) EXPECT_EQ(ValueBeside(card.pages[1], row.caption), "00000000");
  for (const card::PersonRow& row : card::kPersonRows) EXPECT_EQ(ValueBeside(card.pages[1], row.caption), "    ");
}

// A card made after a file that was not accepted says so at the foot of
// each page; one of an accepted image, or before any file, says nothing.
TEST_F(InformationCardTest, EveryPageOfAFileNotAcceptedIsMarked) {
  const std::string mark = "Файл поврежденный.bin (файл поврежден или изменен)";
  // Only a named file that was not accepted is marked; an empty name counts as no file at all.
  const std::pair<ImageSource, bool> cases[] = {
      {{"поврежденный.bin", false}, true},
      {{"поврежденный.bin", true}, false},
      {{"", false}, false},
  };
  for (const auto& [given, marked] : cases) {
    source = given;
    const Document card = Compose();
    ASSERT_EQ(card.pages.size(), 2u);
    for (const Page& page : card.pages) {
      EXPECT_EQ(Find(page, mark) != nullptr, marked) << given.fileName << given.accepted << page.number;
      EXPECT_EQ(ValueBeside(page, card::kPageWord), std::to_string(page.number));
    }
  }
}

// An identification that failed in both copies leaves its fields blank on
// the tabs; the card names the failure where they stand.
TEST_F(InformationCardTest, ABlockThatFailedIsNamedInPlaceOfItsFields) {
  // A crane failure takes the place of the Марка value, and a limiter failure's text appears
  // somewhere on the page; Версия РП stays blank in all three cases.
  for (const auto& [crane, limiter] : {std::pair{true, false}, std::pair{false, true}, std::pair{true, true}}) {
    source.craneFailed = crane;
    source.limiterFailed = limiter;
    const Page page = Compose().pages[0];
    EXPECT_EQ(ValueBeside(page, "Марка"), crane ? "Сбой данных идентификации крана" : "    ");
    EXPECT_EQ(Find(page, "Сбой данных идентификации ограничителя") != nullptr, limiter);
    EXPECT_EQ(ValueBeside(page, "Версия РП"), "    ");
  }
}

TEST_F(InformationCardTest, EveryValueIsItsSourceLabelsText) {
  // Each label gets its own name as text, so a value on the card names the label that fed it.
  for (const SummaryLabel& label : kSummaryLabels) summary.setText(label.id, std::string(label.name));
  const Document card = Compose();
  for (const card::Row& row : card::kRows) {
    // These captions stand twice on the page, and Find would reach only the first.
    if (row.caption == "Заводской номер" || row.caption == "Изготовитель") continue;  // twice on the page
    EXPECT_EQ(ValueBeside(card.pages[0], row.caption), LabelOf(row.source).name) << row.field;
  }
  // "Версия программы" is Label_Prog, and the software version is not printed.
  EXPECT_EQ(ValueBeside(card.pages[0], "Версия программы"), "Label_Prog");
  EXPECT_FALSE(Find(card.pages[0], "Label_NumCh"));
  for (const card::PersonRow& row : card::kPersonRows) {
    EXPECT_EQ(ValueBeside(card.pages[1], row.caption), LabelOf(row.source).name);
  }
}

TEST_F(InformationCardTest, LoadRowsFollowTheRowsOfTheLoadSpectrumTab) {
  for (std::size_t k = 0; k < kLoadSpectrumRows.size(); ++k) {
    // Each row's count is its count field's name, so the card shows which field each load row
    // reads.
    loadSpectrum.setRow(k, std::string(kLoadSpectrumRows[k].countField), 0);
  }
  const Document card = Compose();
  const Page& page = card.pages[1];
  EXPECT_EQ(ValueBeside(page, "120% < dP < 125%"), "Edit_ON_125");
  EXPECT_EQ(ValueBeside(page, "125% < dP < 140%"), "Edit_ON_140");
  EXPECT_EQ(ValueBeside(page, "140% < dP"), "Edit_ON_b140");
  for (const card::LoadRow& row : card::kLoadRows) EXPECT_EQ(ValueBeside(page, row.caption), row.source);
}

TEST_F(InformationCardTest, ALongValueWrapsInsideItsBlockAndPushesTheRowsBelow) {
  const std::string maker = "Открытое акционерное общество «Ивановский завод автомобильных кранов»";
  summary.setText(Label_IzgotKran, maker);
  summary.setText(Label_GodIzgot, "2009");
  const Document card = Compose();
  ASSERT_EQ(card.pages.size(), 2u);
  const Page& page = card.pages[0];
  const TextItem* caption = Find(page, "Изготовитель");
  std::string joined;
  double lastLine = 0;
  for (const TextItem& item : page.content.texts) {
    // Lines are gathered from the value column at or below the caption, and each must end inside
    // the right margin.
    if (item.x != kA4Portrait.margin + card::kIdentificationValueX || item.y < caption->y) continue;
    if (item.text.starts_with("20")) break;  // the year's row
    EXPECT_LE(item.x + kMeasure.width(item.text, item.font), kA4Portrait.width - kA4Portrait.margin) << item.text;
    joined += (joined.empty() ? "" : " ") + item.text;
    lastLine = item.y;
  }
  EXPECT_EQ(joined, maker);
  // The year row starts at least one row-font line below the maker's last line; 0.01 mm allows for
  // rounding.
  EXPECT_GE(Find(page, "Год изготовления")->y, lastLine + kMeasure.lineHeight(card::kRowFont) - 0.01);
}

// Title line 2 has room for two lines: wrapped onto the second it moves
// nothing below it; only a third line would.
TEST_F(InformationCardTest, TitleLine2WrapsInsideItsTwoLineRoom) {
  const auto headingY = [this] { return Find(Compose().pages[0], "1. Информация о грузоподъемном кране")->y; };
  summary.setText(Label_NLMR, "123");
  summary.setText(Label_DataSch, "01.02.2017");
  const double oneLine = headingY();
  const std::string longDate = "01.02.2017 (повторное считывание после ремонта ограничителя грузоподъемности)";
  summary.setText(Label_DataSch, longDate);
  const Page page = Compose().pages[0];
  // The subtitle's second line lies one title-font line below its first.
  const double secondLineY = kA4Portrait.margin + card::kSubtitleY + kMeasure.lineHeight(card::kTitleFont);
  const std::vector<const TextItem*> second = TextsAt(page, secondLineY);
  ASSERT_EQ(second.size(), 1u) << "line 2 took two lines";
  EXPECT_DOUBLE_EQ(headingY(), oneLine);

  // The date written twice needs a third line, which moves the heading down by one title line.
  summary.setText(Label_DataSch, longDate + longDate);
  EXPECT_NEAR(headingY(), oneLine + kMeasure.lineHeight(card::kTitleFont), 0.01) << "a third line pushes";
}

// The certificate's 15 characters fit beside "действительно по" on one
// line, set smaller, and the signature lines stay where they stand.
TEST_F(InformationCardTest, AFullCertificateNumberStaysOnItsLine) {
  // At 0.2 mm per point the number no longer fits at the table size, so it has to be set smaller.
  const test::FixedMeasure wide(0.2);
  const auto signatureY = [&] {
    return Find(ComposeInformationCard(summary, loadSpectrum, source, wide).pages[1], "М.П.")->y;
  };
  const double designed = signatureY();
  summary.setText(Label_NUd, "ГТН-2019/000123");
  const Page page = ComposeInformationCard(summary, loadSpectrum, source, wide).pages[1];
  const TextItem* number = Find(page, "ГТН-2019/000123");
  ASSERT_TRUE(number);
  EXPECT_LT(number->font.points, card::kTableFont.points);
  // Its right edge stays left of the column at kBesideX.
  EXPECT_LE(number->x + wide.width(number->text, number->font), kA4Portrait.margin + card::kBesideX);
  EXPECT_DOUBLE_EQ(signatureY(), designed);
}

TEST(DocumentNameTest, FromModelSerialAndDateOfReadingOfTheFileShown) {
  MainScreen screen(",");
  // Before any image is taken, the name is only the word and the extension.
  EXPECT_EQ(DefaultDocumentName(kCardWord, screen, kPdfExtension), "Карта.pdf");
  screen.summary.setText(Label_MKran, "КС-45717/1");
  screen.summary.setText(Label_NKran, "4321");
  // Surrounding spaces are trimmed, the model's '/' becomes '.', and the parts are joined with
  // '_'.
  screen.summary.setText(Label_DataSch, " 05.03.2017 ");
  em5::test::Take(screen.session, RecorderImage());
  EXPECT_EQ(DefaultDocumentName(kCardWord, screen, kPdfExtension), "Карта_КС-45717.1_4321_05.03.2017.pdf");
  EXPECT_EQ(DefaultDocumentName(kReportWord, screen, kPdfExtension), "Оперативная_КС-45717.1_4321_05.03.2017.pdf");
  EXPECT_EQ(DefaultDocumentName(kFramesWord, screen, kCsvExtension), "Кадры_КС-45717.1_4321_05.03.2017.csv");
  // A damaged file opened next: the tabs keep the crane before it, the name does not.
  em5::test::Take(screen.session, RecorderImage(), false);
  EXPECT_EQ(DefaultDocumentName(kCardWord, screen, kPdfExtension), "Карта.pdf");
  EXPECT_EQ(DefaultDocumentName(kFramesWord, screen, kCsvExtension), "Кадры.csv");
}

}  // namespace
}  // namespace em5::reports
