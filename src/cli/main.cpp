// em5-cli: the command-line companion of the em5 window for batch work with
// the memory dumps of the ЭМ-5 parameter recorder. It runs on the offscreen
// platform, so that it paints its PDFs without a display.
#include <QCommandLineParser>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>

#include "cli/command_line.h"
#include "cli/commands.h"

namespace {

using namespace em5;
using namespace em5::cli;

QString ProgramDescription() {
  QString text = QString::fromUtf8(
      "Пакетная работа с дампами регистратора параметров ЭМ-5: те же проверки и тексты, что в окне em5.\n"
      "Коды завершения: 0 — успех; 1 — образ не принят (verify, summary); 2 — ошибка в командной строке "
      "или файл, который не удалось открыть, прочитать или записать.\n\nКоманды:");
  for (const Command& command : kCommands) {
    text += QString("\n  %1  %2").arg(ToQString(command.name), -10).arg(ToQString(command.summary));
  }
  return text + QString::fromUtf8("\n\nСправка по команде: %1 КОМАНДА --help").arg(ToQString(kProgramName));
}

int Run(const QStringList& arguments, std::string_view& current) {
  QCommandLineParser parser;
  parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
  parser.setApplicationDescription(ProgramDescription());
  const QCommandLineOption help(QStringList{"h", "help"}, QString::fromUtf8("Показать эту справку."));
  const QCommandLineOption version(QStringList{"version"}, QString::fromUtf8("Показать версию программы."));
  parser.addOption(help);
  parser.addOption(version);
  parser.addPositionalArgument(QString::fromUtf8("КОМАНДА"), QString::fromUtf8("Одна из команд выше."));
  if (!parser.parse(arguments)) throw UsageFailure(parser.errorText());

  const QStringList rest = parser.positionalArguments();
  if (parser.isSet(help)) {
    PrintHelp(parser, {}, QString::fromUtf8("КОМАНДА [параметры] ..."));
    return kExitSuccess;
  }
  if (parser.isSet(version)) {
    const std::string line = std::string(kProgramName) + " " + EM5_VERSION + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    return kExitSuccess;
  }
  if (rest.isEmpty()) throw UsageFailure(QString::fromUtf8("Не указана команда."));
  const std::string name = ToUtf8(rest.constFirst());
  const auto command = std::find_if(kCommands.begin(), kCommands.end(),
                                    [&name](const Command& known) { return known.name == name; });
  if (command == kCommands.end()) {
    throw UsageFailure(QString::fromUtf8("Неизвестная команда «%1».").arg(rest.constFirst()));
  }
  current = command->name;
  return command->run(QStringList{arguments.constFirst()} + rest.mid(1));
}

// stderr carries em5-cli's own lines; the toolkit's notes on its
// surroundings (no XDG_RUNTIME_DIR, say) are dropped, its errors kept.
void ToolkitMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) {
    const std::string line = qFormatLogMessage(type, context, message).toStdString() + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The documents are painted without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(ToolkitMessage);
  QGuiApplication application(argc, argv);
  QCoreApplication::setApplicationName(ToQString(kProgramName));
  QCoreApplication::setApplicationVersion(EM5_VERSION);
  InstallParserTranslation();
  std::string_view command;
  try {
    return Run(ArgumentTexts(argc, argv), command);
  } catch (const Failure& failure) {
    PrintFailure(command, failure);
    return kExitFailure;
  }
}
