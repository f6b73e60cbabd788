// em5 started as a user starts it from a terminal: --help and --version
// answer without a display, in Russian, with the version em5-cli gives too;
// a usage error ends it with one line on stderr. Opening the file named at
// start is checked on the window in main_window_test.
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include "toolkit/version.h"

namespace em5 {

namespace {

struct Run {
  int exitCode = -1;
  QString out;
  QString err;
};

// `program` with `arguments`, the display variables removed and the given
// ones added.
Run Start(const QString& program, const QStringList& arguments, const QStringList& setting = {}) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
  for (const QString& variable : setting) environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  if (!process.waitForFinished(60'000)) return {};
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace

class CommandLineTest : public QObject {
  Q_OBJECT

 private slots:
  void versionIsTheProjectsForBothPrograms() {
    const Run window = Start(EM5_PATH, {"--version"});
    QCOMPARE(window.exitCode, 0);
    QCOMPARE(window.out, QString("em5 ") + kVersion + "\n");
    QCOMPARE(window.err, QString());
    const Run cli = Start(EM5_CLI_PATH, {"--version"});
    QCOMPARE(cli.out, QString("em5-cli ") + kVersion + "\n");
  }

  void helpIsRussianAndNeedsNoDisplay() {
    const Run run = Start(EM5_PATH, {"--help"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    const QStringList lines = run.out.split('\n');
    QCOMPARE(lines.constFirst(), QString::fromUtf8("Использование: em5 [параметры] [ФАЙЛ]"));
    for (const char* heading : {"Параметры:", "Аргументы:"}) QVERIFY2(lines.contains(QString::fromUtf8(heading)), heading);
    QVERIFY(run.out.contains("--version"));
  }

  void usageErrorEndsWithOneLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("line");
    QTest::newRow("two files") << QStringList{"a.bin", "b.bin"}
                               << QString::fromUtf8("em5: Можно открыть только один файл. Справка: em5 --help\n");
    QTest::newRow("unknown option") << QStringList{"--open", "a.bin"}
                                    << QString::fromUtf8("em5: Неизвестный параметр «open». Справка: em5 --help\n");
    QTest::newRow("unknown option beside the toolkit's")
        << QStringList{"-style", "fusion", "--bogus"}
        << QString::fromUtf8("em5: Неизвестный параметр «bogus». Справка: em5 --help\n");
  }

  // Without a display, as in a terminal on a server.
  void usageErrorEndsWithOneLine() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, line);
    const Run run = Start(EM5_PATH, arguments);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.err, line);
    QCOMPARE(run.out, QString());
  }
};

}  // namespace em5

QTEST_GUILESS_MAIN(em5::CommandLineTest)
#include "command_line_test.moc"
