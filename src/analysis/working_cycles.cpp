/*
 * Marks each frame of the ring with the first frame of the working cycle it lies in, in one pass
 * from frame 0. StartOf reads that mark back.
 */
#include "working_cycles.h"

#include <algorithm>

#include "image/frame.h"
#include "image/layout.h"

namespace em5 {

void WorkingCycles::Find(const RecorderImage& image, std::uint32_t frameCount) {
  starts_.resize(layout::kFrameCount, kNoCycle);
  std::uint32_t openedAt = kNoCycle;
  const auto frames = std::min<std::size_t>(frameCount, layout::kFrameCount);
  for (std::uint32_t n = 0; n < frames; ++n) {
    const FrameBytes frame = FrameAt(image, n);
    // An invalid frame gets no mark but leaves openedAt as it is. So valid cycle frames 5 and 7
    // around an invalid 6 are marked 5, none, 5.
    if (!FrameIsValid(frame)) {
      starts_[n] = kNoCycle;
      continue;
    }
    if (!InCycle(frame[frame_field::kStatus])) {
      openedAt = kNoCycle;
    } else if (openedAt == kNoCycle) {
      openedAt = n;
    }
    starts_[n] = openedAt;
  }
}

std::optional<std::uint32_t> WorkingCycles::StartOf(std::uint32_t n) const {
  // Before any Find, starts_ is empty, so every frame gives none.
  if (n >= starts_.size()) return std::nullopt;
  const std::uint32_t start = starts_[n];
  return start == kNoCycle ? std::nullopt : std::optional(start);
}

}  // namespace em5
