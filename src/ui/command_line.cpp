/*
 * Turns em5's arguments into a StartRequest using a Qt parser that holds the shared help and
 * version options and one optional file argument. AsksForTextOnly runs that same parse over raw
 * argv, with the toolkit's options stripped here by hand, so that help, version and usage errors
 * can be answered before a display exists. ReadCommandLine parses what the toolkit left.
 * AnswerWithText prints a text request and picks the exit code.
 */
#include "ui/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTranslator>
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string_view>

#include "screens/main_window.h"
#include "toolkit/program_options.h"
#include "toolkit/qt_text.h"

namespace em5::ui {

namespace {

constexpr int kExitUsage = 2;  // as em5-cli ends on a usage error

// em5's options and its one argument.
struct Options {
  // Each Options is built fresh per parse, so a parser never carries state from an earlier call.
  Options() {
    parser.setApplicationDescription(ToQString(main_window::kCaption) +
                                     QString::fromUtf8(".\nФайл, названный при запуске, открывается так же, как через "
                                                       "«Файл» → «Открыть...»."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(QString::fromUtf8("ФАЙЛ"), QString::fromUtf8("Сырой дамп или архив."),
                                 QString::fromUtf8("[ФАЙЛ]"));
  }

  // The parser is declared before the options and the constructor body runs after all members are
  // initialised, so addOption always receives fully built options.
  QCommandLineParser parser;
  QCommandLineOption help = HelpOption();
  QCommandLineOption version = VersionOption();
};

// The toolkit's own options, which it takes out of the command line itself
// once it starts; those of the first list take a value.
constexpr std::string_view kToolkitOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin",  "qmljsdebugger", "qwindowgeometry", "qwindowicon",
    "qwindowtitle", "session", "display", "geometry", "style", "stylesheet",
};
constexpr std::string_view kToolkitOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// The arguments without the toolkit's own options and their values.
QStringList WithoutToolkitOptions(int argc, const char* const* argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // name is the argument with its leading dashes removed, so -platform and --platform match
    // alike. An all-dash argument such as - or -- leaves name empty and is kept as an ordinary
    // argument.
    const std::string_view name = argument.substr(std::min(argument.find_first_not_of('-'), argument.size()));
    const bool option = i > 0 && argument.starts_with('-') && !name.empty();
    const std::string_view bare = name.substr(0, name.find('='));
    if (option && std::ranges::find(kToolkitOptionsWithValue, bare) != std::end(kToolkitOptionsWithValue)) {
      // -platform xcb drops both arguments, while -platform=xcb drops only one. A valueless option
      // at the very end simply ends the loop.
      if (bare == name) ++i;  // the value follows as the next argument
      continue;
    }
    // Valueless options are matched by the whole name, so -reverse=1 is not taken out.
    if (option && std::ranges::find(kToolkitOptions, name) != std::end(kToolkitOptions)) continue;
    // argv holds bytes in the local encoding, hence fromLocal8Bit.
    arguments << QString::fromLocal8Bit(argv[i]);
  }
  return arguments;
}

StartRequest UsageError(const QString& message) {
  return {StartRequest::Kind::UsageError, {},
          QString::fromUtf8("%1: %2 Справка: %1 --help\n").arg(ToQString(kProgramName), message)};
}

StartRequest RequestOf(const QStringList& arguments) {
  Options options;
  // parse reports errors instead of ending the program. Help is tested before version, so giving
  // both prints the help.
  if (!options.parser.parse(arguments)) return UsageError(options.parser.errorText());
  if (options.parser.isSet(options.help)) {
    return {StartRequest::Kind::Help, {},
            HelpText(options.parser, ToQString(kProgramName) + QString::fromUtf8(" [параметры] [ФАЙЛ]"))};
  }
  if (options.parser.isSet(options.version)) {
    return {StartRequest::Kind::Version, {}, ToQString(VersionLine(kProgramName))};
  }
  const QStringList files = options.parser.positionalArguments();
  // Two or more files give a usage error. With none, value(0) yields an empty string, which means
  // there is no file to open.
  if (files.size() > 1) return UsageError(QString::fromUtf8("Можно открыть только один файл."));
  return {StartRequest::Kind::Window, files.value(0), {}};
}

}  // namespace

StartRequest ReadCommandLine(const QStringList& arguments) {
  QTranslator russian;
  if (LoadToolkitTexts(russian, HelpLocale())) QCoreApplication::installTranslator(&russian);
  return RequestOf(arguments);
}

bool AsksForTextOnly(int argc, const char* const* argv) {
  // Any kind other than Window (help, version or a usage error) means the program answers in text
  // alone.
  return RequestOf(WithoutToolkitOptions(argc, argv)).kind != StartRequest::Kind::Window;
}

int AnswerWithText(const StartRequest& request) {
  // Written as raw UTF-8 bytes with no line end added; the usage and version lines already end in
  // one.
  const std::string text = ToUtf8(request.text);
  const bool usageError = request.kind == StartRequest::Kind::UsageError;
  std::fwrite(text.data(), 1, text.size(), usageError ? stderr : stdout);
  return usageError ? kExitUsage : 0;
}

}  // namespace em5::ui
