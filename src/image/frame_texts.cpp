#include "frame_texts.h"

#include "cycle_state.h"
#include "number_text.h"
#include "time_texts.h"

namespace em5 {

namespace {

// A scaled 16-bit field with its scale on screen and in print.
struct ScaledField {
  std::int16_t OperationalFrame::*field;
  double screenScale;
  double printScale;
};

// In the order of viewer rows 3 to 9 and of printed columns 3 to 9 (columns
// are counted from 0 here, as rows are).
constexpr std::array<ScaledField, 7> kScaledFields = {{
    {&OperationalFrame::boomAngle, 0.01, 0.01},
    {&OperationalFrame::boomLength, 0.01, 0.01},
    {&OperationalFrame::radius, 0.01, 0.01},
    {&OperationalFrame::loadSensor, 0.1, 0.01},
    {&OperationalFrame::loadMass, 0.01, 0.01},
    {&OperationalFrame::azimuth, 0.1, 0.1},
    {&OperationalFrame::wind, 0.1, 0.1},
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

// The report's date: day and month with two digits, then the year byte itself
// (05.03.17, or 05.03.9 for year byte 9).
std::string PrintedDateText(const OperationalFrame& frame) {
  return TwoDigitText(frame.day) + "." + TwoDigitText(frame.month) + "." + std::to_string(frame.year);
}

void FillValidViewerColumn(FrameViewerColumn& rows, const OperationalFrame& frame, CycleState& cycle,
                           std::string_view decimalSeparator) {
  rows[kDateRow] = DateText(frame.day, frame.month, frame.year);
  rows[kTimeRow] = FrameTimeText(frame);
  for (std::size_t i = 0; i < kScaledFields.size(); ++i) {
    const ScaledField& scaled = kScaledFields[i];
    rows[kFirstScaledRow + i] = ScreenNumberText(frame.*scaled.field * scaled.screenScale, decimalSeparator);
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
