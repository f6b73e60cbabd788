// The summary tab "Основная": six group boxes of caption and value labels at
// their fixed places, the group "Ресурс" below them, and at the bottom the status bar with the path of the
// last confirmed file. It mirrors the summary's state as it changes.
#pragma once

#include <QLabel>
#include <array>

#include "screens/resource_group.h"
#include "screens/summary_tab.h"

namespace em5::ui {

// A value label of fixed room: a text wider than the room is drawn shortened
// with "…" and shows whole in its tooltip; text() is always the whole text.
class ValueLabel final : public QLabel {
  Q_OBJECT

 public:
  ValueLabel(const QString& text, int room, QWidget* parent);
  void setValue(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class SummaryTab final : public QWidget, public SummaryTabView, public ResourceGroupView {
  Q_OBJECT

 public:
  SummaryTab(SummaryTabState& state, ResourceGroupState& resource, QWidget* parent);
  ~SummaryTab() override;

  void showLabel(SummaryLabelId label) override;
  void showStatusPath() override;
  void showResource() override;

 private:
  void buildResourceGroup();

  SummaryTabState& state_;
  ResourceGroupState& resource_;
  std::array<ValueLabel*, kSummaryLabelCount> values_{};
  std::array<ValueLabel*, kResourceLabelCount> resourceValues_{};
  std::array<QLabel*, kResourceLabelCount> resourceNotes_{};
  QLabel* statusPanel_;
};

}  // namespace em5::ui
