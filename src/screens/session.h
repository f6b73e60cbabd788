// The program-wide state every screen works on: the image buffer, whether
// its image sum held when it was opened, and what was decoded from it.
#pragma once

#include <optional>
#include <string>

#include "analysis/classification.h"
#include "analysis/cycle_list.h"
#include "analysis/frame_timeline.h"
#include "analysis/remarks.h"
#include "analysis/working_cycles.h"
#include "image/counters.h"
#include "image/identification.h"
#include "image/recorder_image.h"

namespace em5 {

// The decoded records of the last accepted image. An identification that
// fails in both copies is none, so nothing of an earlier crane or limiter is
// shown beside this image's counters.
struct DecodedImage {
  std::optional<CraneIdentification> crane;
  std::optional<LimiterIdentification> limiter;
  AccumulatedCounters counters;
  Classification classification;
};

struct Session {
  RecorderImage image;
  // Whether the image sum of the last file read held; the viewers draw only
  // while it is true.
  bool validImage = false;
  // The name (without folder) of the file last read into the image buffer,
  // empty before the first; a file that could not be opened leaves it.
  std::string fileName;
  DecodedImage decoded;
  // The working cycles of the last accepted image in index order, as the
  // frame viewer's cycle row follows them.
  WorkingCycles cycles;
  // Its valid frames in time order, and the working cycles and the remarks
  // along them.
  FrameTimeline timeline;
  CycleList timedCycles;
  RemarkList remarks;
};

}  // namespace em5
