// The manual pages, English and Russian alike, against the programs' own
// help and command table, so that none drifts: every command em5-cli lists
// has its subsection in em5-cli(1), in the same order; every option a help
// names is described in the page, a command's own in its subsection, the
// shared ones under "COMMON OPTIONS" ("ОБЩИЕ ПАРАМЕТРЫ"); the exit code 1
// names the commands that judge images, and the entry of em5-cli-documents
// under "FILES" ("ФАЙЛЫ") the commands it runs.
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include "cli/commands.h"

namespace em5 {

namespace {

QString Help(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60'000) || process.exitCode() != 0) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The titles of a language's pages.
struct Language {
  const char* folder;
  const char* shared;
  const char* exitStatus;
  const char* files;
  const char* options;
};

constexpr Language kLanguages[] = {
    {"en", "COMMON OPTIONS", "EXIT STATUS", "FILES", "OPTIONS"},
    {"ru", "ОБЩИЕ ПАРАМЕТРЫ", "КОДЫ ЗАВЕРШЕНИЯ", "ФАЙЛЫ", "ПАРАМЕТРЫ"},
};

// A page's sections and, under the commands' section, its subsections, by
// title, each as the reader sees its words: font escapes dropped, "\-" as
// "-".
QMap<QString, QString> Sections(const Language& language, const QString& file) {
  QFile page(QString(EM5_MANUALS) + "/man/" + language.folder + "/" + file);
  if (!page.open(QIODevice::ReadOnly)) return {};
  QMap<QString, QString> sections;
  QString current;
  for (QString line : QString::fromUtf8(page.readAll()).split('\n')) {
    line.remove(QRegularExpression(R"(\\f[BIRP])")).replace("\\-", "-");
    if (line.startsWith(".SH ") || line.startsWith(".SS ")) {
      current = line.mid(4).remove('"');
      sections[current];
    } else if (!current.isEmpty()) {
      sections[current] += line + "\n";
    }
  }
  return sections;
}

// The long options a help names.
QStringList Options(const QString& help) {
  QStringList options;
  for (const QRegularExpressionMatch& match : QRegularExpression("--[a-z][a-z-]*").globalMatch(help)) {
    if (!options.contains(match.captured())) options << match.captured();
  }
  return options;
}

bool Describes(const QString& text, const QString& option) {
  return text.contains(QRegularExpression(QRegularExpression::escape(option) + "(?![a-z-])"));
}

// The commands em5-cli's help lists under "Команды:", in its order.
QStringList Commands() {
  const QString help = Help(EM5_CLI_PATH, {"--help"});
  QStringList commands;
  const QRegularExpression entry(R"(^  (\S+)\s)");
  bool listed = false;
  for (const QString& line : help.split('\n')) {
    if (line == QString::fromUtf8("Команды:")) {
      listed = true;
    } else if (listed && line.isEmpty()) {
      break;
    } else if (const QRegularExpressionMatch match = entry.match(line); listed && match.hasMatch()) {
      commands << match.captured(1);
    }
  }
  return commands;
}

// The text of a section's .TP entry whose tag (the line after .TP, its
// macro dropped) is `tag`, up to the next entry.
QString Entry(const QString& section, const QString& tag) {
  for (const QString& entry : section.split(".TP\n")) {
    const qsizetype lineEnd = entry.indexOf('\n');
    if (entry.left(lineEnd).section(' ', 1) == tag) return entry.mid(lineEnd + 1);
  }
  return {};
}

// The commands of em5-cli's table for which `test` holds, in its order.
QStringList CommandsWhere(bool (*test)(const cli::Command&)) {
  QStringList names;
  for (const cli::Command& command : cli::kCommands) {
    if (test(command)) names << QString::fromUtf8(command.name.data(), static_cast<qsizetype>(command.name.size()));
  }
  return names;
}

// The commands of em5-cli's table that `text` names as words, in its order.
QStringList CommandsNamedIn(const QString& text) {
  QStringList names;
  for (const cli::Command& command : cli::kCommands) {
    const QString name = QString::fromUtf8(command.name.data(), static_cast<qsizetype>(command.name.size()));
    if (text.contains(QRegularExpression("(?<![\\w-])" + name + "(?![\\w-])"))) names << name;
  }
  return names;
}

}  // namespace

class ManualTest : public QObject {
  Q_OBJECT

  static void languages() {
    QTest::addColumn<const Language*>("language");
    for (const Language& language : kLanguages) QTest::newRow(language.folder) << &language;
  }

 private slots:
  void everyCommandHasItsSubsection_data() { languages(); }

  void everyCommandHasItsSubsection() {
    QFETCH(const Language*, language);
    const QMap<QString, QString> sections = Sections(*language, "em5-cli.1.in");
    QStringList described;
    const QStringList commands = Commands();
    QVERIFY(!commands.isEmpty());
    for (const QString& command : commands) {
      if (sections.contains(command)) described << command;
    }
    QCOMPARE(described, commands);
  }

  void everyOptionOfACommandIsDescribed_data() {
    QTest::addColumn<const Language*>("language");
    QTest::addColumn<QString>("command");
    for (const Language& language : kLanguages) {
      for (const QString& command : QStringList{QString()} + Commands()) {
        QTest::addRow("%s %s", language.folder, qPrintable(command.isEmpty() ? "em5-cli" : command))
            << &language << command;
      }
    }
  }

  void everyOptionOfACommandIsDescribed() {
    QFETCH(const Language*, language);
    QFETCH(QString, command);
    const QMap<QString, QString> sections = Sections(*language, "em5-cli.1.in");
    const QString shared = QString::fromUtf8(language->shared);
    const QString help = Help(EM5_CLI_PATH, command.isEmpty() ? QStringList{"--help"} : QStringList{command, "--help"});
    const QStringList options = Options(help);
    QVERIFY(options.contains("--help"));
    for (const QString& option : options) {
      const bool described = Describes(sections.value(command), option) || Describes(sections.value(shared), option);
      QVERIFY2(described, qPrintable(option));
    }
  }

  void exitCodeOneNamesTheCommandsThatJudgeImages_data() { languages(); }

  void exitCodeOneNamesTheCommandsThatJudgeImages() {
    QFETCH(const Language*, language);
    const QString entry =
        Entry(Sections(*language, "em5-cli.1.in").value(QString::fromUtf8(language->exitStatus)), "1");
    QVERIFY(!entry.isEmpty());
    QCOMPARE(CommandsNamedIn(entry),
             CommandsWhere([](const cli::Command& command) { return command.judges != cli::Judging::Never; }));
  }

  void theDocumentsProgramsEntryNamesTheCommandsItRuns_data() { languages(); }

  void theDocumentsProgramsEntryNamesTheCommandsItRuns() {
    QFETCH(const Language*, language);
    const QString entry = Entry(Sections(*language, "em5-cli.1.in").value(QString::fromUtf8(language->files)),
                                "/usr/libexec/em5/em5-cli-documents");
    QVERIFY(!entry.isEmpty());
    QCOMPARE(CommandsNamedIn(entry),
             CommandsWhere([](const cli::Command& command) { return !command.run || command.printsWithOutput; }));
  }

  void everyOptionOfTheWindowProgramIsDescribed_data() { languages(); }

  void everyOptionOfTheWindowProgramIsDescribed() {
    QFETCH(const Language*, language);
    const QString page = Sections(*language, "em5.1.in").value(QString::fromUtf8(language->options));
    const QStringList options = Options(Help(EM5_PATH, {"--help"}));
    QVERIFY(options.contains("--version"));
    for (const QString& option : options) QVERIFY2(Describes(page, option), qPrintable(option));
  }
};

}  // namespace em5

QTEST_GUILESS_MAIN(em5::ManualTest)
#include "manual_test.moc"
