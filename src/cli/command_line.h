// What every em5-cli command shares: its command line with --help and
// --locale, the failures that end it, opening a file as the window's open
// command does, and UTF-8 output.
#pragma once

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <QStringList>


#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/record_listing.h"
#include "cli/shell_completion.h"
#include "cli/summary_output.h"
#include "screens/open_command.h"
#include "toolkit/qt_text.h"

namespace em5::cli {

// The program's own name in every message and help.
inline constexpr std::string_view kProgramName = "em5-cli";

enum ExitCode : int {
  kExitSuccess = 0,
  kExitNotAccepted = 1,  // an image that is not accepted, for the commands that judge images (Command::judges)
  kExitFailure = 2,      // a usage error, or a file that cannot be opened, read or written
};

// Ends a command with exit code 2 and its message on one line of stderr; a
// usage error also points to the command's help.
struct Failure {
  QString message;
  bool usage = false;
  // For a file: what went wrong with it, the message without its name, and
  // the failure it words where the file itself failed. With initialisers, so
  // that a designated initialiser may leave them out.
  QString reason{};
  std::optional<em5::Failure> failure{};
};

Failure UsageFailure(const QString& message);
// Why the parser refused the arguments; an unknown option as it was typed
// ("--bogus", where Qt would say «bogus»); the parser parses them again.
QString ParseErrorText(QCommandLineParser& parser, const QStringList& arguments);

// A file that cannot be opened, read or written: "FILE: reason".
Failure FileFailure(const QString& file, std::string_view reason);
// "FILE: Файл не удалось открыть! (reason)", the reason from the errno of
// the call that failed.
Failure OpenFailure(const QString& file, const ReadResult& read);
// "FILE: Файл не удалось записать! (reason)" and the like, for a file not written.
Failure WriteFailure(const QString& file, const WriteResult& result);


// The program's arguments as the parser takes them: UTF-8, with each byte
// that is not part of a UTF-8 character kept as the lone surrogate U+DC00 +
// byte, so that a name in any encoding comes back as the bytes given.
QStringList ArgumentTexts(int argc, const char* const* argv);
// An argument's bytes as given.
std::string ArgumentBytes(const QString& argument);
// A path the program found, as ArgumentTexts keeps an argument: its bytes
// come back with ArgumentBytes.
QString PathText(const std::filesystem::path& path);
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

// Qt's application object, made when a command first needs it (the
// parser's translation, a child process, Qt SQL's driver, the program's
// folder) rather than at every start: making it costs a command that reads
// one file a twentieth of its CPU time. main() holds the one of its process;
// `argc` and `argv` are its own.
class ApplicationOnDemand {
 public:
  ApplicationOnDemand(int& argc, char** argv);
  ~ApplicationOnDemand();
  ApplicationOnDemand(const ApplicationOnDemand&) = delete;
  ApplicationOnDemand& operator=(const ApplicationOnDemand&) = delete;

 private:
  friend void NeedApplication();
  int& argc_;
  char** argv_;
  std::unique_ptr<QCoreApplication> application_;
};

// Makes the application object unless there is one (em5-cli-documents
// makes its own at start).
void NeedApplication();

// Qt's command-line parser speaks Russian: its headings and error texts.
// Loaded once, when the parser first has something to say (help, an
// error), not at every start: loading it costs a command that reads one
// file a sixth of its CPU time.
void InstallParserTranslation();

// The parser's help under a first line of our own: "Использование: em5-cli
// COMMAND SYNTAX" (Qt's would name the program by the path it was started by).
void PrintHelp(const QCommandLineParser& parser, std::string_view command, const QString& syntax);

class CommandLine {
 public:
  // A command's parser with --help, --version and --locale; the description
  // opens its help.
  CommandLine(std::string_view command, const QString& syntax, const QString& description);

  const QCommandLineParser& parser() const { return parser_; }
  // The command's own options, in the order its help lists them.
  void addOptions(const QList<QCommandLineOption>& options);
  // The operands as the help names them ("ФАЙЛ"), what they are, and how
  // the help's usage line writes them when not by their name ("ФАЙЛ...").
  void addOperands(const QString& name, const QString& description, const QString& syntax = {});
  // `arguments` are the program's name followed by those after the command.
  // False when --help or --version was given and its text has been printed
  // (or the command's description for the completions, for the hidden
  // --completion-description); throws Failure on an unknown option or a
  // missing value.
  bool parse(const QStringList& arguments);

  // The one file the command works on.
  QString file() const;
  // The file an option names, not empty; `missing` when it is not given.
  QString outputFile(const QCommandLineOption& option, const QString& missing) const;
  // The same where standard output ("-") stands for an option not given.
  QString outputOrStandard(const QCommandLineOption& option) const;
  // The words the completion offers for an option's value: one of them, or
  // a comma-separated list of them.
  void offerValues(const QCommandLineOption& option, const QStringList& values, bool list = false);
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
  // The form whose option is given, Table when none is; two of them are a
  // usage error.
  struct FormOption {
    const QCommandLineOption& option;
    ListingForm form;
  };
  ListingForm listingForm(std::initializer_list<FormOption> forms) const;

 private:
  std::string_view command_;
  QString syntax_;
  QCommandLineParser parser_;
  QCommandLineOption help_;
  QCommandLineOption version_;
  QCommandLineOption locale_;
  QCommandLineOption completion_;
  // What the completion offers: the options the help lists, and the operands.
  QList<QCommandLineOption> options_;
  QMap<QString, OfferedValues> offered_;
  QString operands_;
  QLocale chosenLocale_;
  QStringList repeatable_;
};

// -o ФАЙЛ: the PDF a document command writes, "-" for standard output.
QCommandLineOption PdfOutputOption();
// -o ФАЙЛ: where a command writes what it would print, "-" for standard output.
QCommandLineOption OutputOption(const QString& description);
// --locale ИМЯ, which every command takes, before its name too.
QCommandLineOption LocaleOption();
// --jsonl and --csv, with their help texts.
QCommandLineOption JsonLinesOption();
QCommandLineOption CsvOption();

// The window's open command for the first file after start-up, the operator
// dialog closed without "ОК" and nothing saved. Throws Failure when the file
// cannot be opened or read. No write of the command replaces the file read.
// `along` says what the frames in time order are followed for.
OpenReport OpenFirstFile(const QString& file, MainScreen& screen, BatchDialogs& dialogs,
                         AlongFrames along = AlongFrames::Nothing);

// Opens as OpenFirstFile does, for the commands that work on whatever the
// image holds: a damaged image is used all the same, after a warning line.
// Whether the image was accepted.
bool OpenAnyImage(std::string_view command, const QString& file, MainScreen& screen,
                  AlongFrames along = AlongFrames::Nothing);
// The same, with what the open command found of the file.
OpenReport OpenAnyFile(std::string_view command, const QString& file, MainScreen& screen,
                       AlongFrames along = AlongFrames::Nothing);

// The file a document is written into: the one -o names, or standard output
// for "-". Throws Failure when the target may not be replaced, before
// anything is drawn.
std::unique_ptr<NewFile> OpenOutput(const QString& path);
// Ends the document's file; throws Failure when it could not be written.
void CommitOutput(NewFile& file, const QString& path);

// What messages call standard output where they would name a file.
QString StandardOutputName();

// Where a command writes: the file -o names, through the one writer (the
// whole listing or nothing), or standard output ("-", or no -o at all).
class CommandOutput {
 public:
  // Throws Failure when the file may not be replaced, before anything is written.
  explicit CommandOutput(const QString& path = ToQString(kStandardStreamName));
  OutputBuffer& buffer() { return buffer_; }
  bool toStandardOutput() const;
  // Writes the rest and, for a file, names it; throws Failure saying why not.
  void finish();

 private:
  QString path_;
  std::unique_ptr<NewFile> file_;
  OutputBuffer buffer_;
};

// Bytes already in memory (an archive, a sample) as the file `path` names,
// or on standard output for "-"; throws Failure when not written.
void WriteOutputBytes(const QString& path, std::span<const std::uint8_t> bytes);

// A listing command's forms beside its table (--json, --jsonl, --csv), its
// -o (a spreadsheet where the name ends in .xlsx) and --strict.
class ListingOptions {
 public:
  // --strict where the command does not judge every image anyway.
  struct Offers {
    bool strict = true;
  };
  explicit ListingOptions(CommandLine& line, Offers offers = Offers{.strict = true});
  // The form asked for; a workbook where -o names one. Two forms, or a
  // workbook beside a form, are a usage error.
  ListingForm form() const;
  // -o's file, "-" for standard output.
  QString output() const;
  // The exit code of a listing of an image accepted or not.
  int exitCode(bool accepted) const;

  const QCommandLineOption& outputOption() const { return output_; }

 private:
  const CommandLine& line_;
  QCommandLineOption json_;
  QCommandLineOption jsonLines_;
  QCommandLineOption csv_;
  QCommandLineOption output_;
  QCommandLineOption strict_;
};

}  // namespace em5::cli
