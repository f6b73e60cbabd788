// Feeds one operational frame of arbitrary bytes, as frame 0 of the ring,
// through everything that reads a single frame: its check, its fields, the
// frame viewer's column, the printed line and the CSV row, the event kinds'
// tests and the plot's traces, and its time. The input is the frame's 32
// bytes; a 33rd chooses the decimal separator. What must hold for any frame
// is checked, a breach ending the run as a crash would.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/event_kinds.h"
#include "analysis/frame_timeline.h"
#include "fuzz/fuzz_target.h"
#include "image/frame_texts.h"
#include "reports/listing_csv.h"
#include "screens/listings.h"
#include "screens/frame_viewer.h"
#include "screens/plot_tab.h"

namespace em5::fuzz {

namespace {

constexpr std::array<Span, 1> kFrame = {{{layout::kFrameRingOffset, layout::kFrameSize}}};

// A frame's date and time as they read when every part lies in its range.
void CheckTime(FrameBytes frame) {
  const std::int64_t seconds = FrameSeconds(frame);
  const unsigned month = frame[frame_field::kMonth];
  const unsigned day = frame[frame_field::kDay];
  const bool inRange = month >= 1 && month <= 12 && day >= 1 && day <= 28 && frame[frame_field::kHour] < 24 &&
                       frame[frame_field::kMinute] < 60 && frame[frame_field::kSecond] < 60;
  if (!inRange) return;
  const CalendarDate date = DateOfSeconds(seconds);
  Require(date.year == 2000 + frame[frame_field::kYear] && date.month == month && date.day == day);
}

}  // namespace

std::vector<Input> InputsFromImage(const RecorderImage& image) {
  // The frames around the write position, valid and invalid alike.
  std::vector<Input> inputs;
  for (std::uint32_t n = 0; n < layout::kFrameCount; n += layout::kFrameCount / 16) {
    const FrameBytes frame = FrameAt(image, n);
    inputs.emplace_back(frame.begin(), frame.end());
  }
  return inputs;
}

}  // namespace em5::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace em5;
  using namespace em5::fuzz;
  static RecorderImage image;
  static WorkingCycles cycles;
  static FrameColumn column;
  static std::string csv;
  static InputLayer layer(kFrame);
  const std::string_view separator = size > layout::kFrameSize && data[layout::kFrameSize] % 2 ? "," : ".";
  layer.lay(data, size, image);

  const FrameBytes frame = FrameAt(image, 0);
  const bool valid = FrameIsValid(frame);
  cycles.Find(image, 1);
  FillFrameColumn(column, image, cycles, 0, separator);
  Require((column[frame_row::kCheck] == kCheckFailedText) == !valid);
  csv.clear();
  reports::ListingCsv<listing::kFrameListing>(csv, separator).row(listing::FrameRowAt(image, 0));
  if (!valid) return 0;

  const OperationalFrame decoded = DecodeFrame(frame);
  PrintedFrameTexts(0, decoded, separator);
  CheckTime(frame);
  for (const EventKindRow& kind : kEventKindRows) {
    const std::uint8_t value = frame[kind.field];
    // Only the load kinds leave a band that neither hits nor re-arms.
    Require(kind.isHit(value) != kind.rearms(value) || kind.field == frame_field::kLoadPercent);
    Require(!(kind.isHit(value) && kind.rearms(value)));
    Require(IsEventHit(kind.kind, frame) == kind.isHit(value));
  }
  for (const PlotTrace& trace : kPlotTraces) TraceValue(trace, frame);
  return 0;
}
