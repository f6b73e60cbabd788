/*
 * Checks the remarks tab's per-episode cells, per-kind summary lines, sort keys and the note text
 * above the table. All use one image that holds one episode of each kind but setup lifting. The
 * fixture builds that image once into shared facts. only() picks the single episode of a kind, and
 * cells() and kindCells() turn it into the texts of every column, so each test compares whole
 * rows.
 */
#include "screens/remarks_tab.h"

#include <gtest/gtest.h>

#include <vector>

#include "image/layout.h"
#include "screens/open_command.h"
#include "support/frame_builders.h"
#include "support/shown_image.h"

namespace em5 {
namespace {

using test::kIdle;
using test::kWorking;

// One episode of every kind but lifting in setup mode, in time order from
// frame 0 (05.03.2017 07:05:00): overloads on frames 0 to 2 (125 % on
// frame 1), dangerous voltage of class 4 out of a cycle on 3 and 4, 129
// invalid frames 6 to 134, the clock set back a minute at 136, and a pause
// of an hour and a second inside a cycle before 137.
RecorderImage ImageWithEveryKind() {
  // Frames 6 to 134 are never written, which yields the 129 invalid frames. Frame 136 at -40 s
  // follows frame 135 at 20 s, so the clock went back 60 s. Frame 137 at 3561 s is 3601 s, or
  // 1:00:01, after 136.
  RecorderImage image;
  const std::vector<test::RingFrame> frames = {
      {0, 0, kWorking, 111}, {1, 2, kWorking, 125},       {2, 4, kWorking, 112},  {3, 6, kIdle | 4, 10, 104},
      {4, 9, kIdle | 4, 10, 104}, {5, 12, kIdle, 10}, {135, 20, kIdle, 10},   {136, -40, kWorking, 20},
      {137, 3561, kWorking, 20},
  };
  for (const test::RingFrame& frame : frames) test::WriteRingFrame(image, frame);
  return image;
}

class RemarksTabTest : public ::testing::Test {
 protected:
  // Fails the expectation unless exactly one episode of the kind exists, naming the kind's key in
  // the failure.
  const Episode& only(RemarkKind kind) const {
    const auto episodes = facts->remarks().of(kind);
    EXPECT_EQ(episodes.size(), 1u) << RowOf(kind).key;
    return episodes.front();
  }
  std::vector<std::string> cells(RemarkKind kind) const {
    std::vector<std::string> texts;
    for (std::size_t column = 0; column < remark_column::kCount; ++column) {
      // Rank 7 and separator "," are fixed, so every row starts with "7" and decimals show a
      // comma.
      texts.push_back(RemarkCellText(*facts, only(kind), 7, column, ","));
    }
    return texts;
  }
  // One text per column of the kind summary line.
  std::vector<std::string> kindCells(RemarkKind kind) const {
    std::vector<std::string> texts;
    for (std::size_t column = 0; column < remark_kind_column::kCount; ++column) {
      texts.push_back(RemarkKindCellText(*facts, kind, column));
    }
    return texts;
  }

  // Built per test from a freshly written image, with the file taken as accepted.
  const SharedImageFacts facts = test::FactsOf(ImageWithEveryKind());
};

TEST_F(RemarksTabTest, AnEpisodesCellsShowItsPeakFrameOrWhatItsKindMeasures) {
  using V = std::vector<std::string>;
  using enum RemarkKind;
  // № kind start duration load mass radius boom angle table peak frames cycle details
  EXPECT_EQ(cells(SevereOverload), (V{"7", "M > 125%", "05.03.2017 07:05:02", "0:00:00", "125", "12,5", "10,02", "12",
                                      "-0,01", "3", "1", "1", "", ""}));
  // The overload episode spans frames 0 to 2 and reports the 125 % load of frame 1, the worst
  // inside it. Its duration runs from 0 s to frame 2's 4 s.
  EXPECT_EQ(cells(Overload), (V{"7", "M > 110%", "05.03.2017 07:05:00", "0:00:04", "125", "12,5", "10,02", "12",
                                "-0,01", "3", "1", "0–2", "", ""}));
  EXPECT_EQ(cells(DangerousVoltage), (V{"7", "Опасное напряжение", "05.03.2017 07:05:06", "0:00:03", "10", "1",
                                        "10,06", "12", "-0,01", "3", "3", "3–4", "нет", "ЛЭП 110-450кВ"}));
  EXPECT_EQ(cells(InvalidFrames), (V{"7", "БРАК более страницы кадров", "05.03.2017 07:05:12", "0:00:08", "", "",
                                     "", "", "", "", "6", "6–134", "", "кадров: 129"}));
  EXPECT_EQ(cells(ClockSetBack), (V{"7", "Часы переведены назад", "05.03.2017 07:05:20", "", "", "", "", "", "", "",
                                    "136", "135–136", "", "на 0:01:00"}));
  // The pause's start, 07:04:20, is frame 136's time, 40 s before frame 0's time of 07:05:00.
  EXPECT_EQ(cells(PauseInCycle), (V{"7", "Перерыв в цикле более часа", "05.03.2017 07:04:20", "1:00:01", "", "", "",
                                    "", "", "", "137", "136–137", "", "1:00:01"}));
}

TEST_F(RemarksTabTest, AKindsLineCountsItsEpisodesAndNamesTheWorst) {
  using V = std::vector<std::string>;
  EXPECT_EQ(kindCells(RemarkKind::SevereOverload), (V{"M > 125%", "1", "0:00:00", "125%", "05.03.2017", "05.03.2017"}));
  EXPECT_EQ(kindCells(RemarkKind::DangerousVoltage),
            (V{"Опасное напряжение", "1", "0:00:03", "ЛЭП 110-450кВ", "05.03.2017", "05.03.2017"}));
  EXPECT_EQ(kindCells(RemarkKind::ClockSetBack),
            (V{"Часы переведены назад", "1", "", "на 0:01:00", "05.03.2017", "05.03.2017"}));
  // A kind with no episode still gets a line: count "0" and every other cell blank.
  EXPECT_EQ(kindCells(RemarkKind::SetupLifting), (V{"Подъём в режиме настройки", "0", "", "", "", ""}));
}

// Sort keys are numbers, not texts. The mass shown as "12,5" sorts by 1250, and the invalid
// frames' details sort by their count, 129.
TEST_F(RemarksTabTest, ColumnsSortByTheNumberBehindTheirTextAndEmptyCellsLast) {
  const Episode& severe = only(RemarkKind::SevereOverload);
  const Episode& invalid = only(RemarkKind::InvalidFrames);
  const Episode& back = only(RemarkKind::ClockSetBack);
  EXPECT_EQ(RemarkSortKey(*facts, severe, 1, remark_column::kLoad), 125);
  EXPECT_EQ(RemarkSortKey(*facts, severe, 1, remark_column::kMass), 1250);
  // An empty cell's key is below any filled one: invalid frames have no load and dangerous voltage
  // has 10. Likewise the clock's empty duration is below severe's 0:00:00.
  EXPECT_LT(RemarkSortKey(*facts, invalid, 1, remark_column::kLoad),
            RemarkSortKey(*facts, only(RemarkKind::DangerousVoltage), 1, remark_column::kLoad));
  EXPECT_LT(RemarkSortKey(*facts, back, 1, remark_column::kDuration),
            RemarkSortKey(*facts, severe, 1, remark_column::kDuration));
  EXPECT_LT(RemarkSortKey(*facts, severe, 1, remark_column::kKind),
            RemarkSortKey(*facts, invalid, 1, remark_column::kKind));
  EXPECT_EQ(RemarkSortKey(*facts, invalid, 1, remark_column::kDetails), 129);
  // For the rank column the key is the rank passed in, here 4.
  EXPECT_EQ(RemarkSortKey(*facts, severe, 4, remark_column::kRank), 4);
}

TEST(RemarksNoteText, NamesTheRingsSpanOrItsEmptinessAndAFileNotAccepted) {
  // An image with no frames written has no good frames, so the note says there are no remarks.
  EXPECT_EQ(RemarksNoteText(*test::FactsOf(RecorderImage())), "В кольце кадров нет годных кадров: замечаний нет.");
  const std::string full = RemarksNoteText(*test::FactsOf(ImageWithEveryKind()));
  // The span ends at frame 137's time: 3561 s after 07:05:00 is 08:04:21.
  EXPECT_TRUE(full.starts_with("Эпизоды по кольцу кадров с 05.03.2017 07:05:00 по 05.03.2017 08:04:21, худшие — сверху"));
  EXPECT_TRUE(full.ends_with("показывает его на вкладке «Оперативная».")) << full;
  // The false argument marks the file as not accepted. The note then starts by naming test.bin and
  // drops the pointer to the «Оперативная» tab.
  const std::string marked = RemarksNoteText(*test::FactsOf(ImageWithEveryKind(), false));
  EXPECT_TRUE(marked.starts_with("Файл test.bin не принят (файл поврежден или изменен). Эпизоды по кольцу кадров с "
                                 "05.03.2017 07:05:00"))
      << marked;
  EXPECT_EQ(marked.find("«Оперативная»"), std::string::npos) << "its frames are not shown there";
}

}  // namespace
}  // namespace em5
