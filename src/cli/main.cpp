// em5-cli: the command-line companion of the em5 window for batch work with
// the memory dumps of the ЭМ-5 parameter recorder.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/shell_completion.h"
#include "files/standard_streams.h"
#include "toolkit/program_options.h"

namespace {

using namespace em5;
using namespace em5::cli;

// The commands that end with code 1 for an image that is not accepted.
QString JudgingCommands() {
  // Lists each command that can end with code 1, with the options that make it judge, for the
  // exit-code line of the help text.
  QStringList names;
  for (const Command& command : kCommands) {
    QString name = ToQString(command.name);
    switch (command.judges) {
      case Judging::Never:
        // This continue skips to the next command, so commands that never judge are left out of
        // the list.
        continue;
      case Judging::Always:
        break;
      case Judging::WithStrict:
        name += " --strict";
        break;
      case Judging::WithPageOrStrict:
        name += QString::fromUtf8(" -o ВЫХОД.pdf или --strict");
        break;
    }
    names << name;
  }
  return names.join(", ");
}

QString ProgramDescription() {
  // %1 is filled with the judging commands, so the exit-code text follows the command table and
  // needs no edit when a command changes.
  QString text = QString::fromUtf8(
                     "Пакетная работа с дампами регистратора параметров ЭМ-5: те же проверки и тексты, что в окне "
                     "em5.\nКоды завершения: 0 — успех; 1 — образ не принят (%1); 2 — ошибка в командной строке "
                     "или файл, который не удалось открыть, прочитать или записать.\n\nКоманды:")
                     .arg(JudgingCommands());
  for (const Command& command : kCommands) {
    // A width of -10 pads the name on the right to ten characters, so the summaries line up;
    // "plot" becomes "plot" and six spaces.
    text += QString("\n  %1  %2").arg(ToQString(command.name), -10).arg(ToQString(command.summary));
  }
  return text + QString::fromUtf8("\n\nСправка по команде: %1 КОМАНДА --help").arg(ToQString(kProgramName));
}

// The completion for `shell`: each command's description as the command
// itself writes it, run with --completion-description (card, report and
// plot in em5-cli-documents, as they always run).
std::string Completion(const QString& shell, const QList<QCommandLineOption>& programOptions) {
  // Asks each command for its own option description by running this same program once per command
  // as a child process with the description option.
  std::vector<CompletedCommand> commands;
  const QString described = "--" + CompletionDescriptionOption().names().constFirst();
  NeedApplication();
  for (const Command& command : kCommands) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {ToQString(command.name), described});
    // Waits with no time limit. A crash, a nonzero exit or a failure to start stops the whole
    // completion, so a script is never built with a command missing.
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != kExitSuccess) {
      throw cli::Failure{.message = QString::fromUtf8("%1: параметры для дополнения не получены.")
                                        .arg(ToQString(command.name)),
                         .usage = false};
    }
    commands.push_back({.name = std::string(command.name),
                        .summary = std::string(command.summary),
                        .description = child.readAllStandardOutput().toStdString()});
  }
  QMap<QString, OfferedValues> offered;
  // Only the program's locale option gets offered values here; the commands' own values come from
  // their descriptions.
  offered[LocaleOption().names().constFirst()] = {.kind = Completed::Locales, .values = {}};
  std::string script =
      CompletionScript(ToUtf8(shell), CompletionDescription(programOptions, offered, {}), commands);
  // An empty script is taken to mean that the shell is not one the completion knows, which is a
  // usage error.
  if (script.empty()) {
    throw UsageFailure(QString::fromUtf8("--completion: %1, а не «%2».").arg(ToQString(kCompletedShells), shell));
  }
  return script;
}

int Run(const QStringList& arguments, std::string_view& current) {
  QCommandLineParser parser;
  // Everything from the command name on is left as positional text, so only the options before the
  // command are parsed here; the rest goes to the command's own parser.
  parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
  parser.setApplicationDescription(ProgramDescription());
  const QCommandLineOption help = HelpOption();
  const QCommandLineOption version = VersionOption();
  const QCommandLineOption completion = CompletionOption();
  // The options every command shares may stand before it too.
  const QCommandLineOption locale = LocaleOption();
  parser.addOptions({help, version, locale, completion});
  parser.addPositionalArgument(QString::fromUtf8("КОМАНДА"), QString::fromUtf8("Одна из команд выше."));
  if (!parser.parse(arguments)) throw UsageFailure(ParseErrorText(parser, arguments));

  const QStringList rest = parser.positionalArguments();
  // Help is checked before version and completion, so with several of them given only the help is
  // printed.
  if (parser.isSet(help)) {
    PrintHelp(parser, {}, QString::fromUtf8("КОМАНДА [параметры] ..."));
    return kExitSuccess;
  }
  if (parser.isSet(version)) {
    const std::string line = VersionLine(kProgramName);
    std::fwrite(line.data(), 1, line.size(), stdout);
    return kExitSuccess;
  }
  if (parser.isSet(completion)) {
    CommandOutput out;
    out.buffer().text() = Completion(parser.value(completion), {help, version, locale});
    out.finish();
    return kExitSuccess;
  }
  // The first positional text is the command name; any later ones are its arguments.
  if (rest.isEmpty()) throw UsageFailure(QString::fromUtf8("Не указана команда."));
  const std::string name = ToUtf8(rest.constFirst());
  const auto command = std::find_if(kCommands.begin(), kCommands.end(),
                                    [&name](const Command& known) { return known.name == name; });
  if (command == kCommands.end()) {
    throw UsageFailure(QString::fromUtf8("Неизвестная команда «%1».").arg(rest.constFirst()));
  }
  // From here on a failure is reported under this command's name; before this the name stays
  // empty.
  current = command->name;
  // Rebuilds the command's arguments: the program path, then the locale option if it came before
  // the command, then everything after the command name. For example, "em5-cli --L ru plot d.bin
  // -o p.png", where --L is the locale option, gives the path, "--L", "ru", "d.bin", "-o",
  // "p.png".
  QStringList commandArguments{arguments.constFirst()};
  if (parser.isSet(locale)) commandArguments << "--" + locale.names().constFirst() << parser.value(locale);
  commandArguments += rest.mid(1);
  // A command with no run function of its own is handed to the documents program with the same
  // rebuilt arguments.
  if (!command->run) ExecDocumentsProgram(command->name, commandArguments);
  return command->run(commandArguments);
}

}  // namespace

int main(int argc, char** argv) {
  OpenClosedStandardStreams();
  ApplicationOnDemand application(argc, argv);
  QCoreApplication::setApplicationName(ToQString(kProgramName));
  QCoreApplication::setApplicationVersion(kVersion);
  RemoveUnfinishedFileOnInterruption();
  // Declared outside the try so that the catch can name the command that failed.
  std::string_view command;
  try {
    return Run(ArgumentTexts(argc, argv), command);
  } catch (const cli::Failure& failure) {
    // Any cli::Failure that leaves Run, from parsing or from a command, is printed here and ends
    // with kExitFailure.
    PrintFailure(command, failure);
    return kExitFailure;
  }
}
