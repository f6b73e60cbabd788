// What every fuzz target of em5 defines: libFuzzer's entry point, and the
// inputs that lay a whole image's own bytes where the target lays its input,
// from which its seed corpus is cut.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "image/recorder_image.h"
#include "screens/main_screen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace em5::fuzz {

using Input = std::vector<std::uint8_t>;

// What must hold for any input; a breach ends the run as a crash would.
inline void Require(bool holds) {
  if (!holds) __builtin_trap();
}

std::vector<Input> InputsFromImage(const RecorderImage& image);

// A part of the image that takes the next bytes of an input.
struct Span {
  std::size_t offset;
  std::size_t length;
};

// Copies the input onto the image span by span; returns how many bytes of it
// were laid.
inline std::size_t LayOut(std::span<const Span> spans, const std::uint8_t* data, std::size_t size,
                          RecorderImage& image) {
  std::size_t laid = 0;
  for (const Span& span : spans) {
    const std::size_t taken = std::min(size - laid, span.length);
    std::copy_n(data + laid, taken, image.bytes().begin() + static_cast<std::ptrdiff_t>(span.offset));
    laid += taken;
  }
  return laid;
}

// Lays one input after another onto one image: each first clears where the
// one before lay, so that nothing of an earlier input counts as part of it.
class InputLayer {
 public:
  explicit InputLayer(std::span<const Span> spans) : spans_(spans) {}

  // How many bytes of the input were laid.
  std::size_t lay(const std::uint8_t* data, std::size_t size, RecorderImage& image) {
    zeros_.resize(std::max(zeros_.size(), size));
    LayOut(spans_, zeros_.data(), lastSize_, image);
    lastSize_ = LayOut(spans_, data, size, image);
    return lastSize_;
  }

 private:
  std::span<const Span> spans_;
  std::vector<std::uint8_t> zeros_;
  std::size_t lastSize_ = 0;
};

// The one screen of a run, showing as an accepted file the image that holds
// the input laid along `spans` and zeros where the input before lay, with
// everything found along its frames.
inline MainScreen& ScreenHolding(std::span<const Span> spans, const std::uint8_t* data, std::size_t size) {
  static MainScreen screen(",");
  static RecorderImage image;
  static InputLayer layer(spans);
  layer.lay(data, size, image);
  // Lent to the screen, not copied: the run's image outlives every input.
  const std::shared_ptr<const RecorderImage> lent(std::shared_ptr<void>(), &image);
  screen.session.lastRead = screen.session.shown =
      std::make_shared<const ImageFacts>(lent, "fuzz.bin", true, DecodedImage{}, AlongFrames::RemarksTimelineAndCycles);
  return screen;
}

// The bytes of the image that LayOut would have put where they are.
inline Input CutOut(std::span<const Span> spans, const RecorderImage& image) {
  Input input;
  for (const Span& span : spans) {
    const auto part = image.region(span.offset, span.length);
    input.insert(input.end(), part.begin(), part.end());
  }
  return input;
}

}  // namespace em5::fuzz
