/*
 * Holds the facts of one image: the constructor votes the frame write pointer from the image, then
 * follows the frames as `along` asks, while the index-order working cycles are found only when
 * first asked for, once. NotAcceptedPrefix gives the lead-in of a view of a rejected file.
 */
#include "image_facts.h"

#include <algorithm>

#include "files/file_messages.h"
#include "image/pointers.h"

namespace em5 {

bool DecodedImage::failed(FailureCode code) const {
  return std::any_of(failures.begin(), failures.end(), [code](const Failure& failure) { return failure.code == code; });
}

// A default image is made so that image() has an object to return before any file.
ImageFacts::ImageFacts() : image_(std::make_shared<const RecorderImage>()) {}

ImageFacts::ImageFacts(std::shared_ptr<const RecorderImage> image, std::string fileName, bool accepted,
                       DecodedImage decoded, AlongFrames along)
    : image_(std::move(image)),
      fileName_(std::move(fileName)),
      accepted_(accepted),
      decoded_(std::move(decoded)),
      frameWriteIndex_(VoteFramePointer(*image_)),
      along_(along) {
  // frameWriteIndex_ may read *image_ because image_ is declared, and so initialised, before it.
  switch (along_) {
    case AlongFrames::Nothing:
      return;
    case AlongFrames::Remarks:
      remarks_.FindAlongRing(*image_, frameWriteIndex_);
      return;
    case AlongFrames::RemarksAndTimeline:
    case AlongFrames::RemarksTimelineAndCycles:
      // The timeline is unrolled first because the remarks and timed cycles are found over its
      // frames.
      timeline_.Unroll(*image_, frameWriteIndex_);
      remarks_.Find(*image_, timeline_.frames());
      if (along_ == AlongFrames::RemarksTimelineAndCycles) timedCycles_.Find(*image_, timeline_.frames());
      return;
  }
}

const WorkingCycles& ImageFacts::cycles() const {
  // call_once lets concurrent const callers share one search, made at most once per facts object.
  std::call_once(cyclesFound_, [this] { cycles_.Find(*image_); });
  return cycles_;
}

std::string NotAcceptedPrefix(const ImageFacts& facts) {
  if (facts.accepted()) return {};
  return "Файл " + facts.fileName() + " не принят" + std::string(messages::kNotAcceptedMark) + ". ";
}

}  // namespace em5
