// Everything known of one image: its bytes, the file they were read from,
// whether its image sum held, the records decoded from it, and what is found
// along its frames. Built once for each file read and replaced whole by the
// next one, so a view holding one never reads the frames of one image beside
// the episodes of another.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/classification.h"
#include "analysis/cycle_list.h"
#include "analysis/frame_timeline.h"
#include "analysis/remarks.h"
#include "analysis/working_cycles.h"
#include "image/counters.h"
#include "image/failure.h"
#include "image/identification.h"
#include "image/recorder_image.h"

namespace em5 {

// The decoded records of an accepted image. An identification that fails in
// both copies is none, so nothing of an earlier crane or limiter is shown
// beside this image's counters.
struct DecodedImage {
  std::optional<CraneIdentification> crane;
  std::optional<LimiterIdentification> limiter;
  AccumulatedCounters counters;
  Classification classification;
  // The blocks and counter sections that failed in both copies, in the
  // order found; their values above are fallbacks.
  std::vector<Failure> failures;

  // Whether the record of that failure failed in both copies.
  bool failed(FailureCode code) const;
};

// What the frames in time order are followed for when the facts are built:
// nothing; the remarks alone (the frames not kept); the remarks and the
// frames themselves; those and the working cycles along them.
enum class AlongFrames : std::uint8_t { Nothing, Remarks, RemarksAndTimeline, RemarksTimelineAndCycles };

class ImageFacts {
 public:
  // The image before the first file: all zero bytes, no file, not accepted.
  ImageFacts();
  // `decoded` holds the records of an accepted image; it is left empty for
  // an image that was not. The working cycles in index order are found for
  // every image, the frames in time order as `along` asks.
  ImageFacts(std::shared_ptr<const RecorderImage> image, std::string fileName, bool accepted, DecodedImage decoded,
             AlongFrames along);
  ImageFacts(const ImageFacts&) = delete;
  ImageFacts& operator=(const ImageFacts&) = delete;

  const RecorderImage& image() const { return *image_; }
  // The name of the file without its folder; empty before the first file.
  const std::string& fileName() const { return fileName_; }
  bool accepted() const { return accepted_; }
  const DecodedImage& decoded() const { return decoded_; }
  std::uint32_t frameWriteIndex() const { return frameWriteIndex_; }

  // The cycle each frame belongs to, in index order, as the frame viewer's
  // cycle row follows them: found when first asked for, from this image.
  const WorkingCycles& cycles() const;
  // The valid frames in time order, and the working cycles and the remarks
  // along them; each empty where `along` did not ask for it.
  std::span<const TimedFrame> timeline() const { return timeline_.frames(); }
  const CycleList& timedCycles() const { return timedCycles_; }
  const RemarkList& remarks() const { return remarks_; }
  AlongFrames along() const { return along_; }

 private:
  std::shared_ptr<const RecorderImage> image_;
  std::string fileName_;
  bool accepted_ = false;
  DecodedImage decoded_;
  std::uint32_t frameWriteIndex_ = 0;
  AlongFrames along_ = AlongFrames::Nothing;
  mutable std::once_flag cyclesFound_;
  mutable WorkingCycles cycles_;
  FrameTimeline timeline_;
  CycleList timedCycles_;
  RemarkList remarks_;
};

using SharedImageFacts = std::shared_ptr<const ImageFacts>;

// "Файл B.bin не принят (файл поврежден или изменен). ", which begins what a view
// of the last file read says when that file was not accepted; empty for an
// accepted one.
std::string NotAcceptedPrefix(const ImageFacts& facts);

}  // namespace em5
