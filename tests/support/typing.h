// Typing into a control as a user does, one key press per character, also
// for characters beyond Latin-1 that QTest::keyClicks cannot send.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QTest>

namespace em5::ui {

inline void TypeText(QWidget* control, const QString& text) {
  for (const QChar character : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
    QApplication::sendEvent(control, &press);
    QApplication::sendEvent(control, &release);
  }
}

// Selects what the control holds and types over it.
inline void TypeOver(QWidget* control, const QString& text) {
  QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(control, Qt::Key_Delete);
  TypeText(control, text);
}

}  // namespace em5::ui
