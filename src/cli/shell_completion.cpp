/*
 * Builds shell completion scripts for em5-cli from a text description of each command.
 * CompletionDescription turns a command's options into tab-separated lines: each option's names,
 * completion kind and offered words, plus one operands line. CompletionScript reads those lines
 * back into Command records with Read and renders them as a bash, zsh or fish script. The
 * program's own options go through the same text form under an empty name. Writer and reader both
 * look kinds up in kKindNames, whose names are the contract between them.
 */
#include "shell_completion.h"

#include <array>
#include <sstream>
#include <utility>

#include "toolkit/qt_text.h"

namespace em5::cli {

namespace {

// How a description names what completes a value or the operands.
constexpr std::array<std::pair<Completed, std::string_view>, 7> kKindNames = {{
    {Completed::Flag, "flag"},
    {Completed::Typed, "typed"},
    {Completed::Files, "files"},
    {Completed::Folders, "folders"},
    {Completed::Values, "values"},
    {Completed::List, "list"},
    {Completed::Locales, "locales"},
}};

// A kind missing from the table is written as "typed", so every written line names a kind the
// reader knows.
std::string_view KindName(Completed kind) {
  for (const auto& [known, name] : kKindNames) {
    if (known == kind) return name;
  }
  return "typed";
}

// An unknown or empty name reads as Typed, a value with nothing offered. This is what Read gets
// for a line that lacks its kind field, since missing fields are padded empty.
Completed KindNamed(std::string_view name) {
  for (const auto& [kind, known] : kKindNames) {
    if (known == name) return kind;
  }
  return Completed::Typed;
}

// What a value or an operand is, by the name the help gives it; any other
// (a number, a date, a text) is typed, with nothing to offer.
constexpr std::array<std::pair<std::string_view, Completed>, 5> kValueNames = {{
    {"ФАЙЛ", Completed::Files},
    {"ФАЙЛ|АДРЕС", Completed::Files},  // a file, or a server's address typed out
    {"АРХИВ", Completed::Files},
    {"СЫРОЙ_ДАМП", Completed::Files},
    {"ПАПКА", Completed::Folders},
}};

// The value name must match a table entry exactly after UTF-8 conversion. "ФАЙЛ" gives Files,
// while a name such as "N" or "K" is Typed.
Completed CompletedOf(const QString& valueName) {
  const std::string name = ToUtf8(valueName);
  for (const auto& [known, completed] : kValueNames) {
    if (name == known) return completed;
  }
  return Completed::Typed;
}

// An option as a description has it: its names as typed ("-o", "--output"),
// what its value is and the words offered for it.
struct Option {
  std::vector<std::string> names;
  // Flag means the option takes no value.
  Completed kind = Completed::Flag;
  std::vector<std::string> values;
};

struct Command {
  std::string name;
  std::string summary;
  std::vector<Option> options;
  Completed operands = Completed::Flag;  // Flag: none
};

// Empty pieces are dropped, so doubled or trailing separators add no empty words and an empty text
// gives no parts.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, separator);) {
    if (!part.empty()) parts.push_back(part);
  }
  return parts;
}

// The separator goes only between words, so one word or none yields no separator.
std::string Join(const std::vector<std::string>& words, std::string_view separator = " ") {
  std::string text;
  for (const std::string& word : words) {
    if (!text.empty()) text += separator;
    text += word;
  }
  return text;
}

// A description read back: "option\tNAMES\tKIND\tVALUES" lines and one
// "operands\tKIND" line.
Command Read(const CompletedCommand& described) {
  // Each description line is split on tabs and padded to four fields, so missing trailing fields
  // read as empty. Any line whose first field is not "operands" is taken as an option.
  Command command{.name = described.name, .summary = described.summary, .options = {}, .operands = Completed::Flag};
  for (const std::string& line : Split(described.description, '\n')) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    fields.resize(4);
    if (fields[0] == "operands") {
      command.operands = KindNamed(fields[1]);
    } else {
      // Names and words are split on spaces. "option\t-o --output\tfiles\t" gives the names -o and
      // --output, the kind Files and no values.
      command.options.push_back({Split(fields[1], ' '), KindNamed(fields[2]), Split(fields[3], ' ')});
    }
  }
  return command;
}

std::vector<Command> ReadAll(const std::vector<CompletedCommand>& commands) {
  std::vector<Command> read;
  for (const CompletedCommand& command : commands) read.push_back(Read(command));
  return read;
}

// The options of a command whose value is of `kind`, their names joined.
std::string NamesOf(const Command& command, Completed kind) {
  std::vector<std::string> names;
  for (const Option& option : command.options) {
    if (option.kind == kind) names.insert(names.end(), option.names.begin(), option.names.end());
  }
  return Join(names);
}

// Single-quoted for a shell: a quote as '\''.
std::string Quoted(std::string_view text) {
  std::string quoted = "'";
  // Each single quote closes the quoted text, adds an escaped quote and reopens it, so it's
  // becomes 'it'\''s'.
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// --- bash ---

constexpr std::string_view kBashStart = R"sh(# bash completion for em5-cli, written by `em5-cli --completion bash` from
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
    mapfile -t COMPREPLY < <(compgen -W )sh";

// kBashStart ends partway through the first-word compgen command. BashScript puts the quoted
// first-word list between it and this text, which finishes that line and opens the case on the
// command word.
constexpr std::string_view kBashCases = R"sh( -- "$current")
    return
  fi
  # Each command sets its options, those that take a value, those whose value
  # is a file, a folder, a locale, one of some words or a list of them, and
  # what its operands are.
  local options='' valued='' files='' folders='' locales='' lists='' operands=''
  local -A choices=()
  case ${COMP_WORDS[1]} in
)sh";

// After the command's case, the previous word chooses the completion. A file or folder option
// completes paths, and a locale option offers locale -a. An option with choices offers its words,
// for a list only after the last comma. Any other valued option offers nothing. A word starting
// with - offers the options, and anything else follows the operands' kind.
constexpr std::string_view kBashEnd = R"sh(    *) return ;;
  esac
  local kind=$operands
  if _em5_cli_among "$previous" "$files"; then
    kind=files
  elif _em5_cli_among "$previous" "$folders"; then
    kind=folders
  elif _em5_cli_among "$previous" "$locales"; then
    mapfile -t COMPREPLY < <(compgen -W "$(locale -a 2>/dev/null)" -- "$current")
    return
  elif [[ -n ${choices[$previous]+set} ]]; then
    if _em5_cli_among "$previous" "$lists"; then
      # A list: the words after its last comma.
      local last=${current##*,}
      mapfile -t COMPREPLY < <(compgen -P "${current%"$last"}" -W "${choices[$previous]}" -- "$last")
    else
      mapfile -t COMPREPLY < <(compgen -W "${choices[$previous]}" -- "$current")
    fi
    return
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
)sh";

// Produces one case arm that sets only the variables that are non-empty. choices maps every name
// of a Values or List option to the same word list, so -x and --xx both index it.
std::string BashCase(const Command& command) {
  std::vector<std::string> all;
  std::vector<std::string> valued;
  std::vector<std::string> choices;
  for (const Option& option : command.options) {
    all.insert(all.end(), option.names.begin(), option.names.end());
    // Every non-Flag option counts as valued, Typed included, so the script offers nothing after
    // an option whose value is typed out.
    if (option.kind != Completed::Flag) valued.insert(valued.end(), option.names.begin(), option.names.end());
    if (option.kind != Completed::Values && option.kind != Completed::List) continue;
    for (const std::string& name : option.names) choices.push_back("[" + name + "]=" + Quoted(Join(option.values)));
  }
  // Operands of any other kind leave operands empty, and the final case then completes nothing for
  // them.
  const std::string_view operands = command.operands == Completed::Files     ? "files"
                                    : command.operands == Completed::Folders ? "folders"
                                                                             : "";
  std::string text = "    " + command.name + ")\n";
  for (const auto& [variable, words] : {std::pair<std::string_view, std::string>{"options", Join(all)},
                                        {"valued", Join(valued)},
                                        {"files", NamesOf(command, Completed::Files)},
                                        {"folders", NamesOf(command, Completed::Folders)},
                                        {"locales", NamesOf(command, Completed::Locales)},
                                        {"lists", NamesOf(command, Completed::List)},
                                        {"operands", std::string(operands)}}) {
    if (!words.empty()) text += "      " + std::string(variable) + "=" + Quoted(words) + "\n";
  }
  if (!choices.empty()) text += "      choices=(" + Join(choices) + ")\n";
  return text + "      ;;\n";
}

// The first word offers the program's options and then the command names, and the case arms follow
// the commands' order.
std::string BashScript(const Command& program, const std::vector<Command>& commands) {
  std::vector<std::string> first;
  for (const Option& option : program.options) first.insert(first.end(), option.names.begin(), option.names.end());
  std::string cases;
  for (const Command& command : commands) {
    first.push_back(command.name);
    cases += BashCase(command);
  }
  return std::string(kBashStart) + Quoted(Join(first)) + std::string(kBashCases) + cases + std::string(kBashEnd);
}

// --- zsh ---

// What _arguments completes a value or an operand with.
std::string ZshAction(const Option& option) {
  // Flag and Typed return a single space, which _arguments takes as a value with a message but no
  // candidates.
  switch (option.kind) {
    case Completed::Flag:
    case Completed::Typed:
      return " ";
    case Completed::Files:
      return "_files";
    case Completed::Folders:
      return "_files -/";
    case Completed::Values:
      return "(" + Join(option.values) + ")";
    case Completed::List:
      return "{_values -s , value " + Join(option.values) + "}";
    case Completed::Locales:
      // Locales leaves the switch and gets the locale -a action below.
      break;
  }
  return R"sh({compadd -- ${(f)"$(locale -a 2>/dev/null)"}})sh";
}

// An option as _arguments takes it: "(-o --output)"{-o,--output}":value:_files".
std::string ZshOptionArgument(const Option& option) {
  std::string names = Join(option.names);
  // An option with several names gets an exclusion group and a brace expansion, so none of its
  // names is offered again once one is used. A single name is just quoted.
  std::string argument = option.names.size() > 1
                             ? Quoted("(" + names + ")") + "{" + Join(option.names, ",") + "}"
                             : Quoted(names);
  // Only options that take a value get the ":value:" part with their action.
  if (option.kind != Completed::Flag) argument += Quoted(":value:" + ZshAction(option));
  return argument;
}

// The second word completes command names with their summaries, plus the program's options. For
// later words, the command word is shifted off and CURRENT decremented, so _arguments sees only
// that command's arguments.
std::string ZshScript(const Command& program, const std::vector<Command>& commands) {
  std::string text = R"sh(#compdef em5-cli
# zsh completion for em5-cli, written by `em5-cli --completion zsh` from the
# command lines of its commands.

_em5_cli() {
  if (( CURRENT == 2 )); then
    local -a commands=(
)sh";
  for (const Command& command : commands) {
    std::string entry = command.name + ":";
    // Colons in a summary are escaped because _describe splits each entry at its first unescaped
    // colon into name and description.
    for (const char c : command.summary) entry += c == ':' ? std::string("\\:") : std::string(1, c);
    text += "      " + Quoted(entry) + "\n";
  }
  std::vector<std::string> programOptions;
  for (const Option& option : program.options) {
    programOptions.insert(programOptions.end(), option.names.begin(), option.names.end());
  }
  text += "    )\n    _describe -t commands command commands\n    compadd -- " + Join(programOptions) +
          "\n    return\n  fi\n  local command=$words[2]\n  shift words\n  (( CURRENT-- ))\n  case $command in\n";
  for (const Command& command : commands) {
    text += "    " + command.name + ")\n      _arguments -s -S";
    for (const Option& option : command.options) text += " \\\n        " + ZshOptionArgument(option);
    // Operands of a kind other than files or folders add no positional spec.
    if (command.operands == Completed::Files) text += " \\\n        '*:file:_files'";
    if (command.operands == Completed::Folders) text += " \\\n        '*:folder:_files -/'";
    text += "\n      ;;\n";
  }
  // Running from the function name means the file was autoloaded as a completion function;
  // otherwise, when sourced, it registers itself with compdef.
  return text + R"sh(  esac
}

if [[ $funcstack[1] == _em5_cli ]]; then
  _em5_cli "$@"
else
  compdef _em5_cli em5-cli
fi
)sh";
}

// --- fish ---

std::string FishScript(const Command& program, const std::vector<Command>& commands) {
  // "complete -c em5-cli -f" turns off file completion by default, so files are offered only where
  // a line asks with -F or -r -F.
  std::string text = R"sh(# fish completion for em5-cli, written by `em5-cli --completion fish` from
# the command lines of its commands.

complete -c em5-cli -f
)sh";
  const auto names = [](const Option& option) {
    std::string flags;
    // A two-character name such as "-o" becomes "-s o", and any longer name drops its first two
    // characters, so "--output" becomes "-l output".
    for (const std::string& name : option.names) flags += (name.size() == 2 ? " -s " : " -l ") + name.substr(name.size() == 2 ? 1 : 2);
    return flags;
  };
  // Writes one complete line per option. For a List option it first writes a helper function
  // printing the words, which __fish_complete_list calls after splitting the typed value on
  // commas.
  const auto completion = [&text, &names](const std::string& condition, const std::string& helper,
                                          const Option& option) {
    std::string line = "complete -c em5-cli -n " + Quoted(condition) + names(option);
    switch (option.kind) {
      case Completed::Flag:
        break;
      case Completed::Typed:
        line += " -x";
        break;
      case Completed::Files:
        line += " -r -F";
        break;
      case Completed::Folders:
        line += " -x -a '(__fish_complete_directories)'";
        break;
      case Completed::Values:
        line += " -x -a " + Quoted(Join(option.values));
        break;
      case Completed::List:
        text += "function " + helper + "\n    printf '%s\\n' " + Join(option.values) + "\nend\n";
        line += " -x -a " + Quoted("(__fish_complete_list , " + helper + ")");
        break;
      case Completed::Locales:
        line += " -x -a '(locale -a 2>/dev/null)'";
        break;
    }
    text += line + "\n";
  };
  // The program's options are offered only while no command has been typed yet.
  for (const Option& option : program.options) completion("__fish_use_subcommand", {}, option);
  for (const Command& command : commands) {
    text += "complete -c em5-cli -n __fish_use_subcommand -a " + command.name + " -d " + Quoted(command.summary) + "\n";
  }
  for (const Command& command : commands) {
    const std::string condition = "__fish_seen_subcommand_from " + command.name;
    for (const Option& option : command.options) {
      // The helper name joins the command's name with the option's last name minus two characters,
      // so "sample" with --damage gives __em5_cli_sample_damage.
      completion(condition, "__em5_cli_" + command.name + "_" + option.names.back().substr(2), option);
    }
    // File operands turn file completion back on for that command with -F.
    if (command.operands == Completed::Files) text += "complete -c em5-cli -n " + Quoted(condition) + " -F\n";
    if (command.operands == Completed::Folders) {
      text += "complete -c em5-cli -n " + Quoted(condition) + " -a '(__fish_complete_directories)'\n";
    }
  }
  return text;
}

}  // namespace

// The option is hidden from help, so it appears only where the program asks for it by name.
QCommandLineOption CompletionOption() {
  QCommandLineOption option(QStringList{"completion"},
                            QString::fromUtf8("Вывести дополнение для оболочки (%1).").arg(ToQString(kCompletedShells)),
                            QString::fromUtf8("ОБОЛОЧКА"));
  option.setFlags(QCommandLineOption::HiddenFromHelp);
  return option;
}

QCommandLineOption CompletionDescriptionOption() {
  QCommandLineOption option(QStringList{"completion-description"},
                            QString::fromUtf8("Вывести параметры команды для дополнения."));
  option.setFlags(QCommandLineOption::HiddenFromHelp);
  return option;
}

// Produces the text Read parses: one option line per option, then one operands line. A name of one
// character gets "-" and longer names get "--". The kind comes from the value name unless offered
// has an entry under the option's first name, in which case that entry's kind and words win.
std::string CompletionDescription(const QList<QCommandLineOption>& options,
                                  const QMap<QString, OfferedValues>& offered, const QString& operands) {
  std::string text;
  for (const QCommandLineOption& option : options) {
    std::vector<std::string> names;
    for (const QString& name : option.names()) names.push_back((name.size() == 1 ? "-" : "--") + ToUtf8(name));
    Completed kind = option.valueName().isEmpty() ? Completed::Flag : CompletedOf(option.valueName());
    QStringList values;
    if (const auto known = offered.find(option.names().constFirst()); known != offered.end()) {
      kind = known->kind;
      values = known->values;
    }
    // The fields are tab-separated and the names and words space-separated, matching the splits in
    // Read.
    text += "option\t" + Join(names) + "\t" + std::string(KindName(kind)) + "\t" + ToUtf8(values.join(' ')) + "\n";
  }
  // Operands whose name is not in kValueNames would read as Typed and are written as flag, which
  // the scripts treat as no operands. An empty operand name also ends up as flag this way.
  const Completed operandKind = CompletedOf(operands);
  return text + "operands\t" +
         std::string(operandKind == Completed::Typed ? KindName(Completed::Flag) : KindName(operandKind)) + "\n";
}

std::string CompletionScript(std::string_view shell, const std::string& programOptions,
                             const std::vector<CompletedCommand>& commands) {
  // The program's options are read as a command with an empty name and summary.
  const Command program = Read({.name = {}, .summary = {}, .description = programOptions});
  const std::vector<Command> read = ReadAll(commands);
  if (shell == "bash") return BashScript(program, read);
  if (shell == "zsh") return ZshScript(program, read);
  if (shell == "fish") return FishScript(program, read);
  // An unsupported shell name gives an empty script.
  return {};
}

}  // namespace em5::cli
