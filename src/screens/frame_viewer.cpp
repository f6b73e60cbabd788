/*
 * Builds the texts of one frame's column in the frame viewer and the colours of its cells.
 * FillFrameColumn writes the index, then for an invalid frame blanks and the failed-check text, or
 * for a valid one the decoded fields through FillValidFrameRows and the cycle row through
 * AppendCycleText, which looks the frame up in the image's WorkingCycles. Every row is cleared and
 * refilled in place, so its string buffer is reused between redraws. FrameViewer passes each
 * column to FillFrameColumn with the image and cycles of the session's shown facts.
 */
#include "frame_viewer.h"

#include "image/frame.h"
#include "image/frame_texts.h"
#include "image/gcc_false_positives.h"
#include "image/number_text.h"
#include "image/time_texts.h"

namespace em5 {

namespace {

// Seconds since midnight, in 64 bits so two frames' values can be subtracted directly: 01:02:03
// gives 3723.
std::int64_t SecondsOfDay(const OperationalFrame& frame) {
  return std::int64_t{frame.hour} * 3600 + std::int64_t{frame.minute} * 60 + frame.second;
}

// Row `row` of the column, rewritten in place: its string keeps its room, so
// a redraw allocates nothing once the column has been drawn.
std::string& Rewritten(std::span<std::string, frame_row::kCount> rows, std::size_t row) {
  rows[row].clear();
  return rows[row];
}

void FillValidFrameRows(std::span<std::string, frame_row::kCount> rows, const OperationalFrame& frame,
                        std::string_view decimalSeparator) {
  namespace r = frame_row;
  AppendDateText(Rewritten(rows, r::kDate), frame.day, frame.month, frame.year);
  AppendFrameTimeText(Rewritten(rows, r::kTime), frame);
  // The rows from kFirstScaled take the scaled fields in kScaledFields order, each read through
  // its member pointer and written with its own number of screen decimals.
  for (std::size_t i = 0; i < kScaledFields.size(); ++i) {
    const ScaledField& scaled = kScaledFields[i];
    AppendScaledScreenText(Rewritten(rows, r::kFirstScaled + i), frame.*scaled.field, scaled.screenDecimals,
                           decimalSeparator);
  }
  AppendVoltageText(Rewritten(rows, r::kVoltage), frame.status);
  Rewritten(rows, r::kMode) += ModeText(frame.status);
  AppendDecimal(Rewritten(rows, r::kTemperature), frame.temperature);
  AppendDecimal(Rewritten(rows, r::kModeTable), frame.modeTable);
  AppendDecimal(Rewritten(rows, r::kReeving), frame.reeving);
  AppendDecimal(Rewritten(rows, r::kLoadPercent), frame.loadPercent);
  // The rows from kFirstBits take the bit fields in kBitFields order, each through its member
  // pointer.
  for (std::size_t i = 0; i < kBitFields.size(); ++i) {
    AppendBitText(Rewritten(rows, r::kFirstBits + i), frame.*kBitFields[i]);
  }
  AppendMessageText(Rewritten(rows, r::kMessage), frame.message);
  Rewritten(rows, r::kCheck) += kCheckPassedText;
}

// Row 12 of valid frame n, decoded as `frame`.
void AppendCycleText(std::string& out, const RecorderImage& image, const WorkingCycles& cycles, std::uint32_t n,
                     const OperationalFrame& frame) {
  // A frame outside any cycle has no start and gets the blank cell.
  const auto start = cycles.StartOf(n);
  if (!start) {
    out += kBlankCellText;
    return;
  }
  // The cycle's own first frame goes straight to "ЦИКЛ"; a later one decodes the first to measure
  // time elapsed: first at 10:00:00 and this at 10:02:30 gives 150 seconds.
  if (*start != n) {
    const OperationalFrame first = DecodeFrame(FrameAt(image, *start));
    // Only the day of month is compared: a cycle that runs past midnight
    // shows "ЦИКЛ" on every frame of the new day.
    if (frame.day == first.day) {
      AppendDurationText(out, SecondsOfDay(frame) - SecondsOfDay(first));
      return;
    }
  }
  out += kCycleStartText;
}

}  // namespace

CellLook FrameCellLook(std::size_t row, std::size_t column) {
  // The heading column is checked first, so its voltage, mode and cycle rows stay black rather
  // than red or green.
  if (column == 0) return {.colour = CellColour::Black, .top = 1};
  if (row == frame_row::kVoltage || row == frame_row::kMode) return {.colour = CellColour::Red, .top = 0};
  if (row == frame_row::kCycle) return {.colour = CellColour::Green, .top = 0};
  return {};
}

EM5_BEGIN_GCC_RESTRICT_FALSE_POSITIVE
void FillFrameColumn(std::span<std::string, frame_row::kCount> rows, const RecorderImage& image,
                     const WorkingCycles& cycles, std::uint32_t n, std::string_view decimalSeparator) {
  // The index row is written for every frame, valid or not.
  AppendDecimal(Rewritten(rows, frame_row::kIndex), n);
  const FrameBytes bytes = FrameAt(image, n);
  if (!FrameIsValid(bytes)) {
    // Date through message rows, the cycle row among them, get the blank text, so an invalid frame
    // never consults the cycles.
    for (std::size_t row = frame_row::kDate; row < frame_row::kCheck; ++row) rows[row] = kBlankCellText;
    rows[frame_row::kCheck] = kCheckFailedText;
    return;
  }
  const OperationalFrame frame = DecodeFrame(bytes);
  FillValidFrameRows(rows, frame, decimalSeparator);
  AppendCycleText(Rewritten(rows, frame_row::kCycle), image, cycles, n, frame);
}
EM5_END_GCC_RESTRICT_FALSE_POSITIVE

FrameViewer::FrameViewer(const Session& session, std::string_view decimalSeparator)
    : RecordViewer(kFrameViewerTable, session), decimalSeparator_(decimalSeparator) {}

void FrameViewer::fillColumn(std::uint32_t record, std::span<std::string> rows) const {
  // The image and cycles are read from session().shown on each call, so a newly read file is used
  // on the next redraw; rows must hold at least kCount strings.
  FillFrameColumn(rows.first<frame_row::kCount>(), session().shown->image(), session().shown->cycles(), record,
                  decimalSeparator_);
}

}  // namespace em5
