// What every em5-cli command shares: its command line with --help and
// --locale, the failures that end it, opening a file as the window's open
// command does, and UTF-8 output.
#pragma once

#include <QCommandLineParser>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <signal.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "cli/record_listing.h"
#include "cli/summary_output.h"
#include "screens/open_command.h"
#include "toolkit/qt_text.h"

namespace em5::cli {

// The program's own name in every message and help.
inline constexpr std::string_view kProgramName = "em5-cli";

enum ExitCode : int {
  kExitSuccess = 0,
  kExitNotAccepted = 1,  // verify, summary, fleet: an image whose image sum fails
  kExitFailure = 2,      // a usage error, or a file that cannot be opened, read or written
};

// Ends a command with exit code 2 and its message on one line of stderr; a
// usage error also points to the command's help.
struct Failure {
  QString message;
  bool usage = false;
  // For a file: what went wrong with it, the message without its name. With
  // an initialiser, so that a designated initialiser may leave it out.
  QString reason{};
};

Failure UsageFailure(const QString& message);

// A file that cannot be opened, read or written: "FILE: reason".
Failure FileFailure(const QString& file, std::string_view reason);
// "FILE: Файл не удалось открыть! (reason)", the reason from the errno of
// the call that failed.
Failure OpenFailure(const QString& file, const ReadResult& read);


// The program's arguments as the parser takes them: UTF-8, with each byte
// that is not part of a UTF-8 character kept as the lone surrogate U+DC00 +
// byte, so that a name in any encoding comes back as the bytes given.
QStringList ArgumentTexts(int argc, const char* const* argv);
// An argument's bytes as given.
std::string ArgumentBytes(const QString& argument);
// The name as given, for the file system.
std::filesystem::path LocalPath(const QString& file);
// A name or text as text output shows it, control characters and bytes that
// are not UTF-8 escaped.
std::string Shown(const QString& text);
// A name as JSON holds it: valid UTF-8, bytes that are not UTF-8 escaped.
std::string ShownInJson(const QString& text);

// One line on stderr, after "em5-cli" and the command; control characters
// of the message are shown escaped.
void PrintError(std::string_view command, const QString& message);
void PrintFailure(std::string_view command, const Failure& failure);

// Qt's command-line parser speaks Russian: its headings and error texts.
void InstallParserTranslation();

// The parser's help under a first line of our own: "Использование: em5-cli
// COMMAND SYNTAX" (Qt's would name the program by the path it was started by).
void PrintHelp(const QCommandLineParser& parser, std::string_view command, const QString& syntax);

class CommandLine {
 public:
  // A command's parser with --help and --locale; the description opens its help.
  CommandLine(std::string_view command, const QString& syntax, const QString& description);

  QCommandLineParser& parser() { return parser_; }
  const QCommandLineParser& parser() const { return parser_; }
  // `arguments` are the program's name followed by those after the command.
  // False when --help was given and the help has been printed; throws
  // Failure on an unknown option or a missing value.
  bool parse(const QStringList& arguments);

  // The one file the command works on.
  QString file() const;
  // The file an option names, not empty; `missing` when it is not given.
  QString outputFile(const QCommandLineOption& option, const QString& missing) const;
  // An option that may be given more than once; any other option with a
  // value is refused when repeated.
  void allowRepeating(const QCommandLineOption& option);
  // One or more files.
  QStringList files() const;

  // --locale NAME as QLocale(NAME) gives it, else the system's settings.
  const QLocale& locale() const { return chosenLocale_; }
  // The decimal separator of every number text.
  std::string decimalSeparator() const { return DecimalSeparator(locale()); }

  // A whole number from `lowest` to `highest` given with `option`, or `fallback`.
  std::uint32_t number(const QCommandLineOption& option, std::uint32_t highest, std::uint32_t fallback,
                       std::uint32_t lowest = 0) const;
  // The range --from..--to inside 0..highest, 0..highest when not given.
  IndexRange range(const QCommandLineOption& from, const QCommandLineOption& to, std::uint32_t highest) const;
  // Table unless --json or --csv (not both) is given.
  ListingForm listingForm(const QCommandLineOption& json, const QCommandLineOption& csv) const;

 private:
  std::string_view command_;
  QString syntax_;
  QCommandLineParser parser_;
  QCommandLineOption help_;
  QCommandLineOption locale_;
  QLocale chosenLocale_;
  QStringList repeatable_;
};

// The window's open command for the first file after start-up, the operator
// dialog closed without "ОК" and nothing saved. Throws Failure when the file
// cannot be opened or read.
OpenReport OpenFirstFile(const QString& file, MainScreen& screen, BatchDialogs& dialogs);

// Opens as OpenFirstFile does, for the commands that work on whatever the
// image holds: a damaged image is used all the same, after a warning line.
void OpenAnyImage(std::string_view command, const QString& file, MainScreen& screen);

// While it lives, SIGINT and SIGTERM first remove the temporary file of a
// save to `target` (a named one, where the file system has no unnamed
// files), then end em5-cli as they would have.
class SaveInterruptionCleanup {
 public:
  explicit SaveInterruptionCleanup(const QString& target);
  SaveInterruptionCleanup(const SaveInterruptionCleanup&) = delete;
  SaveInterruptionCleanup& operator=(const SaveInterruptionCleanup&) = delete;
  ~SaveInterruptionCleanup();

 private:
  static constexpr std::array<int, 2> kInterruptions = {SIGINT, SIGTERM};
  std::string temporary_;
  struct sigaction previous_[kInterruptions.size()] {};
};

// Writes everything out; throws Failure when the output refuses it.
void Finish(OutputBuffer& out);

}  // namespace em5::cli
