// The tab "Парк": the fleet table of a folder, scanned through the index on
// a worker thread while the window goes on, one row per file or, switched,
// one per crane with its whole-life resource; a text filter over every
// column, each column sorting by the value behind its texts, the rows of
// files that are not accepted marked with the reason, a crane whose
// counters went back marked with how its resource was made. A double click,
// or Enter, opens the row's file (a crane's newest) in the window; "История крана"
// shows the readings of the row's crane.
#pragma once

#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "fleet/crane_history.h"
#include "fleet/fleet_entry.h"
#include "fleet/fleet_scan.h"
#include "fleet/fleet_tab.h"

class QAbstractItemDelegate;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class QThread;
class QTimer;

namespace em5::ui {

class CraneHistoryWindow;
class FleetModel;

class FleetTab final : public QWidget {
  Q_OBJECT

 public:
  // `openFile` opens a file as "Открыть..." does.
  FleetTab(std::string decimalSeparator, std::function<void(const QString& path)> openFile, QWidget* parent);
  ~FleetTab() override;

  // Scans the folder, after stopping a scan that still runs, and shows its
  // rows as they are read, then all of them when the scan ends.
  void scanFolder(const QString& folder);
  // Stops the scan soon; the rows read so far are kept and shown.
  void cancelScan();
  // The readings of the crane of the current row.
  void showCraneHistory();

 signals:
  // The rows of the last scan are shown.
  void scanShown();
  // Sent by the scan's worker thread; the tab takes them in its own thread.
  void scanProgressed(std::size_t done, std::size_t total);
  void scanEnded(unsigned scan, std::shared_ptr<fleet::FleetScan> result);

 private:
  void startScan();
  void showProgress(std::size_t done, std::size_t total);
  // The rows read since the last were shown, after those shown: a few times
  // a second while the scan goes on.
  void showReadRows();
  void showScan(unsigned scan, fleet::FleetScan& result);
  std::optional<fleet::CraneKey> currentCrane() const;
  void enableHistory();
  // One row per crane, or per file; the sorted column stays where it can.
  void showByCrane(bool byCrane);
  // The widths of the columns shown, a path's column keeping its end.
  void placeColumns();

  const std::string decimalSeparator_;
  std::function<void(const QString& path)> openFile_;
  FleetModel* model_;
  QSortFilterProxyModel* shown_;
  QTableView* table_;
  QCheckBox* byCrane_;
  QCheckBox* recursive_;
  QLineEdit* index_;
  QLabel* status_;
  QPushButton* history_;
  QAction* historyItem_;
  QAbstractItemDelegate* keepEnd_;
  QWidget* scanBar_;
  QProgressBar* progress_;
  CraneHistoryWindow* historyWindow_ = nullptr;

  QString folder_;
  bool scanning_ = false;
  // Counts the scans begun: the rows of an earlier one that was stopped are not shown.
  unsigned scan_ = 0;
  std::atomic<bool> cancel_{false};
  // Rows the worker has read and the tab not yet shown.
  std::mutex readRowsMutex_;
  std::vector<fleet::FleetEntry> readRows_;
  QTimer* rowTaker_;
  std::unique_ptr<QThread> worker_;
};

}  // namespace em5::ui
