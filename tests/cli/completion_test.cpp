// em5-cli's completion for bash, zsh and fish, as the build wrote it: run by
// bash on typed command lines, the commands at the first word, each
// command's options exactly as its help lists them, nothing to offer after
// an option whose value is typed, files or folders where the command takes
// them, and the words an option's value is one of; fish offers the same
// words, and zsh loads its script as a completion function.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "cli/commands.h"

namespace em5 {

namespace {

QString Script(const char* shell) { return QString(EM5_COMPLETIONS) + "/em5-cli." + shell + "-completion"; }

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
        Run("bash", QStringList{"-c", kComplete, Script("bash"), "em5-cli"} + words, folder_.path()).split('\n');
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

  // The words of a value: one of some, a list's next, a locale.
  void offersTheWordsOfAValue_data() {
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("offered");
    QTest::newRow("a search's kind") << QStringList{"search", "--kind", "load"}
                                     << QStringList{"loadAbove110", "loadFrom120"};
    QTest::newRow("a picture's form") << QStringList{"plot", "--format", ""} << QStringList{"pdf", "png", "svg"};
    QTest::newRow("a list's next") << QStringList{"plot", "--traces", "load,ma"} << QStringList{"load,mass"};
    QTest::newRow("a locale") << QStringList{"frames", "--locale", "POSI"} << QStringList{"POSIX"};
  }

  void offersTheWordsOfAValue() {
    QFETCH(QStringList, words);
    QFETCH(QStringList, offered);
    QCOMPARE(completed(words), offered);
    // fish prints a word and, after a tab, its description.
    QStringList byFish;
    const QString line = "em5-cli " + words.join(' ');
    for (const QString& word : Run("fish", {"-c", "source $argv[1]; complete -C $argv[2]", Script("fish"), line},
                                   folder_.path())
                                   .split('\n', Qt::SkipEmptyParts)) {
      byFish << word.section('\t', 0, 0);
    }
    byFish.sort();
    QCOMPARE(byFish, offered);
  }

  void zshLoadsItsScriptAsACompletionFunction() {
    const QString loaded = Run("zsh", {"-c",
                                       "autoload -U compinit && compinit -u -d \"$2\" && source \"$1\" && "
                                       "print -r -- $_comps[em5-cli]",
                                       "zsh", Script("zsh"), folder_.filePath("zcompdump")});
    QCOMPARE(loaded, QString("_em5_cli\n"));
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
