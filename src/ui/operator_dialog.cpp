/*
 * Builds the modal operator dialog from the row table in screens/operator_dialog. Each row gets a
 * caption and, beside it, either today's date in the regional short form or an entry field limited
 * to the row's length and to printable code page 1251 characters. Each value control is named
 * after its row, and currentTexts finds the controls again by that name to copy each text into the
 * row's field of OperatorTexts. "ОК" composes the record from those texts and accepts the dialog.
 */
#include "ui/operator_dialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

#include "image/cp1251.h"
#include "screens/operator_dialog.h"
#include "ui/geometry.h"
#include "ui/look.h"
#include "toolkit/qt_text.h"
#include "ui/regional.h"

namespace em5::ui {

namespace {

constexpr int kCaptionLeft = 8;
// Captions sit level with the text of their entry field.
constexpr int kCaptionDrop = 3;

// Refuses, as it is typed, a character that code page 1251 cannot store or
// that is a control character.
class OperatorTextValidator final : public QValidator {
 public:
  using QValidator::QValidator;
  // The check covers the whole text after the edit, not only the typed character, so a paste
  // holding one refused character is rejected as a whole. Intermediate is never returned.
  State validate(QString& input, int&) const override {
    return IsPrintableCp1251Text(input.toStdString()) ? Acceptable : Invalid;
  }
};

}  // namespace

TForm2::TForm2(QWidget* parent) : QDialog(parent) {
  using namespace operator_dialog;
  setObjectName(ToQString(kName));
  setWindowTitle(ToQString(kCaption));
  setModal(true);
  setFont(WindowFont());

  for (const Row& row : kRows) {
    auto* caption = new QLabel(ToQString(row.caption), this);
    caption->setFont(CaptionFont());
    caption->move(kCaptionLeft, row.top + kCaptionDrop);
    caption->adjustSize();

    QWidget* value = nullptr;
    // The date row gets a label rather than a field, so it cannot be edited. Its text is today's
    // date at the time the dialog is built.
    if (row.control == kDateLabel) {
      auto* date = new QLabel(ToQString(RegionalShortDateToday()), this);
      date->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      value = date;
    } else {
      auto* entry = new QLineEdit(ToQString(row.initialText), this);
      entry->setMaxLength(static_cast<int>(row.maxLength));
      entry->setValidator(new OperatorTextValidator(entry));
      value = entry;
    }
    // currentTexts looks each value control up by exactly this name, so the name must stay the
    // row's control name.
    value->setObjectName(ToQString(row.control));
    StyleAsValue(*value);
    value->setGeometry(kValueLeft, row.top, kValueWidth, kValueHeight);
  }

  auto* ok = new QPushButton(ToQString(kOkButton.text), this);
  ok->setObjectName(ToQString(kOkButton.name));
  ok->setGeometry(kOkButton.at.x, kOkButton.at.y, kOkButton.width, kOkButton.height);
  connect(ok, &QPushButton::clicked, this, &TForm2::Button1Click);

  SetFocusOrder(*this, kFocusOrder);

  // The design frame size includes the window decoration, so subtracting it leaves the client
  // size. Fixing that size keeps the dialog from being resized.
  setFixedSize(QSize(kFrameWidth, kFrameHeight) - kWindowDecoration);
  move(kScreenPosition.x, kScreenPosition.y);
}

OperatorTexts TForm2::currentTexts() const {
  OperatorTexts texts;
  for (const auto& row : operator_dialog::kRows) {
    const QString name = ToQString(row.control);
    // The date row is read back from its QLabel and every other row from its QLineEdit, matching
    // the types built in the constructor.
    const QString text = row.control == operator_dialog::kDateLabel ? findChild<QLabel*>(name)->text()
                                                                     : findChild<QLineEdit*>(name)->text();
    texts.*row.field = text.toStdString();
  }
  return texts;
}

void TForm2::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // Enter in a field only moves the focus, so it does not press the dialog's default button. Enter
  // on the button itself falls through to QDialog.
  if (enter && qobject_cast<QLineEdit*>(focusWidget())) {
    focusNextChild();
    return;
  }
  // Escape would close the dialog and lose what was typed; only "ОК" and the
  // window's close button end it.
  if (event->key() == Qt::Key_Escape) return;
  QDialog::keyPressEvent(event);
}

void TForm2::Button1Click() {
  // Until this runs, record_ keeps its zero-initialised value, which is what any other way of
  // closing leaves.
  record_ = ComposeOperatorRecord(currentTexts());
  accept();
}

}  // namespace em5::ui
