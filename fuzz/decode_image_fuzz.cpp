// Feeds arbitrary bytes through everything that reads a recorder image but
// the event search (event_search_fuzz): the identification and counter
// decoders, the summary and load spectrum texts, the frame and overload
// viewer columns and the printed frame lines. The input is laid where the
// decoders read soonest: the pointer copies, the first frames, the first
// overload records, the two copy areas, the operator record and stored image
// sum, then more frames and overload records, then the rest of both.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "image/frame_texts.h"
#include "screens/main_screen.h"
#include "screens/show_decoded_image.h"

namespace em5::fuzz {

namespace {

constexpr std::size_t kPointerBytes =
    layout::kOverloadPointerCopyOffsets[2] + 2 - layout::kFramePointerCopyOffsets[0];
constexpr std::size_t kCopyAreaBytes = layout::kBackupCopyOffset - layout::kPrimaryCopyOffset +
                                       layout::kLimiterBlockSize + layout::kCraneBlockSize +
                                       layout::kCounterBlockSize;

// How many frames and overload records come early in the input.
constexpr std::size_t kFirstFrames = 8, kEarlyFrames = 128;
constexpr std::size_t kFirstOverloads = 8, kEarlyOverloads = 64;

constexpr Span Frames(std::size_t first, std::size_t end) {
  return {layout::kFrameRingOffset + first * layout::kFrameSize, (end - first) * layout::kFrameSize};
}
constexpr Span Overloads(std::size_t first, std::size_t end) {
  return {layout::kOverloadListOffset + first * layout::kOverloadRecordSize,
          (end - first) * layout::kOverloadRecordSize};
}

constexpr std::array<Span, 9> kInputOrder = {{
    {layout::kFramePointerCopyOffsets[0], kPointerBytes},
    Frames(0, kFirstFrames),
    Overloads(0, kFirstOverloads),
    {layout::kPrimaryCopyOffset, kCopyAreaBytes},
    {layout::kOperatorRecordOffset, layout::kOperatorRecordSize},
    Frames(kFirstFrames, kEarlyFrames),
    Overloads(kFirstOverloads, kEarlyOverloads),
    Overloads(kEarlyOverloads, layout::kOverloadRecordCount),
    Frames(kEarlyFrames, layout::kFrameCount),
}};

// How many records of a region, from its first, the first `size` bytes of
// an input reach (a record only partly laid counts).
std::uint32_t RecordsReached(std::size_t regionOffset, std::size_t regionEnd, std::size_t recordSize,
                             std::size_t size) {
  std::size_t bytes = 0;
  for (const Span& span : kInputOrder) {
    const std::size_t taken = std::min(size, span.length);
    if (span.offset >= regionOffset && span.offset < regionEnd) bytes += taken;
    size -= taken;
  }
  return static_cast<std::uint32_t>((bytes + recordSize - 1) / recordSize);
}

}  // namespace

std::vector<Input> InputsFromImage(const RecorderImage& image) { return {CutOut(kInputOrder, image)}; }

}  // namespace em5::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace em5;
  using namespace em5::fuzz;
  MainScreen& screen = ScreenHolding(kInputOrder, data, size);
  RecorderImage& image = screen.session.image;

  // Frames past those the input reached are zero, so invalid: no cycle row
  // looks at them.
  const std::uint32_t frames = RecordsReached(layout::kFrameRingOffset, layout::kPointerAreaOffset,
                                              layout::kFrameSize, size);
  screen.session.validImage = true;
  screen.session.cycles.Find(image, frames);
  ShowDecodedImage(screen, [](std::string_view) {});
  screen.refreshViewers();

  FrameColumn frameColumn;
  for (std::uint32_t n = 0; n < frames; ++n) {
    FillFrameColumn(frameColumn, image, screen.session.cycles, n, ",");
    const auto frame = FrameAt(image, n);
    if (FrameIsValid(frame)) PrintedFrameTexts(n, DecodeFrame(frame), ".");
  }
  const std::uint32_t overloads = RecordsReached(layout::kOverloadListOffset, layout::kOperatorRecordOffset,
                                                 layout::kOverloadRecordSize, size);
  OverloadColumn overloadColumn;
  for (std::uint32_t k = 0; k < overloads; ++k) FillOverloadColumn(overloadColumn, image, k, ".");
  return 0;
}
