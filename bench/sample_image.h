// The sample image every benchmark works on, generated once per program.
#pragma once

#include "samples/sample_image.h"

namespace em5 {

inline const RecorderImage& SampleImage() {
  static const RecorderImage image = samples::MakeSampleImage({});
  return image;
}

}  // namespace em5
