/*
 * Checks the search panel on a whole MainScreen built with "," as the decimal separator. A test
 * writes event frames into an image and hands it to the session with show(). It then picks or
 * types a condition, presses "Найти" (Button1Click), and checks the result list, the count text
 * and where the frame viewer moves. Runs of matching frames give one result each, at their first
 * frame. Separate tests check how the panel's controls are placed for a given width and the text
 * of one result line.
 */
#include "screens/search_panel.h"

#include <gtest/gtest.h>

#include "samples/record_writer.h"
#include "screens/main_screen.h"
#include "support/frame_builders.h"
#include "support/shown_image.h"

namespace em5 {
namespace {

using test::WriteEventFrames;

class SearchPanelTest : public ::testing::Test {
 protected:
  // The image written so far as the last file read and accepted.
  void show() { test::Take(screen.session, std::move(image)); }

  std::vector<std::string> Items() const {
    std::vector<std::string> items;
    for (std::size_t i = 0; i < screen.search.results().size(); ++i) items.push_back(screen.search.resultText(i));
    return items;
  }

  // Moved out by show(), so frames must be written before calling it.
  RecorderImage image;
  MainScreen screen{","};
};

TEST_F(SearchPanelTest, ConditionShownAtStartIsTheOneSearched) {
  // Frames 20 to 22 with 111, 80, 111: two separate runs above 110, so 2 results.
  WriteEventFrames(image, EventKind::LoadAbove110, 20, {111, 80, 111});
  show();
  EXPECT_EQ(screen.search.conditionText(), "M > 110%");
  // The count shows four blanks until a search is run.
  EXPECT_EQ(screen.search.countText(), "    ");
  screen.search.Button1Click();
  EXPECT_EQ(screen.search.countText(), "Всего 2 записей");
  EXPECT_EQ(screen.search.chosenResult(), 0u) << "the first item is chosen";
  EXPECT_EQ(screen.frames.position(), 0u) << "without moving the viewer";
}

TEST_F(SearchPanelTest, TypedConditionChoosesTheItemOfItsTextOrNone) {
  // Frames 0, 1 and 3 are on, but 0 and 1 form one run. That leaves results at 0 and 3, dated
  // 00.00.2000 since no date was written.
  WriteEventFrames(image, EventKind::PowerOn, 0, {1, 1, 0, 1});
  show();
  screen.search.typeCondition("Включение питания");
  EXPECT_EQ(screen.search.chosenCondition(), 2u);
  screen.search.Button1Click();
  EXPECT_EQ(Items(), (std::vector<std::string>{"0  00.00.2000", "3  00.00.2000"}));

  // A text that only begins an item's text matches no condition. The next search then clears the
  // old results and shows a count of 0.
  screen.search.typeCondition("Включение");
  EXPECT_EQ(screen.search.chosenCondition(), std::nullopt);
  screen.search.Button1Click();
  EXPECT_TRUE(screen.search.results().empty()) << "a press empties the result box";
  EXPECT_EQ(screen.search.chosenResult(), std::nullopt);
  EXPECT_EQ(screen.search.countText(), "Всего 0 записей");
}

TEST_F(SearchPanelTest, PressingTwiceGivesTheSameList) {
  WriteEventFrames(image, EventKind::DangerousVoltage, 0, {101, 105, 100, 103});
  show();
  screen.search.chooseCondition(3);
  screen.search.Button1Click();
  // A second press replaces the list instead of appending, so there are still 2 results.
  screen.search.Button1Click();
  EXPECT_EQ(screen.search.results().size(), 2u);
  EXPECT_EQ(screen.search.countText(), "Всего 2 записей");
}

TEST_F(SearchPanelTest, ChoosingAResultMovesTheViewerATypedTextDoesNot) {
  WriteEventFrames(image, EventKind::PowerOn, 500, {1, 0, 1});
  // A run at the ring's last frame, kFrameCount - 1, is the third result.
  WriteEventFrames(image, EventKind::PowerOn, layout::kFrameCount - 2, {0, 1});
  show();
  screen.search.chooseCondition(2);
  screen.search.Button1Click();
  ASSERT_EQ(screen.search.results().size(), 3u);

  // Choosing a result moves the viewer so that the result's frame sits in column 1.
  screen.search.ComboBox2Change(1);
  EXPECT_EQ(screen.frames.position(), 502u);
  EXPECT_EQ(screen.frames.cell(0, 1), "502");
  screen.search.ComboBox2Change(2);
  // The last frame can't be in column 1, so the viewer stops at kLastFramePosition and the frame
  // shows in column 6.
  EXPECT_EQ(screen.frames.position(), kLastFramePosition) << "the last frame is shown in column 6";
  EXPECT_EQ(screen.frames.cell(0, 6), "262143");
  // Typing in the result box clears the chosen result and leaves the viewer where it was.
  screen.search.typeResult();
  EXPECT_EQ(screen.search.chosenResult(), std::nullopt);
  EXPECT_EQ(screen.frames.position(), kLastFramePosition);
}

TEST_F(SearchPanelTest, StepsToThePreviousAndNextResultTheChosenOneFirst) {
  // Runs at 10, 12 and 14 give three results.
  WriteEventFrames(image, EventKind::PowerOn, 10, {1, 0, 1, 0, 1});
  show();
  screen.search.chooseCondition(2);
  EXPECT_FALSE(screen.search.canStep(+1)) << "no results before a search";
  screen.search.Button1Click();
  // "Найти" chose the first result without going there: either step goes there first.
  EXPECT_TRUE(screen.search.canStep(-1));
  struct Step {
    int step;
    std::uint32_t position;
    bool previousOpen;
    bool nextOpen;
  };
  // Each step gives the expected position and whether each direction can still step. The first +1
  // goes to the chosen result, 10, rather than past it. Stepping holds at either end: +1 at 14
  // stays at 14 and -1 at 10 stays at 10.
  const Step steps[] = {{+1, 10, false, true}, {+1, 12, true, true}, {+1, 14, true, false}, {+1, 14, true, false},
                        {-1, 12, true, true},  {-1, 10, false, true}, {-1, 10, false, true}};
  for (const Step& step : steps) {
    screen.search.stepResult(step.step);
    EXPECT_EQ(screen.frames.position(), step.position) << step.step;
    EXPECT_EQ(screen.search.canStep(-1), step.previousOpen) << step.position;
    EXPECT_EQ(screen.search.canStep(+1), step.nextOpen) << step.position;
  }

  screen.search.Button1Click();
  screen.search.stepResult(-1);
  EXPECT_EQ(screen.search.chosenResult(), 0u) << "a new search's chosen result is visited first again";
  screen.search.typeResult();
  screen.search.stepResult(-1);
  EXPECT_EQ(screen.search.chosenResult(), 2u) << "with none chosen, ◀ goes to the last";
}

TEST_F(SearchPanelTest, DamagedImageIsSearchedAndTheScrollBarMovesWithoutRedraw) {
  // Taken with accepted set to false: the damaged image is still searched, and its one result is
  // at frame 40.
  WriteEventFrames(image, EventKind::SetupMode, 40, {0x00});
  test::Take(screen.session, std::move(image), false);
  screen.search.chooseCondition(4);
  screen.search.Button1Click();
  ASSERT_EQ(screen.search.results().size(), 1u);
  screen.search.ComboBox2Change(0);
  EXPECT_EQ(screen.frames.position(), 40u);
  // The viewer's position moves to 40 but column 1 stays empty.
  EXPECT_EQ(screen.frames.cell(0, 1), "");
  EXPECT_EQ(screen.search.searched(), screen.session.lastRead) << "the results belong to the image searched";
}

// Geometry from the group's design: "Найти" 15 pixels from the right edge,
// 210 pixels of empty room before it, a result box of 300.
TEST(SearchPanelReflow, DesignPlacesAtTheDesignWidthThenTheEmptyRoomThenTheResultBox) {
  using namespace search_panel;
  // room is the width given to the panel. The rest are the expected group width, result box width
  // and button x positions.
  struct Case {
    int room;
    int groupWidth;
    int resultBoxWidth;
    int nextButtonX;
    int findButtonX;
  };
  // Reading across rows: the group is 5 pixels narrower than the room, capped at 945 and floored
  // at 595. Below the design width "Найти" first moves left by up to 210 pixels, 830 to 620. After
  // that the result box shrinks, and the next button moves left with it, down to 160.
  const Case cases[] = {
      {1920, 945, 300, 588, 830},  // wider than the design: the design
      {950, 945, 300, 588, 830},   // the design width
      {740, 735, 300, 588, 620},   // "Найти" took up the empty room
      {700, 695, 260, 548, 580},   // then the result box gave up 40 pixels
      {600, 595, 160, 448, 480},   // the narrowest box
      {400, 595, 160, 448, 480},   // no narrower: the tab scrolls
  };
  for (const Case& c : cases) {
    const ReflowedPlaces places = ReflowedPlacesFor(c.room);
    EXPECT_EQ(places.group.width, c.groupWidth) << c.room;
    EXPECT_EQ(places.resultBox.width, c.resultBoxWidth) << c.room;
    EXPECT_EQ(places.nextButton.x, c.nextButtonX) << c.room;
    EXPECT_EQ(places.findButton.x, c.findButtonX) << c.room;
    // Checked in every case: "Найти" ends 15 pixels from the group's right edge, and the previous
    // button starts 6 pixels after the result box. The count text is right-aligned with the box,
    // and the next button never overlaps "Найти".
    EXPECT_EQ(places.group.width - places.findButton.right(), 15) << c.room;
    EXPECT_EQ(places.resultBox.right() + 6, places.previousButton.x) << c.room;
    EXPECT_EQ(places.countText.right(), places.resultBox.right()) << c.room;
    EXPECT_LE(places.nextButton.right(), places.findButton.x) << c.room;
  }
  EXPECT_EQ(NarrowestRoom(), 600);
}

TEST(SearchItemText, IndexTwoSpacesAndDateOfFrame) {
  // The year field counts from 2000: 17 shows as 2017 and 9 as 2009.
  EXPECT_EQ(SearchItemText({.frame = 1234, .day = 5, .month = 3, .year = 17}), "1234  05.03.2017");
  EXPECT_EQ(SearchItemText({.frame = 99, .day = 25, .month = 12, .year = 9}), "99  25.12.2009");
  EXPECT_EQ(SearchCountText(131072), "Всего 131072 записей");
}

}  // namespace
}  // namespace em5
