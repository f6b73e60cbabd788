// The summary tab "Основная": six group boxes of caption and value labels at
// their fixed places, and at the bottom the status bar with the path of the
// last confirmed file.
#pragma once

#include <QWidget>
#include <string_view>

#include "ui/control_map.h"

class QLabel;

namespace em5::ui {

class SummaryTab final : public QWidget {
  Q_OBJECT

 public:
  explicit SummaryTab(QWidget* parent);

  // The value label of that name, none for a name the tab does not hold.
  QLabel* valueLabel(std::string_view name) const;
  void setStatusPath(const QString& path);

 private:
  ControlMap<QLabel> valueLabels_;
  QLabel* statusPanel_;
};

}  // namespace em5::ui
