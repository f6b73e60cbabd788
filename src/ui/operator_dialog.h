// The operator dialog "TForm2", shown for every raw dump: who read the
// recorder and for which crane. "ОК" composes the operator record from the
// texts; closing the dialog any other way leaves 220 zero bytes.
#pragma once

#include <QDialog>

#include "files/operator_record.h"

namespace em5::ui {

class TForm2 final : public QDialog {
  Q_OBJECT

 public:
  explicit TForm2(QWidget* parent = nullptr);

  // The handler of "ОК": composes the record from the current texts and closes.
  void Button1Click();
  const OperatorRecord& record() const { return record_; }

 protected:
  // Enter in an entry field moves to the next control; Escape does nothing.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  OperatorTexts currentTexts() const;

  OperatorRecord record_{};
};

}  // namespace em5::ui
