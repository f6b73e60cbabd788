// The tab "Циклы": the working cycles of the ring in time order in a table
// that fills the tab and sorts by any column (by the number behind each
// cell), and beside it the counts by load range over the ring's span next
// to the recorder's own. A double click on a cycle asks for its peak frame
// in the frame viewer, Enter for its first frame; a hint says so.
#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>

#include "screens/main_screen.h"

class QLabel;
class QSortFilterProxyModel;
class QTableView;
class QTableWidget;

namespace em5::ui {

class CycleModel;

class CycleTab final : public QWidget, public TimelineView {
  Q_OBJECT

 public:
  CycleTab(MainScreen& screen, std::function<void(std::uint32_t frame)> goToFrame, QWidget* parent);
  ~CycleTab() override;

  void showTimeline(const SharedImageFacts& facts) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Column widths that hold each heading whole, sort mark and all.
  void fitHeadings();
  // Whether the frame viewer shows the image whose cycles the table lists,
  // so that a cycle can be shown there.
  bool viewerShowsCycles() const;
  // The cycle of a row of the table as sorted.
  const WorkingCycle& cycleAt(const QModelIndex& index) const;

  MainScreen& screen_;
  std::function<void(std::uint32_t frame)> goToFrame_;
  CycleModel* model_;
  QSortFilterProxyModel* sorted_;
  QTableView* table_;
  QLabel* span_;
  QTableWidget* ranges_;
};

}  // namespace em5::ui
