// An image built in memory handed to the screens as an opening hands them a
// file's: as the last file read and, when accepted, the one the tabs show.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "screens/session.h"

namespace em5::test {

inline SharedImageFacts FactsOf(RecorderImage&& image, bool accepted = true,
                                AlongFrames along = AlongFrames::RemarksTimelineAndCycles, std::string fileName = "test.bin") {
  return std::make_shared<const ImageFacts>(std::make_shared<const RecorderImage>(std::move(image)),
                                            std::move(fileName), accepted, DecodedImage{}, along);
}

inline const ImageFacts& Take(Session& session, RecorderImage&& image, bool accepted = true,
                              AlongFrames along = AlongFrames::RemarksTimelineAndCycles) {
  session.lastRead = FactsOf(std::move(image), accepted, along);
  if (accepted) session.shown = session.lastRead;
  return *session.lastRead;
}

}  // namespace em5::test
