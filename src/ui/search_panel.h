// The search panel "Поиск" below the frame viewer: the condition box, the
// result box with its count text, "◀", "▶" and "Найти". The result box lists
// the screen model's results through a model whose item texts are built only
// when shown, so a search of 131,072 results fills it at once.
#pragma once

#include <QGroupBox>

#include "screens/search_panel.h"

class QComboBox;
class QLabel;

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

 private:
  SearchPanel& panel_;
  QComboBox* condition_;
  QComboBox* results_;
  ResultListModel* resultList_;
  QLabel* count_;
};

}  // namespace em5::ui
