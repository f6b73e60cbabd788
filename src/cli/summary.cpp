// summary: what the window's summary and load spectrum tabs show after
// opening a file first after start-up.
#include <QCommandLineOption>

#include "cli/command_line.h"
#include "cli/commands.h"

namespace em5::cli {

// Opens the file as the window opens its first file after start-up, against a MainScreen and
// BatchDialogs instead of a window. It then writes a JSON document or a report from what they
// collected.
int RunSummary(const QStringList& arguments) {
  CommandLine line("summary", QString::fromUtf8("[--json] [-o ФАЙЛ] ФАЙЛ"),
                   QString::fromUtf8("Открывает файл, как окно открывает первый файл после запуска (сырой дамп — "
                                     "с пустой записью оператора), и выводит сообщения, 41 надпись вкладки "
                                     "«Основная», счётчики и полосы вкладки «Наработка», число эпизодов каждого "
                                     "вида замечаний и начальные позиции просмотра кадров и перегрузок."));
  const QCommandLineOption json(QStringList{"json"}, QString::fromUtf8("Вывести один документ JSON."));
  const QCommandLineOption output = OutputOption(QString::fromUtf8("Записать вывод в файл (целиком или никак); «-» — стандартный вывод."));
  line.addOptions({json, output});
  line.addOperands(QString::fromUtf8("ФАЙЛ"), QString::fromUtf8("Дамп или архив."));
  // When parse returns false no file is opened, and the exit status is kExitSuccess rather than
  // kExitNotAccepted.
  if (!line.parse(arguments)) return kExitSuccess;
  const QString file = line.file();

  MainScreen screen(line.decimalSeparator());
  BatchDialogs dialogs;
  const OpenReport report = OpenFirstFile(file, screen, dialogs, AlongFrames::Remarks);
  // The form follows from the size read alone, so a size of neither form leaves it empty. The
  // image counts as accepted only for OpenOutcome::Accepted.
  const OpenedFile opened{ArgumentBytes(file), report.read.size, FormBySize(report.read.size),
                          report.outcome == OpenOutcome::Accepted};

  // The text is built in the output's buffer and passed on by finish, so a file gets the whole
  // output or none.
  CommandOutput out(line.outputOrStandard(output));
  if (line.parser().isSet(json)) {
    AppendSummaryJson(out.buffer().text(), opened, screen, dialogs);
  } else {
    AppendSummaryReport(out.buffer().text(), opened, screen, dialogs);
  }
  out.finish();
  // The exit status depends only on acceptance, not on how many messages the dialogs collected.
  return opened.accepted ? kExitSuccess : kExitNotAccepted;
}

}  // namespace em5::cli
