// The tab "Замечания": a line per kind of remark with its why in the
// tooltip, and below it every episode of the ring, the worst first, in a
// table that fills the tab and sorts by any column (by the number behind each
// cell). A double click on an episode, or Enter, asks for its peak frame in
// the frame viewer.
#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>

#include "screens/main_screen.h"

class QLabel;
class QTableView;
class QTableWidget;

namespace em5::ui {

class RemarkModel;

class RemarksTab final : public QWidget, public TimelineView {
  Q_OBJECT

 public:
  RemarksTab(MainScreen& screen, std::function<void(std::uint32_t frame)> goToFrame, QWidget* parent);
  ~RemarksTab() override;

  void showTimeline(const SharedImageFacts& facts) override;

 private:
  MainScreen& screen_;
  QTableWidget* kinds_;
  QLabel* note_;
  RemarkModel* model_;
  QTableView* table_;
};

}  // namespace em5::ui
