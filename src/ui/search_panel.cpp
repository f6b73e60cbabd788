/*
 * Builds the Qt face of the search panel. The group box places its widgets from the screens
 * layer's control table and forwards every user action to SearchPanel. It redraws when the panel
 * calls its show methods after attach. The result box reads the panel's results through
 * ResultListModel, which keeps no copy and asks the panel for each row's text.
 */
#include "ui/search_panel.h"

#include <QAbstractListModel>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

#include "screens/frame_viewer.h"
#include "ui/geometry.h"
#include "ui/look.h"
#include "toolkit/qt_text.h"

namespace em5::ui {

namespace {

template <class Widget>
Widget* Place(Widget* widget, const search_panel::Control& control) {
  widget->setObjectName(ToQString(control.name));
  widget->setGeometry(ToQRect(control.place));
  return widget;
}

QLabel* PlaceTitle(const search_panel::Control& control, QWidget* parent) {
  auto* title = Place(new QLabel(ToQString(control.text), parent), control);
  title->setFont(CaptionFont());
  return title;
}

// An editable drop-down list that never adds a typed text to its items.
QComboBox* PlaceListBox(const search_panel::Control& control, QWidget* parent) {
  auto* box = Place(new QComboBox(parent), control);
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  StyleAsValue(*box);
  return box;
}

}  // namespace

// The results of the last search, each item's text built when it is shown.
class ResultListModel final : public QAbstractListModel {
 public:
  ResultListModel(const SearchPanel& panel, QObject* parent) : QAbstractListModel(parent), panel_(panel) {}

  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(panel_.results().size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    // The edit role is answered too, because an editable combo box takes its line text from that
    // role when an item is chosen.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    return ToQString(panel_.resultText(static_cast<std::size_t>(index.row())));
  }
  // An empty reset: the panel already holds the new results, so the view only has to read its row
  // count and texts again.
  void replaced() {
    beginResetModel();
    endResetModel();
  }

 private:
  const SearchPanel& panel_;
};

SearchPanelBox::SearchPanelBox(SearchPanel& panel, QWidget* parent)
    : QGroupBox(ToQString(search_panel::kGroupCaption), parent), panel_(panel) {
  using namespace search_panel;
  StyleGroupBox(*this);
  setGeometry(ToQRect(kGroupPlace));

  PlaceTitle(kConditionTitle, this);
  condition_ = PlaceListBox(kConditionBox, this);
  for (const EventKindRow& kind : kEventKindRows) {
    condition_->addItem(ToQString(kind.text));
    // Each condition item carries its hint as the tooltip of its drop-down row.
    condition_->setItemData(condition_->count() - 1, ToQString(kind.hint), Qt::ToolTipRole);
  }

  PlaceTitle(kResultTitle, this);
  count_ = PlaceTitle(kCountText, this);
  count_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  results_ = PlaceListBox(kResultBox, this);
  resultList_ = new ResultListModel(panel, results_);
  results_->setModel(resultList_);
  // Every item one line high: the list never measures 131,072 texts.
  if (auto* list = qobject_cast<QListView*>(results_->view())) list->setUniformItemSizes(true);

  previous_ = Place(new QPushButton(ToQString(kPreviousButton.text), this), kPreviousButton);
  previous_->setToolTip(ToQString(kPreviousHint));
  next_ = Place(new QPushButton(ToQString(kNextButton.text), this), kNextButton);
  next_->setToolTip(ToQString(kNextHint));
  find_ = Place(new QPushButton(ToQString(kFindButton.text), this), kFindButton);

  // Choosing from the list and typing are handled apart: activated gives the item number, and
  // textEdited fires only for the user's typing, never for setEditText.
  connect(condition_, &QComboBox::activated, this, [this](int item) { panel_.chooseCondition(static_cast<std::size_t>(item)); });
  connect(condition_->lineEdit(), &QLineEdit::textEdited, this,
          [this](const QString& text) { panel_.typeCondition(text.toStdString()); });
  // Enter in the condition box runs the same search as Найти.
  connect(condition_->lineEdit(), &QLineEdit::returnPressed, this, [this] { panel_.Button1Click(); });
  connect(results_, &QComboBox::activated, this, [this](int item) { panel_.ComboBox2Change(static_cast<std::size_t>(item)); });
  connect(results_->lineEdit(), &QLineEdit::textEdited, this, [this] {
    panel_.typeResult();
    // The step buttons are read again right after typing, through the same enableSteps used for a
    // chosen result.
    enableSteps();
  });
  connect(previous_, &QPushButton::clicked, this, [this] { panel_.stepResult(-1); });
  connect(next_, &QPushButton::clicked, this, [this] { panel_.stepResult(+1); });
  connect(find_, &QPushButton::clicked, this, [this] { panel_.Button1Click(); });

  showCondition();
  showResults();
  panel_.attach(this);
}

SearchPanelBox::~SearchPanelBox() { panel_.attach(nullptr); }

void SearchPanelBox::showCondition() {
  const auto chosen = panel_.chosenCondition();
  // -1 clears the selection when no condition is chosen. The edit text is set afterwards because
  // setCurrentIndex on an editable box replaces the line text with the item's text.
  condition_->setCurrentIndex(chosen ? static_cast<int>(*chosen) : -1);
  condition_->setEditText(ToQString(panel_.conditionText()));
}

void SearchPanelBox::showResults() {
  // The model is reset before the index is chosen, so the index refers to the new rows.
  resultList_->replaced();
  showChosenResult();
  count_->setText(ToQString(panel_.countText()));
}

void SearchPanelBox::showChosenResult() {
  const auto chosen = panel_.chosenResult();
  results_->setCurrentIndex(chosen ? static_cast<int>(*chosen) : -1);
  enableSteps();
}

void SearchPanelBox::enableSteps() {
  previous_->setEnabled(panel_.canStep(-1));
  next_->setEnabled(panel_.canStep(+1));
}

void SearchPanelBox::reflow(int room) {
  // Only the group, the count text, the result box and the three buttons move; the titles and the
  // condition box keep their design places.
  const search_panel::ReflowedPlaces places = search_panel::ReflowedPlacesFor(room);
  setGeometry(ToQRect(places.group));
  count_->setGeometry(ToQRect(places.countText));
  results_->setGeometry(ToQRect(places.resultBox));
  previous_->setGeometry(ToQRect(places.previousButton));
  next_->setGeometry(ToQRect(places.nextButton));
  find_->setGeometry(ToQRect(places.findButton));
}

}  // namespace em5::ui
