#include "ui/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTranslator>
#include <cstdio>

#include "screens/main_window.h"
#include "toolkit/program_options.h"
#include "toolkit/qt_text.h"

namespace em5::ui {

namespace {

constexpr int kExitUsage = 2;  // as em5-cli ends on a usage error

// em5's options and its one argument.
struct Options {
  Options() {
    parser.setApplicationDescription(ToQString(main_window::kCaption) +
                                     QString::fromUtf8(".\nФайл, названный при запуске, открывается так же, как через "
                                                       "«Файл» → «Открыть...»."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(QString::fromUtf8("ФАЙЛ"), QString::fromUtf8("Сырой дамп или архив."),
                                 QString::fromUtf8("[ФАЙЛ]"));
  }

  QCommandLineParser parser;
  QCommandLineOption help = HelpOption();
  QCommandLineOption version = VersionOption();
};

StartRequest UsageError(const QString& message) {
  return {StartRequest::Kind::UsageError, {},
          QString::fromUtf8("%1: %2 Справка: %1 --help\n").arg(ToQString(kProgramName), message)};
}

}  // namespace

StartRequest ReadCommandLine(const QStringList& arguments) {
  QTranslator russian;
  if (LoadToolkitTexts(russian)) QCoreApplication::installTranslator(&russian);
  Options options;
  if (!options.parser.parse(arguments)) return UsageError(options.parser.errorText());
  if (options.parser.isSet(options.help)) {
    return {StartRequest::Kind::Help, {},
            HelpText(options.parser, ToQString(kProgramName) + QString::fromUtf8(" [параметры] [ФАЙЛ]"))};
  }
  if (options.parser.isSet(options.version)) {
    return {StartRequest::Kind::Version, {}, ToQString(VersionLine(kProgramName))};
  }
  const QStringList files = options.parser.positionalArguments();
  if (files.size() > 1) return UsageError(QString::fromUtf8("Можно открыть только один файл."));
  return {StartRequest::Kind::Window, files.value(0), {}};
}

bool AsksForTextOnly(int argc, const char* const* argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  Options options;
  // The toolkit's own options are unknown here; the parser notes the rest all the same.
  options.parser.parse(arguments);
  return options.parser.isSet(options.help) || options.parser.isSet(options.version);
}

int AnswerWithText(const StartRequest& request) {
  const std::string text = ToUtf8(request.text);
  const bool usageError = request.kind == StartRequest::Kind::UsageError;
  std::fwrite(text.data(), 1, text.size(), usageError ? stderr : stdout);
  return usageError ? kExitUsage : 0;
}

}  // namespace em5::ui
