/*
 * Generates a bash completion script as text. BashCompletionCase turns one command's options and
 * operand name into a case arm that sets the shell variables options, valued, files, folders and
 * operands. BashCompletionScript puts the program options and command names in the first word's
 * list and splices the arms between three fixed script pieces. At completion time the script
 * offers a file or folder after an option whose value is one, offers nothing after any other
 * valued option, and offers options for a word starting with '-'; otherwise it completes operands
 * by their kind.
 */
#include "bash_completion.h"

#include <array>
#include <utility>

#include "toolkit/qt_text.h"

namespace em5::cli {

namespace {

// Typed offers nothing; Files and Folders become compgen -f and compgen -d in the script's last
// case.
enum class Completed { Typed, Files, Folders };

// What a value or an operand is, by the name the help gives it; any other
// (a number, a date, a text, a list) is typed, with nothing to offer.
constexpr std::array<std::pair<std::string_view, Completed>, 4> kValueNames = {{
    {"ФАЙЛ", Completed::Files},
    {"АРХИВ", Completed::Files},
    {"СЫРОЙ_ДАМП", Completed::Files},
    {"ПАПКА", Completed::Folders},
}};

// Compares exact UTF-8 text, so "ПАПКА" gives Folders while "ФАЙЛ..." or any unlisted name gives
// Typed.
Completed CompletedOf(const QString& valueName) {
  const std::string name = ToUtf8(valueName);
  for (const auto& [known, completed] : kValueNames) {
    if (name == known) return completed;
  }
  return Completed::Typed;
}

// "-o --output": the option's names as typed.
std::string Words(const QCommandLineOption& option) {
  std::string words;
  for (const QString& name : option.names()) {
    if (!words.empty()) words += ' ';
    // A one-letter name gets one dash and a longer one gets two, so names {"o", "output"} give "-o
    // --output".
    words += (name.size() == 1 ? "-" : "--") + ToUtf8(name);
  }
  return words;
}

// Joins with single spaces and no leading space; bash splits these lists on whitespace, so a word
// must not itself hold a space.
void AddWords(std::string& list, const std::string& words) {
  if (!list.empty()) list += ' ';
  list += words;
}

constexpr std::string_view kScriptStart = R"(# bash completion for em5-cli, written by `em5-cli --bash-completion` from
# the command lines of its commands.

# Whether the word $1 is one of the words $2.
_em5_cli_among() {
  local word
  for word in $2; do
    [[ $word == "$1" ]] && return 0
  done
  return 1
}

_em5_cli() {
  local current=${COMP_WORDS[COMP_CWORD]} previous=${COMP_WORDS[COMP_CWORD - 1]}
  COMPREPLY=()
  if ((COMP_CWORD == 1)); then
    mapfile -t COMPREPLY < <(compgen -W ')";

// Closes the single quote that kScriptStart opens for compgen -W, so the first-word list must not
// contain a single quote.
constexpr std::string_view kCasesStart = R"(' -- "$current")
    return
  fi
  # Each command sets its options, those that take a value, those whose value
  # is a file or a folder, and what its operands are.
  local options='' valued='' files='' folders='' operands=''
  case ${COMP_WORDS[1]} in
)";

// An unknown command completes nothing. The files and folders checks come before valued because
// file- and folder-valued options are also listed in valued.
constexpr std::string_view kScriptEnd = R"(    *) return ;;
  esac
  local kind=$operands
  if _em5_cli_among "$previous" "$files"; then
    kind=files
  elif _em5_cli_among "$previous" "$folders"; then
    kind=folders
  elif _em5_cli_among "$previous" "$valued"; then
    return
  elif [[ $current == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$options" -- "$current")
    return
  fi
  case $kind in
    files)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$current")
      ;;
    folders)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -d -- "$current")
      ;;
  esac
}
complete -F _em5_cli em5-cli
)";

}  // namespace

// Hidden so that --help does not list it.
QCommandLineOption BashCompletionOption() {
  QCommandLineOption option(QStringList{"bash-completion"}, QString::fromUtf8("Вывести дополнение для bash."));
  option.setFlags(QCommandLineOption::HiddenFromHelp);
  return option;
}

std::string BashCompletionCase(std::string_view command, const QList<QCommandLineOption>& options,
                               const QString& operands) {
  std::string all;
  std::string valued;
  std::string files;
  std::string folders;
  for (const QCommandLineOption& option : options) {
    const std::string words = Words(option);
    AddWords(all, words);
    // An option without a value name takes no value, so it only goes into options.
    if (option.valueName().isEmpty()) continue;
    AddWords(valued, words);
    const Completed value = CompletedOf(option.valueName());
    if (value == Completed::Files) AddWords(files, words);
    if (value == Completed::Folders) AddWords(folders, words);
  }
  // For example, operands "ФАЙЛ" give operands='files', and a typed operand leaves the variable
  // unset.
  const Completed operand = CompletedOf(operands);
  const std::string_view operandKind = operand == Completed::Files     ? "files"
                                       : operand == Completed::Folders ? "folders"
                                                                       : "";
  // For command "list" with only -o ФАЙЛ this yields "    list)", then options, valued and files
  // all set to '-o --output', then ";;".
  std::string text = "    " + std::string(command) + ")\n";
  for (const auto& [variable, words] : {std::pair<std::string_view, std::string_view>{"options", all},
                                        {"valued", valued},
                                        {"files", files},
                                        {"folders", folders},
                                        {"operands", operandKind}}) {
    // Empty lists are skipped because the script's local declaration already sets every variable
    // to ''.
    if (!words.empty()) text += "      " + std::string(variable) + "='" + std::string(words) + "'\n";
  }
  return text + "      ;;\n";
}

std::string BashCompletionScript(const QList<QCommandLineOption>& programOptions, const QStringList& commands,
                                 const std::string& cases) {
  std::string first;
  // Program options come first, then the command names, all in the one word list offered at
  // COMP_CWORD 1.
  for (const QCommandLineOption& option : programOptions) AddWords(first, Words(option));
  for (const QString& command : commands) AddWords(first, ToUtf8(command));
  // The cases are inserted verbatim, so they must be the concatenated output of
  // BashCompletionCase.
  return std::string(kScriptStart) + first + std::string(kCasesStart) + cases + std::string(kScriptEnd);
}

}  // namespace em5::cli
