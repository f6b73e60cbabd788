#include "image_facts.h"

#include <algorithm>

#include "files/file_messages.h"
#include "image/pointers.h"

namespace em5 {

bool DecodedImage::failed(FailureCode code) const {
  return std::any_of(failures.begin(), failures.end(), [code](const Failure& failure) { return failure.code == code; });
}

ImageFacts::ImageFacts() : image_(std::make_shared<const RecorderImage>()) {}

ImageFacts::ImageFacts(std::shared_ptr<const RecorderImage> image, std::string fileName, bool accepted,
                       DecodedImage decoded, AlongFrames along)
    : image_(std::move(image)),
      fileName_(std::move(fileName)),
      accepted_(accepted),
      decoded_(std::move(decoded)),
      frameWriteIndex_(VoteFramePointer(*image_)),
      along_(along) {
  cycles_.Find(*image_);
  if (along_ == AlongFrames::Nothing) return;
  timeline_.Unroll(*image_, frameWriteIndex_);
  remarks_.Find(*image_, timeline_.frames());
  if (along_ == AlongFrames::RemarksAndCycles) timedCycles_.Find(*image_, timeline_.frames());
}

std::string NotAcceptedPrefix(const ImageFacts& facts) {
  if (facts.accepted()) return {};
  return "Файл " + facts.fileName() + " не принят" + std::string(messages::kNotAcceptedMark) + ". ";
}

}  // namespace em5
