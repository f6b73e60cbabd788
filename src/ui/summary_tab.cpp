#include "ui/summary_tab.h"

#include <QGroupBox>
#include <QLabel>
#include <QStatusBar>

#include "screens/main_window.h"
#include "screens/summary_tab.h"
#include "ui/look.h"
#include "ui/qt_text.h"

namespace em5::ui {

namespace {

QLabel* PlaceCaption(QWidget* box, std::string_view caption, Point at) {
  auto* label = new QLabel(ToQString(caption), box);
  label->setFont(CaptionFont());
  label->move(at.x, at.y);
  label->adjustSize();
  return label;
}

}  // namespace

SummaryTab::SummaryTab(QWidget* parent) : QWidget(parent) {
  std::unordered_map<std::string_view, QGroupBox*> boxes;
  for (const GroupBoxPlace& place : kSummaryGroupBoxes) {
    auto* box = new QGroupBox(ToQString(place.caption), this);
    box->setObjectName(ToQString(place.name));
    StyleGroupBox(*box);
    box->setGeometry(place.position.x, place.position.y, place.width, place.height);
    boxes.emplace(place.name, box);
  }
  for (const SummaryCaption& caption : kSummaryCaptions) PlaceCaption(boxes.at(caption.groupBox), caption.caption, caption.at);
  for (const SummaryLabel& entry : kSummaryLabels) {
    if (!entry.caption.empty()) PlaceCaption(boxes.at(entry.groupBox), entry.caption, entry.captionAt);
  }
  // Values stand above every caption and paint their background, so a value
  // longer than its room stays readable over the caption beside it.
  for (const SummaryLabel& entry : kSummaryLabels) {
    auto* value = new QLabel(ToQString(entry.initialText), boxes.at(entry.groupBox));
    value->setAutoFillBackground(true);
    value->setObjectName(ToQString(entry.name));
    StyleAsValue(*value);
    value->move(entry.valueAt.x, entry.valueAt.y);
    value->adjustSize();
    valueLabels_.add(entry.name, value);
  }

  auto* statusBar = new QStatusBar(this);
  statusBar->setObjectName(ToQString(main_window::kStatusBar));
  statusBar->setSizeGripEnabled(false);
  statusBar->setGeometry(main_window::kStatusBarAt.x, main_window::kStatusBarAt.y, main_window::kStatusBarWidth,
                         main_window::kStatusBarHeight);
  statusPanel_ = new QLabel(statusBar);
  statusPanel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  statusPanel_->setMinimumWidth(main_window::kStatusPanelWidth);
  // The last panel reaches to the bar's end, so a long path shows whole.
  statusBar->addWidget(statusPanel_, 1);
}

QLabel* SummaryTab::valueLabel(std::string_view name) const { return valueLabels_.find(name); }

void SummaryTab::setStatusPath(const QString& path) { statusPanel_->setText(path); }

}  // namespace em5::ui
