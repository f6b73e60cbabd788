// The tab "Циклы": the working cycles of the ring in time order in a table
// that sorts by any column (by the number behind each cell), and beside it
// the counts by load range over the ring's span next to the recorder's own.
// A double click on a cycle asks for its first frame in the frame viewer.
#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>

#include "screens/main_screen.h"

class QLabel;
class QTableView;
class QTableWidget;

namespace em5::ui {

class CycleModel;

class CycleTab final : public QWidget, public TimelineView {
  Q_OBJECT

 public:
  CycleTab(MainScreen& screen, std::function<void(std::uint32_t frame)> goToFrame, QWidget* parent);
  ~CycleTab() override;

  void showTimeline() override;

 private:
  MainScreen& screen_;
  CycleModel* model_;
  QTableView* table_;
  QLabel* span_;
  QTableWidget* ranges_;
};

}  // namespace em5::ui
