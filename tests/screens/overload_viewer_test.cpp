/*
 * Tests the overload viewer: `FillOverloadColumn` turns one overload record into seven row texts,
 * and the viewer clamps its position so its seven columns end at record 2187.
 */
#include "screens/overload_viewer.h"

#include <gtest/gtest.h>

#include "support/shown_image.h"

#include "samples/record_writer.h"
#include "screens/main_screen.h"

namespace em5 {
namespace {

TEST(OverloadColumn, ValidRecordRows) {
  RecorderImage image;
  samples::WriteOverloadRecord(
      image, 12,
      {.radius = 975, .ratedLoad = 494, .loadPercent = 117, .year = 17, .month = 4, .day = 8, .modeTable = 2});
  OverloadColumn column;
  FillOverloadColumn(column, image, 12, ",");
  // The two-decimal fields use the comma given, so 494 becomes "4,94" and 975 becomes "9,75".
  EXPECT_EQ(column, (OverloadColumn{"12", "117", "08.04.2017", "4,94", "9,75", "2", "НОРМА"}));
}

TEST(OverloadColumn, ZeroRecordShowsIndexFiveSpacesAndBrak) {
  RecorderImage image;
  OverloadColumn column;
  // An all-zero record fails its check. Only its index and БРАК are shown.
  FillOverloadColumn(column, image, 2187, ",");
  EXPECT_EQ(column, (OverloadColumn{"2187", " ", " ", " ", " ", " ", "БРАК"}));
}

TEST(OverloadViewer, SevenRecordsUpToTheLastTheViewerReaches) {
  MainScreen screen(",");
  test::Take(screen.session, RecorderImage());
  // Position 5000 is clamped, and columns 1 to 7 show records 2181 to 2187.
  screen.overloads.setPosition(5000);
  EXPECT_EQ(screen.overloads.position(), kLastOverloadPosition);
  EXPECT_EQ(screen.overloads.cell(overload_row::kIndex, 1), "2181");
  EXPECT_EQ(screen.overloads.cell(overload_row::kIndex, 7), "2187");
  EXPECT_EQ(screen.overloads.cell(overload_row::kIndex, 8), "");
  EXPECT_EQ(screen.overloads.cell(overload_row::kCheck, 0), "Контр.сумма");
  EXPECT_EQ(OverloadCellLook(3, 0).colour, CellColour::Navy) << "no colours of its own";
}

}  // namespace
}  // namespace em5
