// The tabs drawn from the session's frames in time order and its working
// cycles ("График", "Циклы"): told when a newly accepted image has them.
#pragma once

#include <algorithm>
#include <vector>

namespace em5 {

class TimelineView {
 public:
  virtual ~TimelineView() = default;
  virtual void showTimeline() = 0;
};

class TimelineViews {
 public:
  void attach(TimelineView* view) { views_.push_back(view); }
  void detach(TimelineView* view) { std::erase(views_, view); }
  bool any() const { return !views_.empty(); }
  void showTimeline() const {
    for (TimelineView* view : views_) view->showTimeline();
  }

 private:
  std::vector<TimelineView*> views_;
};

}  // namespace em5
