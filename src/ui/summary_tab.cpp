/*
 * Builds the summary tab from the screens layer's tables of group boxes, captions and value
 * labels, then adds the resource group and the status bar. It keeps a pointer to every value label
 * by its id. The state objects call showLabel, showResource and showStatusPath after attach; each
 * of these only sets texts, and no widget is created or moved after construction.
 */
#include "ui/summary_tab.h"

#include <QGroupBox>
#include <QPainter>
#include <QStatusBar>
#include <QStyle>
#include <unordered_map>

#include "screens/main_window.h"
#include "ui/geometry.h"
#include "ui/look.h"
#include "toolkit/qt_text.h"

namespace em5::ui {

namespace {

// Laid out by the table, not measured: the window starts without shaping
// every caption's text before its first paint.
QLabel* PlaceCaption(QWidget* box, std::string_view caption, Point at, int room) {
  auto* label = new QLabel(ToQString(caption), box);
  label->setFont(CaptionFont());
  // One line of the caption font high, and as wide as the room the caller gives.
  label->setGeometry(at.x, at.y, room, label->fontMetrics().height());
  return label;
}

}  // namespace

ValueLabel::ValueLabel(const QString& text, int room, QWidget* parent) : QLabel(text, parent) {
  // The label paints its room, so nothing of an earlier, longer text stays.
  setAutoFillBackground(true);
  StyleAsValue(*this);
  // Fixed room, one line high: a longer text never widens the label or moves its neighbours.
  setFixedSize(room, fontMetrics().height());
  setValue(text);
}

void ValueLabel::setValue(const QString& text) {
  setText(text);
  // The tooltip appears only when the text is wider than the contents, and it is cleared when a
  // shorter text follows.
  const bool shortened = fontMetrics().horizontalAdvance(text) > contentsRect().width();
  setToolTip(shortened ? text : QString());
}

void ValueLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect room = contentsRect();
  // The text is elided at the right to the contents width, then drawn left-aligned and vertically
  // centred using the label's palette and enabled state.
  const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
  style()->drawItemText(&painter, room, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), shown,
                        foregroundRole());
}

SummaryTab::SummaryTab(SummaryTabState& state, ResourceGroupState& resource, QWidget* parent)
    : QWidget(parent), state_(state), resource_(resource) {
  std::unordered_map<std::string_view, QGroupBox*> boxes;
  for (const GroupBoxPlace& place : kSummaryGroupBoxes) {
    auto* box = new QGroupBox(ToQString(place.caption), this);
    box->setObjectName(ToQString(place.name));
    StyleGroupBox(*box);
    box->setGeometry(ToQRect(place.place));
    // Boxes are found by name for the captions and labels; at() throws std::out_of_range for a
    // group name not in the table.
    boxes.emplace(place.name, box);
  }
  for (const SummaryCaption& caption : kSummaryCaptions) {
    PlaceCaption(boxes.at(caption.groupBox), caption.caption, caption.at, CaptionRoom(caption.groupBox, caption.at));
  }
  for (const SummaryLabel& entry : kSummaryLabels) {
    if (!entry.caption.empty()) {
      PlaceCaption(boxes.at(entry.groupBox), entry.caption, entry.captionAt, CaptionRoom(entry.groupBox, entry.captionAt));
    }
  }
  for (const SummaryLabel& entry : kSummaryLabels) {
    auto* value = new ValueLabel(ToQString(state.text(entry.id)), ValueRoom(entry), boxes.at(entry.groupBox));
    value->setObjectName(ToQString(entry.name));
    value->move(ToQPoint(entry.valueAt));
    // Stored by id, so showLabel reaches a label by index without searching.
    values_[static_cast<std::size_t>(entry.id)] = value;
  }
  buildResourceGroup();

  auto* statusBar = new QStatusBar(this);
  statusBar->setObjectName(ToQString(main_window::kStatusBar));
  statusBar->setSizeGripEnabled(false);
  statusBar->setGeometry(ToQRect(main_window::kStatusBarPlace));
  statusPanel_ = new QLabel(statusBar);
  statusPanel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  statusPanel_->setMinimumWidth(main_window::kStatusPanelWidth);
  // The last panel reaches to the bar's end, so a long path shows whole.
  statusBar->addWidget(statusPanel_, 1);
  // Attached only after every widget exists, so no show call finds a missing label.
  state_.attach(this);
  resource_.attach(this);
}

SummaryTab::~SummaryTab() {
  state_.attach(nullptr);
  resource_.attach(nullptr);
}

void SummaryTab::buildResourceGroup() {
  auto* box = new QGroupBox(ToQString(resource_group::kCaption), this);
  box->setObjectName(ToQString(resource_group::kName));
  StyleGroupBox(*box);
  box->setGeometry(ToQRect(resource_group::kPlace));
  for (const ResourceLabel& entry : kResourceLabels) {
    // The caption ends where its value begins, and the note runs to the group's right edge.
    PlaceCaption(box, entry.caption, entry.captionAt, entry.valueAt.x - entry.captionAt.x);
    QLabel* note = PlaceCaption(box, resource_.note(entry.id), entry.noteAt, resource_group::kPlace.width - entry.noteAt.x);
    // The note takes the entry's name with a suffix; the value takes the name itself.
    note->setObjectName(ToQString(entry.name) + QStringLiteral("_Note"));
    resourceNotes_[static_cast<std::size_t>(entry.id)] = note;
    auto* value = new ValueLabel(ToQString(resource_.text(entry.id)), entry.valueWidth, box);
    value->setObjectName(ToQString(entry.name));
    value->move(ToQPoint(entry.valueAt));
    resourceValues_[static_cast<std::size_t>(entry.id)] = value;
  }
}

void SummaryTab::showLabel(SummaryLabelId label) {
  values_[static_cast<std::size_t>(label)]->setValue(ToQString(state_.text(label)));
}

// Refreshes every resource entry's value and note together.
void SummaryTab::showResource() {
  for (const ResourceLabel& entry : kResourceLabels) {
    const auto k = static_cast<std::size_t>(entry.id);
    resourceValues_[k]->setValue(ToQString(resource_.text(entry.id)));
    resourceNotes_[k]->setText(ToQString(resource_.note(entry.id)));
  }
}

void SummaryTab::showStatusPath() { statusPanel_->setText(ToQString(state_.statusPath())); }

}  // namespace em5::ui
