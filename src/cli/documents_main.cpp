// em5-cli-documents: em5-cli's card, report, plot and remarks -o, which
// paint with Qt's GUI (plot with QCustomPlot, a widget) on the offscreen
// platform, so that they need no display. em5-cli starts it for those commands, with the
// command's name first.
#include <QApplication>

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/remarks_command_line.h"
#include "files/standard_streams.h"
#include "toolkit/version.h"

namespace {

using namespace em5;
using namespace em5::cli;

constexpr std::array<std::pair<std::string_view, int (*)(const QStringList&)>, 5> kDocumentCommands = {{
    {"card", RunCard},
    {"report", RunReport},
    {"dossier", RunDossier},
    {"plot", RunPlot},
    {kRemarksCommand, RunRemarksPage},
}};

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
  OpenClosedStandardStreams();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(ToolkitMessage);
  QApplication application(argc, argv);
  QCoreApplication::setApplicationName(ToQString(kProgramName));
  QCoreApplication::setApplicationVersion(kVersion);
  RemoveUnfinishedFileOnInterruption();
  const QStringList arguments = ArgumentTexts(argc, argv);
  std::string_view command;
  try {
    const std::string name = ToUtf8(arguments.value(1));
    const auto found = std::ranges::find(kDocumentCommands, std::string_view(name),
                                         &std::pair<std::string_view, int (*)(const QStringList&)>::first);
    if (found == kDocumentCommands.end()) {
      throw UsageFailure(QString::fromUtf8("Неизвестная команда «%1».").arg(arguments.value(1)));
    }
    command = found->first;
    return found->second(QStringList{arguments.constFirst()} + arguments.mid(2));
  } catch (const cli::Failure& failure) {
    PrintFailure(command, failure);
    return kExitFailure;
  }
}
