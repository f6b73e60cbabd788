#include "frame_texts.h"

#include "cycle_state.h"
#include "number_text.h"
#include "time_texts.h"

namespace em5 {

namespace {

// A scaled 16-bit field with its decimals on screen and in print: 2 for a
// scale of 0.01, 1 for 0.1.
struct ScaledField {
  std::int16_t OperationalFrame::*field;
  int screenDecimals;
  int printDecimals;
};

// In the order of viewer rows 3 to 9 and of printed columns 3 to 9 (columns
// are counted from 0 here, as rows are).
constexpr std::array<ScaledField, 7> kScaledFields = {{
    {&OperationalFrame::boomAngle, 2, 2},
    {&OperationalFrame::boomLength, 2, 2},
    {&OperationalFrame::radius, 2, 2},
    {&OperationalFrame::loadSensor, 1, 2},
    {&OperationalFrame::loadMass, 2, 2},
    {&OperationalFrame::azimuth, 1, 1},
    {&OperationalFrame::wind, 1, 1},
}};
constexpr std::size_t kFirstScaledRow = 3;
constexpr std::size_t kFirstScaledColumn = 3;

// The bytes shown as bit texts, in the order of viewer rows 17 to 21 and of
// printed columns 14 to 18.
constexpr std::array<std::uint8_t OperationalFrame::*, 5> kBitFields = {
    &OperationalFrame::outputs1, &OperationalFrame::outputs2, &OperationalFrame::levers,
    &OperationalFrame::inputs1,  &OperationalFrame::inputs2,
};
constexpr std::size_t kFirstBitRow = 17;
constexpr std::size_t kFirstBitColumn = 14;

// Viewer rows and printed columns not covered by the tables above.
constexpr std::size_t kIndexRow = 0, kDateRow = 1, kTimeRow = 2, kTemperatureRow = 13, kModeTableRow = 14,
                      kReevingRow = 15, kLoadPercentRow = 16, kMessageRow = 22;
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

void FillValidViewerColumn(FrameViewerColumn& rows, const OperationalFrame& frame, CycleState& cycle,
                           std::string_view decimalSeparator) {
  rows[kDateRow] = DateText(frame.day, frame.month, frame.year);
  rows[kTimeRow] = FrameTimeText(frame);
  for (std::size_t i = 0; i < kScaledFields.size(); ++i) {
    const ScaledField& scaled = kScaledFields[i];
    AppendScaledScreenText(rows[kFirstScaledRow + i], frame.*scaled.field, scaled.screenDecimals, decimalSeparator);
  }
  rows[kFrameVoltageRow] = VoltageText(frame.status);
  rows[kFrameModeRow] = std::string(ModeText(frame.status));
  rows[kFrameCycleRow] = cycle.Feed(frame);
  rows[kTemperatureRow] = std::to_string(frame.temperature);
  rows[kModeTableRow] = std::to_string(frame.modeTable);
  rows[kReevingRow] = std::to_string(frame.reeving);
  rows[kLoadPercentRow] = std::to_string(frame.loadPercent);
  for (std::size_t i = 0; i < kBitFields.size(); ++i) rows[kFirstBitRow + i] = BitText(frame.*kBitFields[i]);
  rows[kMessageRow] = MessageText(frame.message);
  rows[kFrameCheckRow] = std::string(kCheckPassedText);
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

FrameViewerColumn FrameViewerColumnTexts(const RecorderImage& image, std::uint32_t n, CycleState& cycle,
                                         std::string_view decimalSeparator) {
  FrameViewerColumn rows;
  rows[kIndexRow] = std::to_string(n);
  const FrameBytes bytes = FrameAt(image, n);
  if (FrameIsValid(bytes)) {
    FillValidViewerColumn(rows, DecodeFrame(bytes), cycle, decimalSeparator);
  } else {
    for (std::size_t row = kDateRow; row < kFrameCheckRow; ++row) rows[row] = std::string(kBlankCellText);
    rows[kFrameCheckRow] = std::string(kCheckFailedText);
  }
  return rows;
}

PrintedFrameLine PrintedFrameTexts(std::uint32_t n, const OperationalFrame& frame, std::string_view decimalSeparator) {
  PrintedFrameLine columns;
  for (std::size_t column = 0; column < columns.size(); ++column) {
    AppendPrintedFrameText(columns[column], column, n, frame, decimalSeparator);
  }
  return columns;
}

}  // namespace em5
