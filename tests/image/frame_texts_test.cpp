/*
 * Tests the texts a frame's fields are shown with: bit strings with bit 0 first, the voltage class
 * from status bits 0 to 2, the mode with setup taking precedence over mode selection, the message
 * with code 1 named, and the time with two-digit padding. It also checks the twenty printed
 * columns of a frame line. Reference versions of the padding and the bit text check all 256 byte
 * values against the library's output.
 */
#include "image/frame_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "samples/record_writer.h"
#include "support/frame_builders.h"

namespace em5 {
namespace {


using test::FullFrame;

TEST(BitText, BitZeroFirst) {
  // 0x0C has bits 2 and 3 set, so its text has 1s at the third and fourth positions from the left.
  const std::pair<std::uint8_t, const char*> cases[] = {
      {0x01, "10000000"}, {0x80, "00000001"}, {0x0C, "00110000"}, {0x00, "00000000"}, {0xFF, "11111111"}};
  for (const auto& [byte, text] : cases) EXPECT_EQ(BitText(byte), text) << int(byte);
}

TEST(VoltageText, ByStatusBitsZeroToTwoUnknownSevenAsNumber) {
  // Only the low three bits choose the text: 0x2C gives code 4, 0xFD code 5, 0x0E code 6 and 0xF8
  // code 0, while code 7 has no entry and prints as its digit.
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
  // 0xF7 has bit 3 clear, so it reads as setup whatever its other bits are; 0x08 is neither setup
  // nor mode selection and gives a blank.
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
  // A leading zero is added only below ten, so values past 99 print in full, as 100:10:255 shows.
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
  // to_string, then a '0' prefix below 10: 7 gives "07" and 100 stays "100".
  std::string text = std::to_string(value);
  if (value < 10) text.insert(text.begin(), '0');
  return text;
}

std::string ReferenceBitText(std::uint8_t byte) {
  // Position i holds bit i, so bit 0 comes first.
  std::string text(8, '0');
  for (std::size_t bit = 0; bit < text.size(); ++bit) {
    if (byte & (1u << bit)) text[bit] = '1';
  }
  return text;
}

TEST(FrameTexts, EveryByteAsFirstWritten) {
  // Counts the mismatches over all 256 bytes so that one assertion covers every value.
  std::size_t differing = 0;
  for (int value = 0; value < 256; ++value) {
    const auto byte = static_cast<std::uint8_t>(value);
    const std::uint8_t code = byte & 7;
    // The voltage code is the byte's low three bits; codes past the table's end print as numbers.
    const std::string voltage = code < kVoltageTexts.size() ? std::string(kVoltageTexts[code]) : std::to_string(code);
    OperationalFrame frame;
    // All three time parts are set to the byte, so the expected time is three padded copies joined
    // by colons.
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
    // Each call appends one column's text after what the string already holds; the 7 passed in
    // shows up as the first column and the "," as the decimal mark in texts such as 12,00.
    AppendPrintedFrameText(text, column, 7, FullFrame(), ",");
    text += '|';
  }
  EXPECT_EQ(text,
            "|7|05.03.17|07:05:00|-0,01|12,00|-0,05|12,34|12,34|0,50|12,30|01110100|246|3 4|111|10000000|00000001|"
            "00110000|00000000|11111111|1|");
}

TEST(PrintedFrameTexts, AllTwentyColumns) {
  const PrintedFrameLine expected = {
      "7",        "05.03.17", "07:05:00", "-0,01", "12,00",    "-0,05",    "12,34",    "12,34",    "0,50",     "12,30",
      "01110100", "246",      "3 4",      "111",   "10000000", "00000001", "00110000", "00000000", "11111111", "1",
  };
  // The whole line must hold the same twenty texts, column by column, that AppendPrintedFrameText
  // appends.
  EXPECT_EQ(PrintedFrameTexts(7, FullFrame(), ","), expected);
}

}  // namespace
}  // namespace em5
