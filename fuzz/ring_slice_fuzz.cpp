// Feeds a slice of the frame ring of arbitrary bytes, frames 0 on as far as
// the input reaches, through what reads frames in index order: the working
// cycles of the frame viewer's cycle row, the viewer's columns, the CSV rows
// and the operational report of the slice. The first byte of the input
// chooses the decimal separator, the rest are the frames. What must hold
// along the slice is checked.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/working_cycles.h"
#include "fuzz/fuzz_target.h"
#include "reports/operational_report.h"
#include "reports/listing_csv.h"
#include "screens/listings.h"
#include "screens/frame_viewer.h"

namespace em5::fuzz {

namespace {

constexpr std::array<Span, 1> kSlice = {{{layout::kFrameRingOffset, layout::kFrameCount * layout::kFrameSize}}};

// A character a fifth of the font's size wide, a line two fifths of it high:
// the report's pages come out as they would with fonts, near enough.
class PlainMeasure final : public reports::TextMeasure {
 public:
  double width(std::string_view text, const reports::Font& font) const override {
    return static_cast<double>(text.size()) * font.points * 0.2;
  }
  double lineHeight(const reports::Font& font) const override { return font.points * 0.4; }
};

class PageCount final : public reports::PageSink {
 public:
  void takePage(const reports::Page&) override { ++pages; }
  int pages = 0;
};

// A frame in a cycle belongs to a cycle that starts at or before it, on a
// valid frame of a cycle.
void CheckCycles(const RecorderImage& image, const WorkingCycles& cycles, std::uint32_t frames) {
  for (std::uint32_t n = 0; n < frames; ++n) {
    const auto start = cycles.StartOf(n);
    if (!start) continue;
    Require(*start <= n && FrameIsValid(FrameAt(image, *start)) &&
            InCycle(FrameAt(image, *start)[frame_field::kStatus]));
  }
}

}  // namespace

std::vector<Input> InputsFromImage(const RecorderImage& image) {
  // Slices of 256 frames from along the ring, with a comma and with a point.
  std::vector<Input> inputs;
  constexpr std::size_t kFrames = 256;
  for (std::uint32_t first = 0; first < layout::kFrameCount; first += layout::kFrameCount / 8) {
    const auto frames = image.region(std::size_t{first} * layout::kFrameSize, kFrames * layout::kFrameSize);
    Input& input = inputs.emplace_back(1, static_cast<std::uint8_t>(first / (layout::kFrameCount / 8)));
    input.insert(input.end(), frames.begin(), frames.end());
  }
  return inputs;
}

}  // namespace em5::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace em5;
  using namespace em5::fuzz;
  if (size == 0) return 0;
  static RecorderImage image;
  static InputLayer layer(kSlice);
  static WorkingCycles cycles;
  static FrameColumn column;
  static std::string csv;
  const std::string_view separator = data[0] % 2 ? "," : ".";
  const std::size_t laid = layer.lay(data + 1, size - 1, image);
  const auto frames = static_cast<std::uint32_t>((laid + layout::kFrameSize - 1) / layout::kFrameSize);
  if (frames == 0) return 0;

  cycles.Find(image, frames);
  CheckCycles(image, cycles, frames);
  csv.clear();
  reports::ListingCsv<listing::kFrameListing> rows(csv, separator);
  for (std::uint32_t n = 0; n < frames; ++n) {
    FillFrameColumn(column, image, cycles, n, separator);
    rows.row(listing::FrameRowAt(image, n));
  }
  const std::uint32_t last = std::min<std::uint32_t>(frames, range_dialog::kMostFrames) - 1;
  PageCount sink;
  const int pages =
      reports::ComposeOperationalReport(image, range_dialog::FrameRange{0, last}, "", separator, PlainMeasure(), sink);
  Require(pages == sink.pages && pages >= 1);
  return 0;
}
