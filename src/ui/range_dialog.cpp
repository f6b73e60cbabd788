/*
 * Builds the frame-range dialog from the screens layer's control table and wires its two buttons.
 * Every widget is made by MakeControl and found again later by its object name, so the names in
 * that table are the only link between the table and the handlers. OK converts each field through
 * the core's ConvertField and lets RangeRefusal judge the stored range. Only then does it run the
 * print callback and accept.
 */
#include "ui/range_dialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/geometry.h"
#include "ui/look.h"
#include "toolkit/qt_text.h"
#include "ui/user_dialogs.h"

namespace em5::ui {

namespace {

// Creates one label, line edit or button as a child of the parent, which owns it. Labels take only
// a position and size themselves to their text; the others take the whole rectangle.
QWidget* MakeControl(const range_dialog::Control& control, QWidget* parent) {
  QWidget* widget = nullptr;
  switch (control.kind) {
    case range_dialog::ControlKind::Label: {
      auto* label = new QLabel(ToQString(control.text), parent);
      label->setFont(CaptionFont());
      label->move(ToQPoint({control.place.x, control.place.y}));
      label->adjustSize();
      widget = label;
      break;
    }
    case range_dialog::ControlKind::Field:
      widget = new QLineEdit(ToQString(control.text), parent);
      widget->setFont(CaptionFont());
      widget->setGeometry(ToQRect(control.place));
      break;
    case range_dialog::ControlKind::Button: {
      auto* button = new QPushButton(ToQString(control.text), parent);
      // Not auto-default, so a focused button does not become the dialog's default for Enter.
      button->setAutoDefault(false);
      button->setGeometry(ToQRect(control.place));
      widget = button;
      break;
    }
  }
  widget->setObjectName(ToQString(control.name));
  return widget;
}

}  // namespace

TForm4::TForm4(UserDialogs& dialogs, range_dialog::FrameRange& range, std::function<void()> print, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), range_(range), print_(std::move(print)) {
  using namespace range_dialog;
  setObjectName(ToQString(kName));
  setWindowTitle(ToQString(kCaption));
  setModal(true);
  setFont(WindowFont());
  for (const Control& control : kControls) MakeControl(control, this);
  // The buttons are looked up by the names MakeControl gave them, so the controls must be created
  // first.
  connect(findChild<QPushButton*>(ToQString(kOkButton.name)), &QPushButton::clicked, this, &TForm4::Button1Click);
  connect(findChild<QPushButton*>(ToQString(kCancelButton.name)), &QPushButton::clicked, this, &TForm4::Button2Click);
  SetFocusOrder(*this, kFocusOrder);
  resize(ToQSize(kWindowSize) - kWindowDecoration);
}

void TForm4::showRange(range_dialog::FrameRange range) {
  findChild<QLineEdit*>(ToQString(range_dialog::kFirstField.name))->setText(QString::number(range.first));
  findChild<QLineEdit*>(ToQString(range_dialog::kLastField.name))->setText(QString::number(range.last));
}

bool TForm4::convert(std::string_view field, std::uint32_t& index) {
  const QString text = findChild<QLineEdit*>(ToQString(field))->text();
  const auto value = range_dialog::ConvertField(text.toStdString());
  if (!value) {
    dialogs_.showMessage(this, ToQString(range_dialog::NotAnIntegerMessage(text.toStdString())));
    return false;
  }
  index = static_cast<std::uint32_t>(*value);
  return true;
}

void TForm4::Button1Click() {
  // The second field is read only if the first converts, so a failed second field leaves the first
  // already stored in the shared range.
  if (!convert(range_dialog::kFirstField.name, range_.first) || !convert(range_dialog::kLastField.name, range_.last)) {
    return;
  }
  if (const auto refusal = range_dialog::RangeRefusal(range_)) {
    dialogs_.showMessage(this, ToQString(*refusal));
    return;
  }
  // The dialog goes once the preview of the report has been closed.
  print_();
  accept();
}

void TForm4::Button2Click() { reject(); }

void TForm4::keyPressEvent(QKeyEvent* event) {
  // QDialog would reject on Escape and press the default button on Return or Enter. Swallowing
  // these keys keeps the dialog open until a button is clicked.
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
  QDialog::keyPressEvent(event);
}

}  // namespace em5::ui
