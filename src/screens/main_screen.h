// What every control of the main window shows, free of any toolkit: the
// summary and load spectrum tabs, both viewers and the search panel, beside
// the session they are drawn from. The window mirrors it into its widgets
// through one narrow view per tab; em5-cli and the printed documents read it.
#pragma once

#include <string>
#include <string_view>

#include "screens/cycle_table.h"
#include "screens/frame_viewer.h"
#include "screens/load_ranges_tab.h"
#include "screens/overload_viewer.h"
#include "screens/resource_group.h"
#include "screens/search_panel.h"
#include "screens/session.h"
#include "screens/summary_tab.h"
#include "screens/timeline_views.h"

namespace em5 {

class MainScreen {
  const std::string decimalSeparator_;

 public:
  // Number texts use the decimal separator of the user's regional settings.
  explicit MainScreen(std::string_view decimalSeparator);
  MainScreen(const MainScreen&) = delete;
  MainScreen& operator=(const MainScreen&) = delete;

  const std::string& decimalSeparator() const { return decimalSeparator_; }

  // Redraws the overload viewer, then the frame viewer.
  void refreshViewers();

  Session session;
  SummaryTabState summary;
  ResourceGroupState resource;
  LoadSpectrumTabState loadSpectrum;
  FrameViewer frames;
  OverloadViewer overloads;
  SearchPanel search;
  // The tabs drawn from the session's frames in time order.
  TimelineViews timelineViews;
};

}  // namespace em5
