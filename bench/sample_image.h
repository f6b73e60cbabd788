// The images the benchmarks work on: the sample image, generated once per
// program, and rings of frames shaped for a worst case.
#pragma once

#include <cstdint>

#include "image/frame.h"
#include "image/layout.h"
#include "samples/record_writer.h"
#include "samples/sample_image.h"

namespace em5 {

inline const RecorderImage& SampleImage() {
  static const RecorderImage image = samples::MakeSampleImage({});
  return image;
}

// Every frame of the ring valid and dated 05.03.2017, each as `shape(frame,
// index)` sets it.
template <class Shape>
RecorderImage RingOfFrames(Shape shape) {
  RecorderImage built;
  OperationalFrame frame;
  frame.year = 17;
  frame.month = 3;
  frame.day = 5;
  for (std::uint32_t n = 0; n < layout::kFrameCount; ++n) {
    shape(frame, n);
    samples::WriteFrame(built, n, frame);
  }
  return built;
}

}  // namespace em5
