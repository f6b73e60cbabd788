#include "frame_texts.h"

#include "number_text.h"
#include "time_texts.h"

namespace em5 {

namespace {

// Printed columns, counted from 0: the scaled values from column 3, the bit
// texts from column 14, and the others.
constexpr std::size_t kFirstScaledColumn = 3, kFirstBitColumn = 14;
constexpr std::size_t kIndexColumn = 0, kDateColumn = 1, kTimeColumn = 2, kStatusColumn = 10, kTemperatureColumn = 11,
                      kModeTableColumn = 12, kLoadPercentColumn = 13, kMessageColumn = 19;

constexpr std::string_view kSetupText = "НАСТРОЙКА";
constexpr std::string_view kModeSelectionText = "ВЫБОР РЕЖИМА";
constexpr std::string_view kPowerOnText = "ВКЛЮЧЕНИЕ";

// Eight characters per byte, bit 0 first.
constexpr auto kBitTexts = [] {
  std::array<std::array<char, 8>, 256> texts{};
  for (std::size_t byte = 0; byte < texts.size(); ++byte) {
    for (std::size_t bit = 0; bit < 8; ++bit) texts[byte][bit] = (byte >> bit) & 1 ? '1' : '0';
  }
  return texts;
}();

// The report's date: day and month with two digits, then the year byte itself
// (05.03.17, or 05.03.9 for year byte 9).
void AppendPrintedDateText(std::string& out, const OperationalFrame& frame) {
  AppendTwoDigitText(out, frame.day);
  out += '.';
  AppendTwoDigitText(out, frame.month);
  out += '.';
  AppendDecimal(out, frame.year);
}

template <class Append>
std::string TextFrom(Append append) {
  std::string text;
  append(text);
  return text;
}

}  // namespace

void AppendFrameTimeText(std::string& out, const OperationalFrame& frame) {
  AppendTwoDigitText(out, frame.hour);
  out += ':';
  AppendTwoDigitText(out, frame.minute);
  out += ':';
  AppendTwoDigitText(out, frame.second);
}

void AppendBitText(std::string& out, std::uint8_t byte) { out.append(kBitTexts[byte].data(), kBitTexts[byte].size()); }

void AppendVoltageText(std::string& out, std::uint8_t status) {
  const std::uint8_t code = VoltageCode(status);
  if (code < kVoltageTexts.size()) {
    out += kVoltageTexts[code];
  } else {
    AppendDecimal(out, code);
  }
}

void AppendMessageText(std::string& out, std::uint8_t message) {
  if (message == kPowerOnMessage) {
    out += kPowerOnText;
  } else {
    AppendDecimal(out, message);
  }
}

void AppendPrintedFrameText(std::string& out, std::size_t column, std::uint32_t n, const OperationalFrame& frame,
                            std::string_view decimalSeparator) {
  if (column >= kFirstScaledColumn && column < kFirstScaledColumn + kScaledFields.size()) {
    const ScaledField& scaled = kScaledFields[column - kFirstScaledColumn];
    return AppendScaledPrintText(out, frame.*scaled.field, scaled.printDecimals, decimalSeparator);
  }
  if (column >= kFirstBitColumn && column < kFirstBitColumn + kBitFields.size()) {
    return AppendBitText(out, frame.*kBitFields[column - kFirstBitColumn]);
  }
  switch (column) {
    case kIndexColumn:
      return AppendDecimal(out, n);
    case kDateColumn:
      return AppendPrintedDateText(out, frame);
    case kTimeColumn:
      return AppendFrameTimeText(out, frame);
    case kStatusColumn:
      return AppendBitText(out, frame.status);
    case kTemperatureColumn:
      return AppendDecimal(out, frame.temperature);
    case kModeTableColumn:
      AppendDecimal(out, frame.modeTable);
      out += ' ';
      return AppendDecimal(out, frame.reeving);
    case kLoadPercentColumn:
      return AppendDecimal(out, frame.loadPercent);
    case kMessageColumn:
      return AppendDecimal(out, frame.message);
  }
}

std::string FrameTimeText(const OperationalFrame& frame) {
  return TextFrom([&](std::string& out) { AppendFrameTimeText(out, frame); });
}

std::string FrameDateTimeText(const RecorderImage& image, std::uint32_t n) {
  const OperationalFrame frame = DecodeFrame(FrameAt(image, n));
  return TextFrom([&](std::string& out) {
    AppendDateText(out, frame.day, frame.month, frame.year);
    out += ' ';
    AppendFrameTimeText(out, frame);
  });
}

void AppendIsoDateTimeText(std::string& out, const RecorderImage& image, std::uint32_t n, char separator) {
  const OperationalFrame frame = DecodeFrame(FrameAt(image, n));
  AppendIsoDateText(out, frame.day, frame.month, frame.year);
  out += separator;
  AppendFrameTimeText(out, frame);
}

std::string BitText(std::uint8_t byte) {
  return TextFrom([&](std::string& out) { AppendBitText(out, byte); });
}

std::string VoltageText(std::uint8_t status) {
  return TextFrom([&](std::string& out) { AppendVoltageText(out, status); });
}

std::string_view ModeText(std::uint8_t status) {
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
