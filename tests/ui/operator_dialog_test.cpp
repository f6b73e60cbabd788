// The operator dialog TForm2 as the user meets it: initial texts, focus
// order, the entry fields' maximum lengths and what "ОК" stores of each text.
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include "screens/operator_dialog.h"
#include "support/typing.h"
#include "ui/operator_dialog.h"
#include "toolkit/qt_text.h"

namespace em5::ui {

namespace {

// Returns the entry of operator_dialog::kRows whose control name matches; with no match qFatal
// ends the run, so a control named in the data table that the dialog table lacks fails loudly
// instead of reading some other row.
const operator_dialog::Row& RowOf(std::string_view control) {
  for (const auto& row : operator_dialog::kRows) {
    if (row.control == control) return row;
  }
  qFatal("no row %s", control.data());
}

// The texts of a record as the summary tab reads them back.
OperatorTexts StoredTexts(const OperatorRecord& record) {
  // A fresh RecorderImage gets the record's bytes copied into the region at
  // layout::kOperatorRecordOffset, sized by record.size(), and is then decoded by
  // ReadOperatorRecord, so the test sees the texts only after a full write-and-read round trip.
  RecorderImage image;
  std::copy(record.begin(), record.end(), image.region(layout::kOperatorRecordOffset, record.size()).begin());
  return ReadOperatorRecord(image);
}

}  // namespace

class OperatorDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void opensWithInitialTexts() {
    TForm2 dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Информация об операторе"));
    QVERIFY(dialog.isModal());
    // The expected date is built with the same locale call and short format, so the check holds in
    // any locale but depends on the day the test runs.
    QCOMPARE(dialog.findChild<QLabel*>("Label1")->text(),
             QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
    // An empty string here means the field opens blank; the "000000" fields open with six zeros.
    const QList<QPair<QString, QString>> initial = {{"Edit_Name", "ФИО"}, {"Edit_Org", ""},     {"Edit_NUd", "000000"},
                                                    {"Edit1", ""},        {"Edit2", "000000"}, {"Edit3", ""}};
    for (const auto& [name, text] : initial) QCOMPARE(dialog.findChild<QLineEdit*>(name)->text(), text);
    QCOMPARE(dialog.findChild<QPushButton*>("Button1")->text(), QStringLiteral("ОК"));
  }

  void focusFollowsTheDialogsOrder() {
    TForm2 dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // The list starts at Edit_Org, the field that holds the focus once the dialog is active, and
    // ends at Edit_Org again, so the seventh Tab, from Edit3, must wrap around to the start.
    const QStringList order = {"Edit_Org", "Edit_NUd", "Edit_Name", "Button1", "Edit1", "Edit2", "Edit3", "Edit_Org"};
    for (const QString& expected : order) {
      // Each pass checks the focus before pressing Tab, so eight entries check where seven presses
      // land.
      QCOMPARE(QApplication::focusWidget()->objectName(), expected);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
  }

  // A row holds the control, the text typed over it, what the field keeps and what the stored
  // record gives back. In "name field takes 15", sixteen letters are typed and fifteen are both
  // kept and stored, so the entry field's own limit drops the sixteenth. In the code-page row the
  // check mark is refused while the euro sign is kept. In the registration row thirty digits go in
  // and only the first fifteen, "123456789012345", remain.
  void okStoresEachTextByItsRule_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");    // what the entry field holds
    QTest::addColumn<QString>("stored");  // what the record holds
    const QString letter = QStringLiteral("Ж");
    QTest::newRow("name of 15 is stored whole") << "Edit_Name" << letter.repeated(15) << letter.repeated(15) << letter.repeated(15);
    QTest::newRow("name field takes 15") << "Edit_Name" << letter.repeated(16) << letter.repeated(15)
                                         << letter.repeated(15);
    QTest::newRow("certificate field takes 15") << "Edit_NUd" << QString("7").repeated(25)
                                                << QString("7").repeated(15) << QString("7").repeated(15);
    QTest::newRow("a character outside code page 1251 is refused")
        << "Edit_Org" << QStringLiteral("Ж✓Ж€") << QStringLiteral("ЖЖ€") << QStringLiteral("ЖЖ€");
    QTest::newRow("organisation of 40 is stored whole") << "Edit_Org" << letter.repeated(41) << letter.repeated(40)
                                                        << letter.repeated(40);
    QTest::newRow("owner of 20 is stored whole") << "Edit1" << letter.repeated(21) << letter.repeated(20) << letter.repeated(20);
    QTest::newRow("registration number field takes 15") << "Edit2" << QString("1234567890").repeated(3)
                                                        << "123456789012345" << "123456789012345";
    QTest::newRow("commissioning organisation of 40") << "Edit3" << letter.repeated(40) << letter.repeated(40) << letter.repeated(40);
  }

  void okStoresEachTextByItsRule() {
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QString, stored);
    TForm2 dialog;
    auto* field = dialog.findChild<QLineEdit*>(control);
    TypeOver(field, typed);
    // Comparing the field text before OK separates what the entry field refuses or cuts from what
    // storing the record does.
    QCOMPARE(field->text(), kept);

    QTest::mouseClick(dialog.findChild<QPushButton*>("Button1"), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const OperatorTexts texts = StoredTexts(dialog.record());
    // RowOf gives the row's pointer to the OperatorTexts member this control fills, and .* applies
    // it, so one test body checks all six controls.
    QCOMPARE(ToQString(texts.*RowOf(control.toStdString()).field), stored);
    // The untouched fields keep their initial texts, the date today's.
    QCOMPARE(ToQString(texts.readingDate), QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
    // Edit2 is the control that fills registrationNumber, so only there is the initial "000000"
    // not expected.
    if (control != "Edit2") QCOMPARE(ToQString(texts.registrationNumber), QStringLiteral("000000"));
  }

  void enterMovesToTheNextFieldAndEscapeKeepsTheDialog() {
    TForm2 dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* organisation = dialog.findChild<QLineEdit*>("Edit_Org");
    TypeOver(organisation, QStringLiteral("Кран-Сервис"));
    QTest::keyClick(organisation, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Edit_NUd"));
    QVERIFY(dialog.isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    QCOMPARE(organisation->text(), QStringLiteral("Кран-Сервис"));
  }

  void pastedControlCharactersAreRefused() {
    TForm2 dialog;
    auto* name = dialog.findChild<QLineEdit*>("Edit_Name");
    name->clear();
    // Each pasted text holds a control character: a newline, an escape character and a C1
    // character. The field staying empty after each shows the whole paste is refused, not merely
    // stripped of that character.
    for (const QString& pasted : {QStringLiteral("Ж\nЖ"), QStringLiteral("Ж\x1b[2JЖ"), QStringLiteral("Ж\u009bЖ")}) {
      name->insert(pasted);
      QCOMPARE(name->text(), QString());
    }
    // A plain paste afterwards is taken whole, so the refusals above have not left the field
    // locked.
    name->insert(QStringLiteral("Жук"));
    QCOMPARE(name->text(), QStringLiteral("Жук"));
  }

  void closingWithoutOkLeavesZeroBytes() {
    TForm2 dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Typing a name without pressing OK must leave the record untouched.
    TypeOver(dialog.findChild<QLineEdit*>("Edit_Name"), QStringLiteral("Петров"));
    dialog.close();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // The record must equal a value-initialised OperatorRecord, so closing writes nothing of what
    // was typed.
    QCOMPARE(dialog.record(), OperatorRecord{});
  }
};

}  // namespace em5::ui

QTEST_MAIN(em5::ui::OperatorDialogTest)
#include "operator_dialog_test.moc"
