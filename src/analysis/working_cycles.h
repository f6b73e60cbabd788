// Working cycles in the frame ring: a cycle is a run of valid frames with
// status bit 5 set, in index order from frame 0; invalid frames inside it
// neither end nor start one. Found in one pass per image, so that the cycle
// a frame belongs to is known wherever a view of the frames begins.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "image/layout.h"
#include "image/recorder_image.h"

namespace em5 {

class WorkingCycles {
 public:
  // One pass over the ring of the image (room for one entry per frame is
  // made at the first), from frame 0 to the end or, for a
  // caller that reads no further, over its first `frameCount` frames.
  void Find(const RecorderImage& image, std::uint32_t frameCount = layout::kFrameCount);

  // The first frame of the cycle that valid frame n belongs to (n itself for
  // a cycle's first frame); none when frame n is invalid or has bit 5 clear.
  std::optional<std::uint32_t> StartOf(std::uint32_t n) const;

 private:
  static constexpr std::uint32_t kNoCycle = UINT32_MAX;
  std::vector<std::uint32_t> starts_;
};

}  // namespace em5
