// The frame-range dialog "TForm4": the first and the last frame of the
// operational report. "OK" converts both fields, storing each number as soon
// as it is converted, and checks the range; a refused range is told in a
// message box and the dialog stays open.
#pragma once

#include <QDialog>
#include <functional>

#include "screens/range_dialog.h"

namespace em5::ui {

class UserDialogs;

class TForm4 final : public QDialog {
  Q_OBJECT

 public:
  // `range` is the program-wide frame range the fields are stored into;
  // `print` composes and previews the report of an accepted range.
  TForm4(UserDialogs& dialogs, range_dialog::FrameRange& range, std::function<void()> print,
         QWidget* parent = nullptr);

  // Both fields as the dialog shows them for a range.
  void showRange(range_dialog::FrameRange range);

  void Button1Click();
  void Button2Click();

 protected:
  // Enter and Escape have no meaning of their own here.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Converts one field into `index`; false, after its message, when the text is no number.
  bool convert(std::string_view field, std::uint32_t& index);

  UserDialogs& dialogs_;
  range_dialog::FrameRange& range_;
  std::function<void()> print_;
};

}  // namespace em5::ui
