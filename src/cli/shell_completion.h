// em5-cli's completion for bash, zsh and fish, written from the commands'
// own command lines, so that it offers exactly what each help lists: every
// command's CommandLine describes its options, what their values are and
// its operands when given the hidden option --completion-description, and
// `em5-cli --completion SHELL` puts the commands' descriptions together
// into the script the build installs for that shell.
#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

namespace em5::cli {

// What completes a value or the operands: nothing (a flag takes none, a
// typed value is a number, a date or a text), files, folders, one of a few
// words, a comma-separated list of them, or the system's locales.
enum class Completed { Flag, Typed, Files, Folders, Values, List, Locales };

// The words an option's value is one of, or a list of.
struct OfferedValues {
  Completed kind = Completed::Values;
  QStringList values;
};

// The options, hidden from the help, that make em5-cli print a script and
// a command print its description instead of running.
QCommandLineOption CompletionOption();
QCommandLineOption CompletionDescriptionOption();

// A command's description: a line per option, its names, what its value
// is (by `offered`, else by the value name its help shows: "ФАЙЛ",
// "ПАПКА"...) and the words offered; then what its operands are.
std::string CompletionDescription(const QList<QCommandLineOption>& options,
                                  const QMap<QString, OfferedValues>& offered, const QString& operands);

struct CompletedCommand {
  std::string name;
  std::string summary;
  std::string description;  // as CompletionDescription wrote it
};

// The script for `shell` (bash, zsh or fish): em5-cli's own options
// (described as a command's are) and its commands at the first word, then
// each command's options, their values and its operands. Empty for a shell
// it does not know.
std::string CompletionScript(std::string_view shell, const std::string& programOptions,
                             const std::vector<CompletedCommand>& commands);

// The shells CompletionScript writes for, as `--completion` names them.
inline constexpr std::string_view kCompletedShells = "bash, zsh, fish";

}  // namespace em5::cli
