// em5-cli's completion for bash, written from the commands' own command
// lines, so that it offers exactly what each help lists: every command's
// CommandLine prints its case of the script when given the hidden option
// --bash-completion, and `em5-cli --bash-completion` puts the commands'
// cases together into the script the build installs for bash-completion.
#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>

#include <string>
#include <string_view>

namespace em5::cli {

// The option, hidden from the help, that makes em5-cli or a command print
// its completion instead of running.
QCommandLineOption BashCompletionOption();

// A command's case of the script: its options, those that take a value and
// whose value is a file or a folder, and whether its operands are files or
// folders, told by the value names its help shows ("ФАЙЛ", "ПАПКА"...).
std::string BashCompletionCase(std::string_view command, const QList<QCommandLineOption>& options,
                               const QString& operands);

// The whole script: em5-cli's own options and commands at the first word,
// then each command's case as BashCompletionCase wrote it.
std::string BashCompletionScript(const QList<QCommandLineOption>& programOptions, const QStringList& commands,
                                 const std::string& cases);

}  // namespace em5::cli
