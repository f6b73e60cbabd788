// Feeds arbitrary bytes through everything that reads a recorder image: the
// identification and counter decoders, the summary and load spectrum texts,
// the frame and overload viewer columns, the printed frame lines and the
// event search. The input is laid onto the image densest part first: the
// pointer copies, the two copy areas, the operator record and stored image
// sum, the overload list, then the frame ring.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/event_search.h"
#include "image/frame_texts.h"
#include "image/pointers.h"
#include "screens/main_screen.h"
#include "screens/show_decoded_image.h"

namespace {

namespace layout = em5::layout;

struct Span {
  std::size_t offset;
  std::size_t length;
};
constexpr std::array<Span, 5> kInputOrder = {{
    {layout::kFramePointerCopyOffsets[0], layout::kOverloadPointerCopyOffsets[2] + 2 - layout::kFramePointerCopyOffsets[0]},
    {layout::kPrimaryCopyOffset, layout::kBackupCopyOffset + 293 - layout::kPrimaryCopyOffset},
    {layout::kOperatorRecordOffset, layout::kOperatorRecordSize},
    {layout::kOverloadListOffset, layout::kOverloadRecordCount * layout::kOverloadRecordSize},
    {layout::kFrameRingOffset, layout::kFrameCount * layout::kFrameSize},
}};

// Copies the input onto the image in the order above; returns how many bytes
// reached the frame ring.
std::size_t LayOut(std::span<std::uint8_t> image, const std::uint8_t* data, std::size_t size) {
  for (const Span& span : kInputOrder) {
    const std::size_t taken = std::min(size, span.length);
    std::copy_n(data, taken, image.begin() + static_cast<std::ptrdiff_t>(span.offset));
    data += taken;
    size -= taken;
    if (span.offset == layout::kFrameRingOffset) return taken;
  }
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One screen for the whole run, its image cleared where the last input lay.
  static em5::MainScreen screen(",");
  em5::RecorderImage& image = screen.session.image;
  static std::vector<std::uint8_t> zeros;
  static std::size_t lastSize = 0;
  zeros.resize(std::max(zeros.size(), size));
  LayOut(image.bytes(), zeros.data(), lastSize);
  lastSize = size;
  const std::size_t frameBytes = LayOut(image.bytes(), data, size);

  screen.session.validImage = true;
  screen.session.cycles.Find(image);
  em5::ShowDecodedImage(screen, [](std::string_view) {});
  screen.refreshViewers();

  em5::FrameColumn column;
  const auto framesGiven = static_cast<std::uint32_t>(frameBytes / layout::kFrameSize);
  for (std::uint32_t n = 0; n < framesGiven + 1 && n < layout::kFrameCount; ++n) {
    em5::FillFrameColumn(column, image, screen.session.cycles, n, ",");
    const auto frame = em5::FrameAt(image, n);
    if (em5::FrameIsValid(frame)) em5::PrintedFrameTexts(n, em5::DecodeFrame(frame), ".");
  }

  // A search scans the whole ring: run one for a few inputs only, of the kind
  // the first byte picks.
  if (size > 0 && data[0] < em5::kEventKinds.size()) {
    screen.search.chooseCondition(data[0]);
    screen.search.Button1Click();
    for (std::size_t i = 0; i < screen.search.results().size(); ++i) screen.search.resultText(i);
  }
  return 0;
}
