/*
 * Builds the frame texts in layers. The Write functions put text at a raw pointer and return its
 * end. The Append functions hand AppendWritten the most room each text can need, together with a
 * Write call. The string-returning functions wrap an Append call in TextFrom. PrintedFrameTexts
 * fills the report's 20 columns one by one through WritePrintedFrameText.
 */
#include "frame_texts.h"

#include <cstring>

#include "number_text.h"
#include "time_texts.h"

namespace em5 {

namespace {

// Printed columns, counted from 0: the scaled values from column 3, the bit
// texts from column 14, and the others.
constexpr std::size_t kFirstScaledColumn = 3, kFirstBitColumn = 14;
// The columns cover 0 to 19 with no gap: index, date and time at 0 to 2, the seven scaled fields
// at 3 to 9, status to load percent at 10 to 13, the five bit bytes at 14 to 18, and message at
// 19.
constexpr std::size_t kIndexColumn = 0, kDateColumn = 1, kTimeColumn = 2, kStatusColumn = 10, kTemperatureColumn = 11,
                      kModeTableColumn = 12, kLoadPercentColumn = 13, kMessageColumn = 19;

constexpr std::string_view kPowerOnText = "ВКЛЮЧЕНИЕ";

// The report's date: day and month with two digits, then the year byte itself
// (05.03.17, or 05.03.9 for year byte 9).
char* WritePrintedDateText(char* to, const OperationalFrame& frame) {
  to = WriteTwoDigitText(to, frame.day);
  *to++ = '.';
  to = WriteTwoDigitText(to, frame.month);
  *to++ = '.';
  return WriteDecimal(to, frame.year);
}

// Lets each string-returning function reuse its Append form on a fresh string.
template <class Append>
std::string TextFrom(Append append) {
  std::string text;
  append(text);
  return text;
}

}  // namespace

char* WriteFrameTimeText(char* to, const OperationalFrame& frame) {
  to = WriteTwoDigitText(to, frame.hour);
  *to++ = ':';
  to = WriteTwoDigitText(to, frame.minute);
  *to++ = ':';
  return WriteTwoDigitText(to, frame.second);
}

void AppendFrameTimeText(std::string& out, const OperationalFrame& frame) {
  AppendWritten(out, kDateTimeTextRoom, [&](char* to) { return WriteFrameTimeText(to, frame); });
}

// The table has all 256 entries, so any byte indexes it, and exactly eight characters are
// appended.
void AppendBitText(std::string& out, std::uint8_t byte) { out.append(kBitTexts[byte].data(), kBitTextRoom); }

char* WriteVoltageText(char* to, std::uint8_t status) {
  const std::uint8_t code = VoltageCode(status);
  // Status is masked to three bits, so 7 is the only code past the seven-entry table and is
  // written as "7".
  return code < kVoltageTexts.size() ? WriteText(to, kVoltageTexts[code]) : WriteDecimal(to, code);
}

void AppendVoltageText(std::string& out, std::uint8_t status) {
  AppendWritten(out, kVoltageTextRoom, [&](char* to) { return WriteVoltageText(to, status); });
}

void AppendMessageText(std::string& out, std::uint8_t message) {
  if (message == kPowerOnMessage) {
    out += kPowerOnText;
  } else {
    AppendDecimal(out, message);
  }
}

char* WritePrintedFrameText(char* to, std::size_t column, std::uint32_t n, const OperationalFrame& frame,
                            std::string_view decimalSeparator) {
  // Columns 3 to 9 take kScaledFields in order with their print decimals. Column 6 is thus the
  // load sensor, with two decimals where the screen shows one.
  if (column >= kFirstScaledColumn && column < kFirstScaledColumn + kScaledFields.size()) {
    const ScaledField& scaled = kScaledFields[column - kFirstScaledColumn];
    return WriteScaledPrintText(to, frame.*scaled.field, scaled.printDecimals, decimalSeparator);
  }
  // Columns 14 to 18 are outputs1, outputs2, levers, inputs1 and inputs2.
  if (column >= kFirstBitColumn && column < kFirstBitColumn + kBitFields.size()) {
    return WriteBitText(to, frame.*kBitFields[column - kFirstBitColumn]);
  }
  switch (column) {
    case kIndexColumn:
      return WriteDecimal(to, n);
    case kDateColumn:
      return WritePrintedDateText(to, frame);
    case kTimeColumn:
      return WriteFrameTimeText(to, frame);
    case kStatusColumn:
      return WriteBitText(to, frame.status);
    case kTemperatureColumn:
      return WriteDecimal(to, frame.temperature);
    case kModeTableColumn:
      // Mode table and reeving share column 12, split by a space, as its heading "Реж./зап." pairs
      // them.
      to = WriteDecimal(to, frame.modeTable);
      *to++ = ' ';
      return WriteDecimal(to, frame.reeving);
    case kLoadPercentColumn:
      return WriteDecimal(to, frame.loadPercent);
    // The printed line always writes the number, even "1" where MessageText gives "ВКЛЮЧЕНИЕ".
    case kMessageColumn:
      return WriteDecimal(to, frame.message);
  }
  // A column of 20 or more writes nothing and returns `to` unchanged.
  return to;
}

void AppendPrintedFrameText(std::string& out, std::size_t column, std::uint32_t n, const OperationalFrame& frame,
                            std::string_view decimalSeparator) {
  // The scaled columns hold the separator, so the room grows by its size.
  AppendWritten(out, kPrintedFrameTextRoom + decimalSeparator.size(),
                [&](char* to) { return WritePrintedFrameText(to, column, n, frame, decimalSeparator); });
}

std::string FrameTimeText(const OperationalFrame& frame) {
  return TextFrom([&](std::string& out) { AppendFrameTimeText(out, frame); });
}

std::string FrameDateTimeText(const RecorderImage& image, std::uint32_t n) {
  // FrameAt throws std::out_of_range for n beyond the ring. The frame's check is not looked at
  // here.
  const OperationalFrame frame = DecodeFrame(FrameAt(image, n));
  return TextFrom([&](std::string& out) {
    AppendDateText(out, frame.day, frame.month, frame.year);
    out += ' ';
    AppendFrameTimeText(out, frame);
  });
}

char* WriteIsoDateTimeText(char* to, const RecorderImage& image, std::uint32_t n, char separator) {
  const OperationalFrame frame = DecodeFrame(FrameAt(image, n));
  to = WriteIsoDateText(to, frame.day, frame.month, frame.year);
  *to++ = separator;
  return WriteFrameTimeText(to, frame);
}

void AppendIsoDateTimeText(std::string& out, const RecorderImage& image, std::uint32_t n, char separator) {
  AppendWritten(out, kDateTimeTextRoom, [&](char* to) { return WriteIsoDateTimeText(to, image, n, separator); });
}

std::string BitText(std::uint8_t byte) {
  return TextFrom([&](std::string& out) { AppendBitText(out, byte); });
}

std::string VoltageText(std::uint8_t status) {
  return TextFrom([&](std::string& out) { AppendVoltageText(out, status); });
}

std::string_view ModeText(std::uint8_t status) {
  // Setup is tested first because InModeSelection also needs bit 3 set: status 0x10 has bit 3
  // clear and gives "НАСТРОЙКА".
  if (InSetupMode(status)) return kSetupText;
  if (InModeSelection(status)) return kModeSelectionText;
  return kBlankCellText;
}

std::string MessageText(std::uint8_t message) {
  return TextFrom([&](std::string& out) { AppendMessageText(out, message); });
}

PrintedFrameLine PrintedFrameTexts(std::uint32_t n, const OperationalFrame& frame, std::string_view decimalSeparator) {
  PrintedFrameLine columns;
  for (std::size_t column = 0; column < columns.size(); ++column) {
    AppendPrintedFrameText(columns[column], column, n, frame, decimalSeparator);
  }
  return columns;
}

}  // namespace em5
