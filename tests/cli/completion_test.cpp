// em5-cli's completion for bash, as the build wrote it, run by bash on typed
// command lines: the commands at the first word, each command's options
// exactly as its help lists them, nothing to offer after an option whose
// value is typed, and files or folders where the command takes them.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "cli/commands.h"

namespace em5 {

namespace {

// Loads the script and completes the words given after it as bash would
// for the last one, printing what it offers, one per line.
constexpr char kComplete[] = R"(source "$0" || exit 1
COMP_WORDS=("$@") COMP_CWORD=$(($# - 1))
_em5_cli
printf '%s\n' "${COMPREPLY[@]}")";

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString Run(const QString& program, const QStringList& arguments, const QString& folder = {}) {
  QProcess process;
  process.setWorkingDirectory(folder);
  process.start(program, arguments);
  if (!process.waitForFinished(60'000) || process.exitCode() != 0) {
    qWarning() << program << arguments << process.readAllStandardError();
    return {};
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The option names a help's option lines give ("-o, --output <ФАЙЛ>").
QStringList HelpOptions(const QString& help) {
  QStringList names;
  const QRegularExpression line(R"(^  ((?:--?[a-z][a-z-]*(?:, )?)+)(?: <|  |$))");
  for (const QString& text : help.split('\n')) {
    if (const QRegularExpressionMatch match = line.match(text); match.hasMatch()) {
      names += match.captured(1).split(", ");
    }
  }
  names.sort();
  return names;
}

}  // namespace

class CompletionTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir folder_;

  // What the script offers for the last of `words`, in order.
  QStringList completed(const QStringList& words) const {
    QStringList offered =
        Run("bash", QStringList{"-c", kComplete, EM5_COMPLETION, "em5-cli"} + words, folder_.path()).split('\n');
    offered.removeAll(QString());
    offered.sort();
    return offered;
  }

 private slots:
  void initTestCase() {
    QVERIFY(folder_.isValid());
    QVERIFY(QDir(folder_.path()).mkdir("dumps"));
    for (const QString& name : {QString::fromUtf8("РПК_1001_1.bin"), QString("sample-dump.bin")}) {
      QFile file(folder_.filePath(name));
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
  }

  void offersWhatTheWordTakes_data() {
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("offered");
    const QStringList everything{QString::fromUtf8("РПК_1001_1.bin"), "dumps", "sample-dump.bin"};
    QTest::newRow("a command") << QStringList{"fl"} << QStringList{"fleet"};
    QTest::newRow("the program's option") << QStringList{"--v"} << QStringList{"--version"};
    QTest::newRow("an option") << QStringList{"plot", "--w"} << QStringList{"--width"};
    QTest::newRow("a typed value") << QStringList{"plot", "--width", ""} << QStringList{};
    QTest::newRow("a file value") << QStringList{"plot", "x.bin", "-o", ""} << everything;
    QTest::newRow("a file value's start") << QStringList{"fleet", "--index", "s"} << QStringList{"sample-dump.bin"};
    QTest::newRow("file operands") << QStringList{"verify", "--json", ""} << everything;
    QTest::newRow("folder operands") << QStringList{"fleet", ""} << QStringList{"dumps"};
    QTest::newRow("no operands") << QStringList{"sample", ""} << QStringList{};
    QTest::newRow("no such command") << QStringList{"check", ""} << QStringList{};
  }

  void offersWhatTheWordTakes() {
    QFETCH(QStringList, words);
    QFETCH(QStringList, offered);
    offered.sort();
    QCOMPARE(completed(words), offered);
  }

  void offersEveryOptionEachHelpLists_data() {
    QTest::addColumn<QString>("command");
    for (const cli::Command& command : cli::kCommands) QTest::newRow(qPrintable(Q(command.name))) << Q(command.name);
  }

  void offersEveryOptionEachHelpLists() {
    QFETCH(QString, command);
    const QStringList listed = HelpOptions(Run(EM5_CLI_PATH, {command, "--help"}));
    QVERIFY(listed.contains("--help"));
    QCOMPARE(completed({command, "-"}), listed);
  }
};

}  // namespace em5

QTEST_GUILESS_MAIN(em5::CompletionTest)
#include "completion_test.moc"
