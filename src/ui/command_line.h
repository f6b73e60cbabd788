// em5's command line: "em5 [ФАЙЛ]" opens the file at start as "Файл" →
// "Открыть..." does; --help and --version print their text and end the
// program, and so does a usage error, on stderr.
#pragma once

#include <QString>
#include <QStringList>
#include <string_view>

namespace em5::ui {

inline constexpr std::string_view kProgramName = "em5";

// What the command line asks of the program.
struct StartRequest {
  enum class Kind { Window, Help, Version, UsageError };
  Kind kind = Kind::Window;
  // Window: the file to open at start, empty for none.
  QString file;
  // Help, Version: the text for stdout; UsageError: the line for stderr.
  QString text;
};

// Reads the arguments the toolkit has left (its own options such as
// -platform taken out), the program's name first; the parser's headings and
// errors in Russian, as em5-cli gives them.
StartRequest ReadCommandLine(const QStringList& arguments);

// True when the program's arguments as given, before the toolkit has taken
// out its own, ask for --help or --version or hold a usage error: these are
// answered without a display.
bool AsksForTextOnly(int argc, const char* const* argv);

// Prints the text of a request that ends the program and gives its exit
// code: 0 after the help or the version, 2 after a usage error.
int AnswerWithText(const StartRequest& request);

}  // namespace em5::ui
