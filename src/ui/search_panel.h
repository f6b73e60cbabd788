// The search panel "Поиск" below the frame viewer: the condition box, the
// result box with its count text, "◀", "▶" and "Найти". The result box lists
// the screen model's results through a model whose item texts are built only
// when shown, so a search of 131,072 results fills it at once. Narrower than
// its design width the group reflows as the screen model places it.
#pragma once

#include <QGroupBox>

#include "screens/search_panel.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace em5::ui {

class ResultListModel;

class SearchPanelBox final : public QGroupBox, public SearchPanelView {
  Q_OBJECT

 public:
  SearchPanelBox(SearchPanel& panel, QWidget* parent);
  ~SearchPanelBox() override;

  void showCondition() override;
  void showResults() override;
  void showChosenResult() override;

  // The group as wide as the tab of the given width allows.
  void reflow(int room);

 private:
  // "◀" and "▶" enabled where they lead to a result.
  void enableSteps();

  SearchPanel& panel_;
  QComboBox* condition_;
  QComboBox* results_;
  ResultListModel* resultList_;
  QLabel* count_;
  QPushButton* previous_;
  QPushButton* next_;
  QPushButton* find_;
};

}  // namespace em5::ui
