// A crane's history in a window of its own beside the main one: its readings
// in date order with what each counter grew by, every cell whole, a counter
// that went back in red with the reason in its tooltip, and the resource
// used over time as a small QCustomPlot.
#pragma once

#include <QDialog>

#include <string>

#include "fleet/crane_history.h"

class QCustomPlot;
class QLabel;
class QTableWidget;

namespace em5::ui {

class CraneHistoryWindow final : public QDialog {
  Q_OBJECT

 public:
  CraneHistoryWindow(const std::string& decimalSeparator, QWidget* parent);

  // Shows the history, the window raised.
  void showHistory(const fleet::CraneHistory& history);

 private:
  void plotResource(const fleet::CraneHistory& history);
  // The design size, shrunk and moved into the screen the window opens on.
  void placeOnScreen();

  const std::string& decimalSeparator_;
  QLabel* wholeLife_;
  QTableWidget* table_;
  QLabel* wentBack_;
  QCustomPlot* plot_;
};

}  // namespace em5::ui
