// The glossary of control names beside the screen model: every control the
// window, its dialogs and its other windows name has its line there, and
// every name there is one of theirs.
#include <QAction>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTabBar>
#include <QTest>
#include <qcustomplot.h>

#include "fleet/crane_history.h"
#include "samples/sample_image.h"
#include "support/window_fixture.h"
#include "ui/fleet_tab.h"
#include "ui/history_window.h"
#include "ui/operator_dialog.h"
#include "ui/paths.h"
#include "ui/range_dialog.h"

namespace em5::ui {

namespace {

// The names in the first column of the glossary's tables, several to a line
// where they are listed apart by commas.
QSet<QString> GlossaryNames() {
  QFile glossary(QStringLiteral(EM5_GLOSSARY_PATH));
  if (!glossary.open(QIODevice::ReadOnly)) qFatal("cannot read the glossary");
  QSet<QString> names;
  static const QRegularExpression name(QStringLiteral("`([^`]+)`"));
  for (const QString& line : QString::fromUtf8(glossary.readAll()).split('\n')) {
    if (!line.startsWith(QStringLiteral("| `"))) continue;
    const QString first = line.section('|', 1, 1);
    for (auto match = name.globalMatch(first); match.hasNext();) names << match.next().captured(1);
  }
  return names;
}

// The names a window gave its widgets, actions and plot items; not those
// the toolkit gives its own parts ("qt_…", "_q_…", a tab bar's scroll buttons).
void CollectNames(const QObject& root, QSet<QString>& names) {
  const auto named = [&names](const QObject& object) {
    const QString name = object.objectName();
    if (name.isEmpty() || name.startsWith(QStringLiteral("qt_")) || name.startsWith(QStringLiteral("_q_"))) return;
    if (qobject_cast<const QTabBar*>(object.parent())) return;
    names << name;
  };
  named(root);
  for (const QObject* child : root.findChildren<QObject*>()) {
    if (qobject_cast<const QWidget*>(child) || qobject_cast<const QAction*>(child) ||
        qobject_cast<const QCPAbstractItem*>(child)) {
      named(*child);
    }
  }
}

}  // namespace

class GlossaryTest : public QObject {
  Q_OBJECT

 private slots:
  void everyControlNameHasItsLineAndEveryLineItsControl() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString sample = folder.filePath("sample.bin");
    QVERIFY(samples::WriteSampleFile(samples::MakeSampleImage({}), samples::SampleForm::Archive, ToPath(sample))
                .written());

    Fixture fixture;
    TForm1& window = fixture.window();
    fixture.open(sample);
    fixture.dialogs().folderAnswers.push_back(folder.path());
    window.N10Click();
    auto* fleet = window.findChild<FleetTab*>();
    QVERIFY(fleet);
    QTRY_VERIFY(!window.findChild<QWidget*>("ProgressBar_Scan")->isVisible());

    QSet<QString> names;
    CollectNames(window, names);
    const TForm2 operatorDialog(&window);
    CollectNames(operatorDialog, names);
    range_dialog::FrameRange range;
    const TForm4 rangeDialog(fixture.dialogs(), range, [] {}, &window);
    CollectNames(rangeDialog, names);
    const CraneHistoryWindow history(window.screenModel().decimalSeparator(), &window);
    CollectNames(history, names);

    const QSet<QString> glossary = GlossaryNames();
    QStringList missing = (names - glossary).values();
    QStringList stale = (glossary - names).values();
    missing.sort();
    stale.sort();
    // Each on a line of its own: a failure's message is cut short.
    for (const QString& name : missing) qWarning("not in the glossary: %s", qPrintable(name));
    for (const QString& name : stale) qWarning("named by no control: %s", qPrintable(name));
    QVERIFY2(missing.isEmpty(), qPrintable("not in the glossary: " + missing.join(", ")));
    QVERIFY2(stale.isEmpty(), qPrintable("in the glossary, named by no control: " + stale.join(", ")));
  }
};

}  // namespace em5::ui

QTEST_MAIN(em5::ui::GlossaryTest)
#include "glossary_test.moc"
