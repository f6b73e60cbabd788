// The texts into which a frame's fields are turned, and the operational
// report's line of 20 columns. Screen and print differ in the scale of the
// load sensor, the date form and the number form.
// Number texts take the decimal separator from the caller; nothing here reads
// the locale.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "frame.h"
#include "number_text.h"
#include "recorder_image.h"

namespace em5 {

// Texts of a record's check and of an empty cell, shared by the viewers and listings.
inline constexpr std::string_view kCheckPassedText = "НОРМА";
inline constexpr std::string_view kCheckFailedText = "БРАК";
inline constexpr std::string_view kBlankCellText = " ";

// The mode row's texts.
inline constexpr std::string_view kSetupText = "НАСТРОЙКА";
inline constexpr std::string_view kModeSelectionText = "ВЫБОР РЕЖИМА";

// Dangerous-voltage texts by status bits 0 to 2 (0 to 6).
inline constexpr std::array<std::string_view, 7> kVoltageTexts = {
    " ", "ЛЭП 0.22-1кВ", "ЛЭП 6.0-10кВ", "ЛЭП 20-35кВ", "ЛЭП 110-450кВ", "ЛЭП 500-750кВ", "РПК",
};

// A scaled 16-bit field with its decimals on screen and in print: 2 for a
// scale of 0.01, 1 for 0.1.
struct ScaledField {
  std::int16_t OperationalFrame::*field;
  int screenDecimals;
  int printDecimals;
};

// The scaled fields in frame order: boom angle, boom length, radius, load
// sensor, load mass, azimuth, wind.
inline constexpr std::array<ScaledField, 7> kScaledFields = {{
    {&OperationalFrame::boomAngle, 2, 2},
    {&OperationalFrame::boomLength, 2, 2},
    {&OperationalFrame::radius, 2, 2},
    {&OperationalFrame::loadSensor, 1, 2},
    {&OperationalFrame::loadMass, 2, 2},
    {&OperationalFrame::azimuth, 1, 1},
    {&OperationalFrame::wind, 1, 1},
}};

// The relay and input bytes shown as bit texts, in frame order.
inline constexpr std::array<std::uint8_t OperationalFrame::*, 5> kBitFields = {
    &OperationalFrame::outputs1, &OperationalFrame::outputs2, &OperationalFrame::levers,
    &OperationalFrame::inputs1,  &OperationalFrame::inputs2,
};

inline constexpr std::size_t kPrintedColumnCount = 20;
// A printed heading has one or two lines; a one-line heading has no second.
struct PrintedColumnHeading {
  std::string_view first;
  std::string_view second;
};
inline constexpr std::array<PrintedColumnHeading, kPrintedColumnCount> kPrintedColumnHeadings = {{
    {"№", "кадра"},     {"Дата", ""},       {"Время", ""},       {"AL", "гр"},        {"L", "м"},
    {"R", "м"},         {"P", "бар"},       {"Q", "т"},          {"Ga", "гр"},        {"V", "м/с"},
    {"БОС", ""},        {"Т", "гр"},        {"Реж./", "зап."},   {"M", "%"},          {"Вых.", "реле1"},
    {"Вых.", "реле 2"}, {"Руко-.", "ятки"}, {"Дискр.", "вх. 1"}, {"Дискр.", "вх. 2"}, {"Error", ""},
}};

using PrintedFrameLine = std::array<std::string, kPrintedColumnCount>;

// hh:mm:ss, each part with a "0" in front below 10.
std::string FrameTimeText(const OperationalFrame& frame);

// The frame viewer's date and time of frame n of the image on one line:
// dd.mm.yyyy hh:mm:ss.
std::string FrameDateTimeText(const RecorderImage& image, std::uint32_t n);

// yyyy-mm-dd, `separator` ('T' for ISO 8601, ' ' for a spreadsheet),
// hh:mm:ss of frame n's own date and time bytes.
void AppendIsoDateTimeText(std::string& out, const RecorderImage& image, std::uint32_t n, char separator);

// Eight characters "1" or "0", bit 0 first: 0x01 gives 10000000.
std::string BitText(std::uint8_t byte);

// The voltage table's text for status bits 0 to 2. The table has no entry for
// 7; that code is written as its number, as unknown message codes are.
std::string VoltageText(std::uint8_t status);

// "НАСТРОЙКА" when bit 3 is clear, else "ВЫБОР РЕЖИМА" when bit 4 is set,
// else " ".
std::string_view ModeText(std::uint8_t status);

// "ВКЛЮЧЕНИЕ" for 1, any other code as its decimal number.
std::string MessageText(std::uint8_t message);

// The 20 texts of a valid frame's line in the operational report; an invalid
// frame has no line at all.
PrintedFrameLine PrintedFrameTexts(std::uint32_t n, const OperationalFrame& frame, std::string_view decimalSeparator);

// The texts above appended to a listing's buffer, from tables where they
// have few forms; PrintedFrameText writes column 0 to 19 of the line.
void AppendFrameTimeText(std::string& out, const OperationalFrame& frame);
void AppendBitText(std::string& out, std::uint8_t byte);
void AppendVoltageText(std::string& out, std::uint8_t status);
void AppendMessageText(std::string& out, std::uint8_t message);
void AppendPrintedFrameText(std::string& out, std::size_t column, std::uint32_t n, const OperationalFrame& frame,
                            std::string_view decimalSeparator);

// The same written at `to`, their end returned (text_room.h tells why),
// into room for the longest of each.
inline constexpr std::size_t kBitTextRoom = 8;
inline constexpr std::size_t kVoltageTextRoom = 24;
static_assert(std::all_of(kVoltageTexts.begin(), kVoltageTexts.end(),
                          [](std::string_view text) { return text.size() <= kVoltageTextRoom; }));
// Every column of the printed line, the decimal separator's bytes added.
inline constexpr std::size_t kPrintedFrameTextRoom = kNumberTextRoom;
char* WriteFrameTimeText(char* to, const OperationalFrame& frame);
// Eight characters per byte, bit 0 first, from a table: a listing of every
// frame writes a million and a half.
inline constexpr auto kBitTexts = [] {
  std::array<std::array<char, kBitTextRoom>, 256> texts{};
  for (std::size_t byte = 0; byte < texts.size(); ++byte) {
    for (std::size_t bit = 0; bit < kBitTextRoom; ++bit) texts[byte][bit] = (byte >> bit) & 1 ? '1' : '0';
  }
  return texts;
}();
inline char* WriteBitText(char* to, std::uint8_t byte) {
  std::memcpy(to, kBitTexts[byte].data(), kBitTextRoom);
  return to + kBitTextRoom;
}
char* WriteVoltageText(char* to, std::uint8_t status);
char* WritePrintedFrameText(char* to, std::size_t column, std::uint32_t n, const OperationalFrame& frame,
                            std::string_view decimalSeparator);
// yyyy-mm-dd, `separator`, hh:mm:ss of frame n, into kDateTimeTextRoom.
char* WriteIsoDateTimeText(char* to, const RecorderImage& image, std::uint32_t n, char separator);

}  // namespace em5
