#include "image/frame_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "image/cycle_state.h"
#include "samples/record_writer.h"

namespace em5 {
namespace {

using samples::Check;

// 05.03.2017 07:05:00, a frame inside a working cycle with every field set.
OperationalFrame FullFrame() {
  OperationalFrame frame;
  frame.year = 17;
  frame.month = 3;
  frame.day = 5;
  frame.hour = 7;
  frame.minute = 5;
  frame.boomAngle = -1;
  frame.boomLength = 1200;
  frame.radius = -5;
  frame.loadSensor = 1234;
  frame.loadMass = 1234;
  frame.azimuth = 5;
  frame.wind = 123;
  frame.status = 0x2E;  // voltage code 6, out of setup, cycle
  frame.temperature = 0xF6;
  frame.reeving = 4;
  frame.modeTable = 3;
  frame.loadPercent = 111;
  frame.outputs1 = 0x01;
  frame.outputs2 = 0x80;
  frame.levers = 0x0C;
  frame.inputs2 = 0xFF;
  frame.message = 1;
  return frame;
}

TEST(BitText, BitZeroFirst) {
  const std::pair<std::uint8_t, const char*> cases[] = {
      {0x01, "10000000"}, {0x80, "00000001"}, {0x0C, "00110000"}, {0x00, "00000000"}, {0xFF, "11111111"}};
  for (const auto& [byte, text] : cases) EXPECT_EQ(BitText(byte), text) << int(byte);
}

TEST(VoltageText, ByStatusBitsZeroToTwoUnknownSevenAsNumber) {
  const std::pair<std::uint8_t, const char*> cases[] = {
      {0x00, " "},
      {0x01, "ЛЭП 0.22-1кВ"},
      {0x02, "ЛЭП 6.0-10кВ"},
      {0x03, "ЛЭП 20-35кВ"},
      {0x2C, "ЛЭП 110-450кВ"},
      {0xFD, "ЛЭП 500-750кВ"},
      {0x0E, "РПК"},
      {0x07, "7"},
      {0xF8, " "},
  };
  for (const auto& [status, text] : cases) EXPECT_EQ(VoltageText(status), text) << int(status);
}

TEST(ModeText, SetupWinsOverModeSelection) {
  const std::pair<std::uint8_t, const char*> cases[] = {
      {0x00, "НАСТРОЙКА"}, {0x10, "НАСТРОЙКА"}, {0x18, "ВЫБОР РЕЖИМА"}, {0x08, " "}, {0xF7, "НАСТРОЙКА"}};
  for (const auto& [status, text] : cases) EXPECT_EQ(ModeText(status), text) << int(status);
}

TEST(MessageText, PowerOnByNameOthersAsNumbers) {
  const std::pair<std::uint8_t, const char*> cases[] = {{1, "ВКЛЮЧЕНИЕ"}, {0, "0"}, {101, "101"}, {255, "255"}};
  for (const auto& [message, text] : cases) EXPECT_EQ(MessageText(message), text) << int(message);
}

TEST(FrameTimeText, TwoDigitsBelowTenAllDigitsAbove) {
  struct Case {
    std::uint8_t hour, minute, second;
    const char* text;
  };
  const Case cases[] = {{7, 5, 0, "07:05:00"}, {23, 59, 59, "23:59:59"}, {100, 10, 255, "100:10:255"}};
  for (const Case& c : cases) {
    OperationalFrame frame;
    frame.hour = c.hour;
    frame.minute = c.minute;
    frame.second = c.second;
    EXPECT_EQ(FrameTimeText(frame), c.text);
  }
}

// The byte texts as first written, bit by bit and number by number.
std::string ReferenceTwoDigitText(std::uint8_t value) {
  std::string text = std::to_string(value);
  if (value < 10) text.insert(text.begin(), '0');
  return text;
}

std::string ReferenceBitText(std::uint8_t byte) {
  std::string text(8, '0');
  for (std::size_t bit = 0; bit < text.size(); ++bit) {
    if (byte & (1u << bit)) text[bit] = '1';
  }
  return text;
}

TEST(FrameTexts, EveryByteAsFirstWritten) {
  std::size_t differing = 0;
  for (int value = 0; value < 256; ++value) {
    const auto byte = static_cast<std::uint8_t>(value);
    const std::uint8_t code = byte & 7;
    const std::string voltage = code < kVoltageTexts.size() ? std::string(kVoltageTexts[code]) : std::to_string(code);
    OperationalFrame frame;
    frame.hour = frame.minute = frame.second = byte;
    std::string time = ReferenceTwoDigitText(byte);
    for (int part = 0; part < 2; ++part) time.append(":").append(ReferenceTwoDigitText(byte));
    differing += BitText(byte) != ReferenceBitText(byte);
    differing += VoltageText(byte) != voltage;
    differing += MessageText(byte) != (byte == 1 ? std::string("ВКЛЮЧЕНИЕ") : std::to_string(byte));
    differing += FrameTimeText(frame) != time;
  }
  EXPECT_EQ(differing, 0u);
}

TEST(AppendPrintedFrameText, AppendsToWhatTheBufferHolds) {
  std::string text = "|";
  for (std::size_t column = 0; column < kPrintedColumnCount; ++column) {
    AppendPrintedFrameText(text, column, 7, FullFrame(), ",");
    text += '|';
  }
  EXPECT_EQ(text,
            "|7|05.03.17|07:05:00|-0,01|12,00|-0,05|12,34|12,34|0,50|12,30|01110100|246|3 4|111|10000000|00000001|"
            "00110000|00000000|11111111|1|");
}

TEST(FrameViewerColumnTexts, ValidFrameAllRows) {
  RecorderImage image;
  samples::WriteFrame(image, 7, FullFrame());
  CycleState cycle;
  const FrameViewerColumn expected = {
      "7",   "05.03.2017", "07:05:00", "-0,01",    "12",       "-0,05",    "123,4",     "12,34",
      "0,5", "12,3",       "РПК",      " ",        "ЦИКЛ",     "246",      "3",         "4",
      "111", "10000000",   "00000001", "00110000", "00000000", "11111111", "ВКЛЮЧЕНИЕ", "НОРМА",
  };
  EXPECT_EQ(FrameViewerColumnTexts(image, 7, cycle, ","), expected);
  EXPECT_TRUE(cycle.isOpen());
}

TEST(FrameViewerColumnTexts, InvalidFrameShowsIndexSpacesAndBrakLeavingCycleAlone) {
  RecorderImage image;
  samples::WriteFrame(image, 41, FullFrame());
  samples::WriteFrame(image, 42, FullFrame(), Check::Wrong);
  CycleState cycle;
  FrameViewerColumnTexts(image, 41, cycle, ",");
  FrameViewerColumn expected;
  expected.fill(" ");
  expected[0] = "42";
  expected[23] = "БРАК";
  EXPECT_EQ(FrameViewerColumnTexts(image, 42, cycle, ","), expected);
  EXPECT_TRUE(cycle.isOpen());
}

TEST(FrameViewerColumnTexts, InvalidFrameInsideCycleDoesNotEndIt) {
  RecorderImage image;
  OperationalFrame frame = FullFrame();
  samples::WriteFrame(image, 10, frame);
  samples::WriteFrame(image, 11, frame, Check::Wrong);
  frame.second = 4;
  samples::WriteFrame(image, 12, frame);
  CycleState cycle;
  std::vector<std::string> cycleRow;
  for (std::uint32_t n = 10; n <= 12; ++n) cycleRow.push_back(FrameViewerColumnTexts(image, n, cycle, ",")[12]);
  EXPECT_EQ(cycleRow, (std::vector<std::string>{"ЦИКЛ", " ", "0:00:04"}));
}

TEST(PrintedFrameTexts, AllTwentyColumns) {
  const PrintedFrameLine expected = {
      "7",        "05.03.17", "07:05:00", "-0,01", "12,00",    "-0,05",    "12,34",    "12,34",    "0,50",     "12,30",
      "01110100", "246",      "3 4",      "111",   "10000000", "00000001", "00110000", "00000000", "11111111", "1",
  };
  EXPECT_EQ(PrintedFrameTexts(7, FullFrame(), ","), expected);
}

// Viewer rows 3 to 9 and printed columns 3 to 9 hold the same fields.
TEST(FrameTexts, ScaledValuesOnScreenAndInPrint) {
  struct Case {
    std::int16_t OperationalFrame::*field;
    std::int16_t raw;
    std::size_t row;
    const char* screen;
    const char* print;
  };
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
  RecorderImage image;
  CycleState cycle;
  for (const Case& c : cases) {
    OperationalFrame frame;
    frame.*c.field = c.raw;
    samples::WriteFrame(image, 0, frame);
    EXPECT_EQ(FrameViewerColumnTexts(image, 0, cycle, ".")[c.row], c.screen) << c.raw;
    EXPECT_EQ(PrintedFrameTexts(0, frame, ".")[c.row], c.print) << c.raw;
  }
}

TEST(FrameTexts, DateOnScreenWithFullYearInPrintWithYearByte) {
  struct Case {
    std::uint8_t year, month, day;
    const char* screen;
    const char* print;
  };
  const Case cases[] = {
      {17, 3, 5, "05.03.2017", "05.03.17"}, {9, 3, 5, "05.03.2009", "05.03.9"}, {17, 12, 25, "25.12.2017", "25.12.17"}};
  RecorderImage image;
  CycleState cycle;
  for (const Case& c : cases) {
    OperationalFrame frame;
    frame.year = c.year;
    frame.month = c.month;
    frame.day = c.day;
    samples::WriteFrame(image, 0, frame);
    EXPECT_EQ(FrameViewerColumnTexts(image, 0, cycle, ",")[1], c.screen);
    EXPECT_EQ(PrintedFrameTexts(0, frame, ",")[1], c.print);
  }
}

}  // namespace
}  // namespace em5
