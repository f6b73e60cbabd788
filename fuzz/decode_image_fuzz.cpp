// Feeds arbitrary bytes through everything that reads a recorder image: the
// identification and counter decoders, the summary and load spectrum texts,
// the frame and overload viewer columns, the printed frame lines and the
// event search. The first bytes of the input land on the service area (where
// the pointers, the two copy areas, the overload list, the operator record
// and the image sum lie), the rest on the frame ring.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "analysis/event_search.h"
#include "image/cycle_state.h"
#include "image/frame_texts.h"
#include "image/overload.h"
#include "image/pointers.h"
#include "screens/show_decoded_image.h"

namespace {

struct DiscardingView : em5::SummaryView {
  void setText(std::string_view, const std::string&) override {}
  void setBar(std::string_view, std::uint32_t) override {}
  void showMessage(std::string_view) override {}
  void setFramePosition(std::uint32_t position) override { framePosition = position; }
  void setOverloadPosition(std::uint32_t position) override { overloadPosition = position; }
  std::uint32_t framePosition = 0;
  std::uint32_t overloadPosition = 0;
};

constexpr std::size_t kServiceAreaOffset = em5::layout::kPointerAreaOffset - 0x800;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  em5::RecorderImage image;
  auto bytes = image.bytes();
  const std::size_t serviceSize = std::min(size, bytes.size() - kServiceAreaOffset);
  std::copy_n(data, serviceSize, bytes.begin() + kServiceAreaOffset);
  std::copy_n(data + serviceSize, std::min(size - serviceSize, kServiceAreaOffset), bytes.begin());

  em5::DecodedImage decoded;
  DiscardingView view;
  em5::ShowDecodedImage(image, decoded, view, ",");

  em5::CycleState cycle;
  const std::uint32_t lastFrame = std::min<std::uint32_t>(
      em5::layout::kFrameCount - 1, static_cast<std::uint32_t>((size - serviceSize) / em5::layout::kFrameSize) + 6);
  for (std::uint32_t n = 0; n <= lastFrame; ++n) {
    em5::FrameViewerColumnTexts(image, n, cycle, ",");
    const auto frame = em5::FrameAt(image, n);
    if (em5::FrameIsValid(frame)) em5::PrintedFrameTexts(n, em5::DecodeFrame(frame), ".");
  }
  for (std::uint32_t n = view.framePosition; n < view.framePosition + em5::kFramesShown; ++n) {
    em5::FrameViewerColumnTexts(image, n, cycle, ",");
  }
  for (std::uint32_t k = view.overloadPosition; k < view.overloadPosition + em5::kOverloadsShown; ++k) {
    em5::OverloadViewerColumnTexts(image, k, ",");
  }

  em5::EventSearch search;
  for (em5::EventKind kind : em5::kEventKinds) {
    search.Run(image, kind);
    for (const em5::SearchHit& hit : search.hits()) em5::SearchItemText(hit);
  }
  return 0;
}
