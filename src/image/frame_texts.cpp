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

// The report's date: day and month with two digits, then the year byte itself
// (05.03.17, or 05.03.9 for year byte 9).
std::string PrintedDateText(const OperationalFrame& frame) {
  return TwoDigitText(frame.day) + "." + TwoDigitText(frame.month) + "." + std::to_string(frame.year);
}

}  // namespace

std::string FrameTimeText(const OperationalFrame& frame) {
  return TwoDigitText(frame.hour) + ":" + TwoDigitText(frame.minute) + ":" + TwoDigitText(frame.second);
}

std::string BitText(std::uint8_t byte) {
  std::string text(8, '0');
  for (std::size_t bit = 0; bit < text.size(); ++bit) {
    if (byte & (1u << bit)) text[bit] = '1';
  }
  return text;
}

std::string VoltageText(std::uint8_t status) {
  const std::uint8_t code = VoltageCode(status);
  return code < kVoltageTexts.size() ? std::string(kVoltageTexts[code]) : std::to_string(code);
}

std::string_view ModeText(std::uint8_t status) {
  if (InSetupMode(status)) return kSetupText;
  if (InModeSelection(status)) return kModeSelectionText;
  return kBlankCellText;
}

std::string MessageText(std::uint8_t message) {
  return message == kPowerOnMessage ? std::string(kPowerOnText) : std::to_string(message);
}

PrintedFrameLine PrintedFrameTexts(std::uint32_t n, const OperationalFrame& frame, std::string_view decimalSeparator) {
  PrintedFrameLine columns;
  columns[kIndexColumn] = std::to_string(n);
  columns[kDateColumn] = PrintedDateText(frame);
  columns[kTimeColumn] = FrameTimeText(frame);
  for (std::size_t i = 0; i < kScaledFields.size(); ++i) {
    const ScaledField& scaled = kScaledFields[i];
    columns[kFirstScaledColumn + i] = PrintNumberText(frame.*scaled.field * scaled.printScale, decimalSeparator);
  }
  columns[kStatusColumn] = BitText(frame.status);
  columns[kTemperatureColumn] = std::to_string(frame.temperature);
  columns[kModeTableColumn] = std::to_string(frame.modeTable) + " " + std::to_string(frame.reeving);
  columns[kLoadPercentColumn] = std::to_string(frame.loadPercent);
  for (std::size_t i = 0; i < kBitFields.size(); ++i) columns[kFirstBitColumn + i] = BitText(frame.*kBitFields[i]);
  columns[kMessageColumn] = std::to_string(frame.message);
  return columns;
}

}  // namespace em5
