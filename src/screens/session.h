// The program-wide state every screen works on: the image of the last file
// read and the image the tabs show, each with everything derived from it.
#pragma once

#include <memory>

#include "screens/image_facts.h"

namespace em5 {

struct Session {
  // The last file read, accepted or not; the event search, the operational
  // report and the tabs drawn along the frames in time order work on it.
  SharedImageFacts lastRead = std::make_shared<const ImageFacts>();
  // The last accepted image, whose texts the summary and load spectrum tabs,
  // both viewers and the information card show: after a file that was not
  // accepted they keep those of the image before it.
  SharedImageFacts shown = lastRead;

  // Whether the image sum of the last file read held; the viewers draw only
  // while it is true.
  bool validImage() const { return lastRead->accepted(); }
};

}  // namespace em5
