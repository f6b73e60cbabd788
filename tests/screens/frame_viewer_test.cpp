/*
 * Tests the frame viewer from the texts of one frame column up to the paging screen.
 * `FillFrameColumn` turns one frame of a `RecorderImage` into 24 row texts. Its cycle row depends
 * on a `WorkingCycles` search over the whole image, so every column is built after `Find`.
 * `RecordViewer` shows six such columns from a clamped position and draws only while the session's
 * image is valid. The colours of its cells and the size of its grid cells are checked last.
 */
#include "screens/frame_viewer.h"

#include <gtest/gtest.h>

#include <vector>

#include "image/frame_texts.h"
#include "samples/record_writer.h"
#include "screens/main_screen.h"
#include "support/frame_builders.h"
#include "support/shown_image.h"

namespace em5 {
namespace {

using samples::Check;
using test::FullFrame;

// Runs the cycle search over the whole image before filling the column, because the cycle row is
// taken from the cycles found. The separator is the decimal sign of the scaled values; the default
// gives the comma the screen uses.
FrameColumn ColumnOf(const RecorderImage& image, std::uint32_t n, const char* separator = ",") {
  WorkingCycles cycles;
  cycles.Find(image);
  FrameColumn column;
  FillFrameColumn(column, image, cycles, n, separator);
  return column;
}

// The full frame at index 7 fills all 24 rows. It is the only frame of the image, so it opens its
// cycle, and row 12 shows ЦИКЛ rather than an elapsed time.
TEST(FrameColumn, ValidFrameAllRows) {
  RecorderImage image;
  samples::WriteFrame(image, 7, FullFrame());
  const FrameColumn expected = {
      "7",   "05.03.2017", "07:05:00", "-0,01",    "12",       "-0,05",    "123,4",     "12,34",
      "0,5", "12,3",       "РПК",      " ",        "ЦИКЛ",     "246",      "3",         "4",
      "111", "10000000",   "00000001", "00110000", "00000000", "11111111", "ВКЛЮЧЕНИЕ", "НОРМА",
  };
  EXPECT_EQ(ColumnOf(image, 7), expected);
}

// With a wrong check byte, no field of the frame is shown. Only the index row and the check row
// differ from the single space that every other row holds.
TEST(FrameColumn, InvalidFrameShowsIndexSpacesAndBrak) {
  RecorderImage image;
  samples::WriteFrame(image, 42, FullFrame(), Check::Wrong);
  FrameColumn expected;
  expected.fill(" ");
  expected[frame_row::kIndex] = "42";
  expected[frame_row::kCheck] = "БРАК";
  EXPECT_EQ(ColumnOf(image, 42), expected);
}

// Viewer rows 3 to 9 and printed columns 3 to 9 hold the same fields.
TEST(FrameColumn, ScaledValuesOnScreenAndInPrint) {
  // A pointer to a member lets one loop set any int16 field of a fresh frame and read back its
  // row.
  struct Case {
    std::int16_t OperationalFrame::*field;
    std::int16_t raw;
    std::size_t row;
    const char* screen;
    const char* print;
  };
  // The screen and the print differ in decimals. For example, boomLength 1200 is "12" on screen
  // but "12.00" in print, and loadSensor 1234 is "123.4" on screen but "12.34" in print. The raws
  // -32768 and 32767 cover both ends of int16.
  const Case cases[] = {
      {&OperationalFrame::boomAngle, -1, 3, "-0.01", "-0.01"},
      {&OperationalFrame::boomAngle, -32768, 3, "-327.68", "-327.68"},
      {&OperationalFrame::boomLength, 1200, 4, "12", "12.00"},
      {&OperationalFrame::radius, 32767, 5, "327.67", "327.67"},
      {&OperationalFrame::loadSensor, 1234, 6, "123.4", "12.34"},
      {&OperationalFrame::loadMass, -5, 7, "-0.05", "-0.05"},
      {&OperationalFrame::azimuth, 3599, 8, "359.9", "359.90"},
      {&OperationalFrame::wind, 5, 9, "0.5", "0.50"},
  };
  // One image serves every case: each case writes frame 0 again, so each column sees only that
  // case's frame.
  RecorderImage image;
  for (const Case& c : cases) {
    OperationalFrame frame;
    frame.*c.field = c.raw;
    samples::WriteFrame(image, 0, frame);
    // The "." separator shows that both the viewer and the printed texts take the decimal sign
    // they are given.
    EXPECT_EQ(ColumnOf(image, 0, ".")[c.row], c.screen) << c.raw;
    EXPECT_EQ(PrintedFrameTexts(0, frame, ".")[c.row], c.print) << c.raw;
  }
}

TEST(FrameColumn, DateOnScreenWithFullYearInPrintWithYearByte) {
  struct Case {
    std::uint8_t year, month, day;
    const char* screen;
    const char* print;
  };
  // Year byte 9 shows as 2009 on screen, but in print it is the bare byte "9", not padded to two
  // digits.
  const Case cases[] = {
      {17, 3, 5, "05.03.2017", "05.03.17"}, {9, 3, 5, "05.03.2009", "05.03.9"}, {17, 12, 25, "25.12.2017", "25.12.17"}};
  RecorderImage image;
  for (const Case& c : cases) {
    OperationalFrame frame;
    frame.year = c.year;
    frame.month = c.month;
    frame.day = c.day;
    samples::WriteFrame(image, 0, frame);
    EXPECT_EQ(ColumnOf(image, 0)[frame_row::kDate], c.screen);
    // In the printed texts the date is at index 1.
    EXPECT_EQ(PrintedFrameTexts(0, frame, ",")[1], c.print);
  }
}

// One frame of a cycle test: its time of day and day of month, whether bit 5
// is set, whether its check byte is right.
struct CycleFrame {
  std::uint8_t day, hour, minute, second;
  // A frame is in a cycle and valid unless a case says otherwise.
  bool inCycle = true;
  bool valid = true;
};

// Writes the frames at consecutive indices from `first`, all in March of year byte 17.
void WriteCycleFrames(RecorderImage& image, std::uint32_t first, const std::vector<CycleFrame>& frames) {
  for (std::size_t i = 0; i < frames.size(); ++i) {
    OperationalFrame frame;
    frame.year = 17;
    frame.month = 3;
    frame.day = frames[i].day;
    frame.hour = frames[i].hour;
    frame.minute = frames[i].minute;
    frame.second = frames[i].second;
    // 0x28 and 0x08 differ only in 0x20, bit 5, so the cycle flag is the only status difference
    // between them.
    frame.status = frames[i].inCycle ? 0x28 : 0x08;
    samples::WriteFrame(image, first + static_cast<std::uint32_t>(i), frame,
                        frames[i].valid ? Check::Right : Check::Wrong);
  }
}

TEST(CycleText, DependsOnTheImageAlone) {
  struct Case {
    const char* what;
    std::vector<CycleFrame> frames;  // from frame 10 on
    std::vector<std::string> texts;  // row 12 of frames 10 on
  };
  // Elapsed time from the cycle's first frame is written as h:mm:ss. For example, 8:00:01 minus
  // 7:00:00 shows "1:00:01". An invalid frame shows a space, but the cycle runs on across it, so
  // 7:00:04 still shows "0:00:04".
  const Case cases[] = {
      {"six frames of one cycle",
       {{5, 7, 0, 0}, {5, 7, 0, 5}, {5, 7, 0, 10}, {5, 7, 1, 0}, {5, 8, 0, 0}, {5, 8, 0, 1}},
       {"ЦИКЛ", "0:00:05", "0:00:10", "0:01:00", "1:00:00", "1:00:01"}},
      {"a cycle past midnight shows ЦИКЛ on the new day",
       {{5, 23, 59, 50}, {5, 23, 59, 59}, {6, 0, 0, 5}, {6, 0, 0, 9}},
       {"ЦИКЛ", "0:00:09", "ЦИКЛ", "ЦИКЛ"}},
      {"a frame without bit 5 ends the cycle",
       {{5, 7, 0, 0}, {5, 7, 0, 1}, {5, 7, 0, 2, false}, {5, 7, 0, 3}, {5, 7, 0, 4}},
       {"ЦИКЛ", "0:00:01", " ", "ЦИКЛ", "0:00:01"}},
      {"an invalid frame inside a cycle does not end it",
       {{5, 7, 0, 0}, {5, 7, 0, 1, true, false}, {5, 7, 0, 4}},
       {"ЦИКЛ", " ", "0:00:04"}},
  };
  for (const Case& c : cases) {
    RecorderImage image;
    WriteCycleFrames(image, 10, c.frames);
    WorkingCycles cycles;
    cycles.Find(image);
    for (std::size_t i = 0; i < c.texts.size(); ++i) {
      EXPECT_EQ(ColumnOf(image, 10 + static_cast<std::uint32_t>(i))[frame_row::kCycle], c.texts[i])
          << c.what << ", frame " << i;
    }
  }
}

TEST(CycleText, CycleFromFrameZeroToTheLastFrameOfTheRing) {
  RecorderImage image;
  OperationalFrame frame;
  frame.day = 5;
  frame.status = 0x28;
  // The frame index doubles as seconds since 00:00:00, so frame 3599 reads 0:59:59.
  for (std::uint32_t n = 0; n < layout::kFrameCount; ++n) {
    frame.hour = static_cast<std::uint8_t>(n / 3600 % 24);
    frame.minute = static_cast<std::uint8_t>(n / 60 % 60);
    frame.second = static_cast<std::uint8_t>(n % 60);
    samples::WriteFrame(image, n, frame);
  }
  EXPECT_EQ(ColumnOf(image, 0)[frame_row::kCycle], "ЦИКЛ");
  EXPECT_EQ(ColumnOf(image, 3599)[frame_row::kCycle], "0:59:59");
  // 262,143 seconds wrap past midnight on a day of the same number.
  EXPECT_EQ(ColumnOf(image, layout::kFrameCount - 1)[frame_row::kCycle], "0:49:03");
}

// The viewer's six columns as one list of texts of a row.
std::vector<std::string> RowShown(const RecordViewer& viewer, std::size_t row) {
  std::vector<std::string> texts;
  // Column 0 holds the row headings, so the data columns run from 1 to `recordsShown`.
  for (std::size_t column = 1; column <= viewer.table().recordsShown; ++column) {
    texts.emplace_back(viewer.cell(row, column));
  }
  return texts;
}

TEST(FrameViewer, SameViewReachedAnyWayShowsTheSameTexts) {
  MainScreen screen(",");
  RecorderImage image;
  WriteCycleFrames(image, 100,
                   {{5, 7, 0, 0}, {5, 7, 0, 1}, {5, 7, 0, 2}, {5, 7, 0, 3}, {5, 7, 0, 4}, {5, 7, 0, 5},
                    {5, 7, 0, 6}, {5, 7, 0, 7}, {5, 7, 0, 8}, {5, 7, 0, 9}});
  test::Take(screen.session, std::move(image));

  // Position 103 shows frames 103 to 108. The cycle began at frame 100, so the first column reads
  // 0:00:03.
  screen.frames.setPosition(103);
  const std::vector<std::string> direct = RowShown(screen.frames, frame_row::kCycle);
  EXPECT_EQ(direct, (std::vector<std::string>{"0:00:03", "0:00:04", "0:00:05", "0:00:06", "0:00:07", "0:00:08"}));
  // The view is reached again by single steps forward and, below, by steps back. The texts must
  // match, so a cycle text never depends on the frames shown before.
  screen.frames.setPosition(95);
  for (std::int64_t p = 96; p <= 103; ++p) screen.frames.setPosition(p);
  EXPECT_EQ(RowShown(screen.frames, frame_row::kCycle), direct) << "paging forward";
  screen.frames.setPosition(110);
  for (std::int64_t p = 109; p >= 103; --p) screen.frames.setPosition(p);
  EXPECT_EQ(RowShown(screen.frames, frame_row::kCycle), direct) << "paging back";
  screen.frames.redraw();
  EXPECT_EQ(RowShown(screen.frames, frame_row::kCycle), direct) << "redrawn again, as after an opening";
}

TEST(FrameViewer, PositionIsLimitedAndOnlyAChangeRedraws) {
  MainScreen screen(",");
  RecorderImage image;
  samples::WriteFrame(image, layout::kFrameCount - 1, FullFrame());
  test::Take(screen.session, std::move(image));

  // `setPosition` returns true when the position changes. One million is clamped to the last
  // position, whose six columns end at frame 262143, the ring's last.
  EXPECT_TRUE(screen.frames.setPosition(1'000'000));
  EXPECT_EQ(screen.frames.position(), kLastFramePosition);
  EXPECT_EQ(screen.frames.cell(frame_row::kIndex, 1), "262138");
  EXPECT_EQ(screen.frames.cell(frame_row::kIndex, 6), "262143");
  EXPECT_EQ(screen.frames.cell(frame_row::kCheck, 6), "НОРМА");
  EXPECT_EQ(screen.frames.cell(frame_row::kIndex, 7), "") << "columns 7 and 8 stay empty";
  EXPECT_EQ(screen.frames.cell(frame_row::kCycle, 0), "Цикл");

  EXPECT_FALSE(screen.frames.setPosition(kLastFramePosition)) << "an equal position changes nothing";
  // -5 clamps to 0, which is a change from the last position, so the call returns true.
  EXPECT_TRUE(screen.frames.setPosition(-5));
  EXPECT_EQ(screen.frames.position(), 0u);
}

RecorderImage ImageWithFrame(std::uint32_t n) {
  RecorderImage image;
  samples::WriteFrame(image, n, FullFrame());
  return image;
}

TEST(FrameViewer, DrawsNothingWhileTheImageIsNotValid) {
  MainScreen screen(",");
  // The image is taken as not valid, so `setPosition` moves the position but fills no cell.
  test::Take(screen.session, ImageWithFrame(3), false);
  screen.frames.setPosition(3);
  EXPECT_EQ(screen.frames.position(), 3u) << "the scroll bar moves";
  EXPECT_EQ(screen.frames.cell(frame_row::kIndex, 1), "") << "the table keeps only its headings";
  test::Take(screen.session, ImageWithFrame(3));
  // Taking a valid image does not fill the table by itself; the redraw does.
  screen.frames.redraw();
  EXPECT_EQ(screen.frames.cell(frame_row::kIndex, 1), "3");
  EXPECT_EQ(screen.frames.cell(frame_row::kCheck, 1), "НОРМА");
  test::Take(screen.session, RecorderImage(), false);
  // While the image is not valid, a move leaves the texts drawn before.
  screen.frames.setPosition(9);
  EXPECT_EQ(screen.frames.cell(frame_row::kIndex, 1), "3") << "the table keeps the texts it showed";
  EXPECT_EQ(screen.frames.cell(frame_row::kCheck, 1), "НОРМА") << "nothing of the image not accepted";
}

TEST(FrameCellLook, ColoursOfTheFrameViewer) {
  EXPECT_EQ(FrameCellLook(10, 3).colour, CellColour::Red);
  EXPECT_EQ(FrameCellLook(11, 1).colour, CellColour::Red);
  // Row 12 gets a different look in its heading column 0 than in its data columns, in both colour
  // and top.
  EXPECT_EQ(FrameCellLook(12, 6).colour, CellColour::Green);
  EXPECT_EQ(FrameCellLook(12, 6).top, 0);
  EXPECT_EQ(FrameCellLook(12, 0).colour, CellColour::Black);
  EXPECT_EQ(FrameCellLook(12, 0).top, 1);
  EXPECT_EQ(FrameCellLook(5, 2).colour, CellColour::Navy);
  EXPECT_EQ(FrameCellLook(5, 2).top, 2);
}

TEST(GridCellSize, TablesAtDesignSize) {
  EXPECT_EQ(GridCellSize(kFrameViewerTable, {944, 459}).height, 18);
  EXPECT_EQ(GridCellSize(kFrameViewerTable, {944, 459}).width, 133);
}

}  // namespace
}  // namespace em5
