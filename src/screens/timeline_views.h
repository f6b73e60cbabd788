// The tabs drawn along the frames in time order of the last file read
// ("График", "Циклы", "Замечания"): each is handed the image's facts at every
// file read and draws from those alone.
#pragma once

#include <algorithm>
#include <vector>

#include "screens/image_facts.h"

namespace em5 {

class TimelineView {
 public:
  virtual ~TimelineView() = default;
  virtual void showTimeline(const SharedImageFacts& facts) = 0;
};

class TimelineViews {
 public:
  void attach(TimelineView* view) { views_.push_back(view); }
  void detach(TimelineView* view) { std::erase(views_, view); }
  void showTimeline(const SharedImageFacts& facts) const {
    for (TimelineView* view : views_) view->showTimeline(facts);
  }

 private:
  std::vector<TimelineView*> views_;
};

}  // namespace em5
