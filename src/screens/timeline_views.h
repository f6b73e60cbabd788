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
  // The frames in time order are found at every opening from now on, also
  // before any tab that draws them has been made.
  void findAlways() { findAlways_ = true; }
  // Whether an opening finds them.
  bool wanted() const { return findAlways_ || !views_.empty(); }
  void showTimeline() const {
    for (TimelineView* view : views_) view->showTimeline();
  }

 private:
  std::vector<TimelineView*> views_;
  bool findAlways_ = false;
};

}  // namespace em5
