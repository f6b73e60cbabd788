/*
 * Implements the command-line layer that em5-cli commands share. CommandLine wraps a
 * QCommandLineParser: commands register their options and operands, then parse() reports errors
 * and repeats, handles the options that print and stop, and checks --locale. Only after that do
 * file(), number(), range() and listingForm() read values, throwing Failure on usage errors.
 * Arguments travel as QString, with each non-UTF-8 byte kept as the lone surrogate U+DC00 + byte,
 * and ArgumentBytes restores the bytes for paths and display. The Qt application and the parser's
 * translation are created lazily through a global pointer to main's ApplicationOnDemand.
 * CommandOutput buffers into a NewFile that is committed at finish().
 */
#include "command_line.h"

#include <QCoreApplication>
#include <QTranslator>

#include <cstdio>
#include <system_error>

#include "cli/shell_completion.h"
#include "files/terminal_text.h"
#include "files/failure_codes.h"
#include "reports/workbook.h"
#include "image/cp1251.h"
#include "toolkit/program_options.h"

namespace em5::cli {

namespace {

// Writes the bytes as they are, with no terminating NUL needed; a short write is not reported.
void WriteTo(std::FILE* stream, std::string_view text) { std::fwrite(text.data(), 1, text.size(), stream); }

// Uses the last name, so {"o", "output"} gives "--output".
QString OptionName(const QCommandLineOption& option) { return "--" + option.names().constLast(); }

// The lone surrogates that stand for bytes which are not part of a UTF-8
// character.
constexpr char16_t kFirstByteSurrogate = 0xDC00;
constexpr char16_t kLastByteSurrogate = 0xDCFF;

// A file whose name begins with '-' reads as options unless "--" comes
// before it: a hint for the first such name given.
QString NameTakenForOptionsHint(const QStringList& arguments) {
  // Skips the program name and stops at "--", since everything after it is an operand.
  for (const QString& argument : arguments.mid(1)) {
    if (argument == "--") break;
    std::error_code error;
    // Size above 1 excludes "-" alone, which stands for standard output. The error_code overload
    // makes a failed stat count as not existing instead of throwing.
    if (argument.size() > 1 && argument.startsWith('-') && std::filesystem::exists(LocalPath(argument), error)) {
      return QString::fromUtf8(" «%1» — это файл? Имена, начинающиеся с «-», пишите после «--».").arg(argument);
    }
  }
  return {};
}

}  // namespace

// Qt forms its message during parse, so parsing again after installing the translation yields the
// Russian text.
QString ParseErrorText(QCommandLineParser& parser, const QStringList& arguments) {
  // Qt words its errors as it parses: the arguments fail again, in Russian.
  InstallParserTranslation();
  parser.parse(arguments);
  const QStringList unknown = parser.unknownOptionNames();
  if (unknown.isEmpty()) return parser.errorText();
  // Qt names the option without its dashes; the user typed them.
  const QString& name = unknown.constFirst();
  QString typed = (name.size() == 1 ? "-" : "--") + name;
  for (const QString& argument : arguments.mid(1)) {
    if (argument == "--") break;
    // Strips "=value" and matches both "-x" and "--name". For example "--bogus=1" with name
    // "bogus" yields "--bogus". Without a match, the dashes are guessed from the name's length.
    if (argument.section('=', 0, 0).endsWith("-" + name) && argument.startsWith('-')) {
      typed = argument.section('=', 0, 0);
      break;
    }
  }
  return QString::fromUtf8("Неизвестный параметр «%1».").arg(typed);
}

// usage is true, so PrintFailure appends the pointer to --help.
Failure UsageFailure(const QString& message) { return Failure{message, true, {}}; }

namespace {

// Keeps the structured failure beside the worded "FILE: reason" message.
Failure FailureOfFile(const QString& file, const em5::Failure& failure) {
  Failure failed = FileFailure(file, FailureMessage(failure));
  failed.failure = failure;
  return failed;
}

}  // namespace

Failure OpenFailure(const QString& file, const ReadResult& read) {
  return FailureOfFile(file, ReadFailureOf(read.error));
}

Failure WriteFailure(const QString& file, const WriteResult& result) {
  // The result must be a failed one; on a written result value() throws std::bad_optional_access.
  return FailureOfFile(file, WriteFailureOf(result).value());
}

Failure FileFailure(const QString& file, std::string_view reason) {
  // The reason is stored twice: once after the file name in message and once alone in reason.
  return Failure{file + ": " + ToQString(reason), false, ToQString(reason)};
}

namespace {

// UTF-8 as it is, each other byte as the lone surrogate U+DC00 + byte.
QString BytesText(std::string_view bytes) {
  // DecodeUtf8 gives a code point and a length. Valid sequences are copied as text; otherwise each
  // byte of the length becomes a surrogate, e.g. a lone 0xE9 becomes U+DCE9. The loop relies on
  // the length being at least 1.
  QString text;
  for (std::size_t at = 0; at < bytes.size();) {
    const Decoded d = DecodeUtf8(bytes, at);
    if (d.cp) {
      text += ToQString(bytes.substr(at, d.length));
    } else {
      for (std::size_t byte = at; byte < at + d.length; ++byte) {
        text += QChar(static_cast<char16_t>(kFirstByteSurrogate + static_cast<unsigned char>(bytes[byte])));
      }
    }
    at += d.length;
  }
  return text;
}

}  // namespace

QStringList ArgumentTexts(int argc, const char* const* argv) {
  QStringList texts;
  // argv entries are NUL-terminated, so an argument can never carry a zero byte.
  for (int i = 0; i < argc; ++i) texts << BytesText(argv[i]);
  return texts;
}

QString PathText(const std::filesystem::path& path) { return BytesText(path.native()); }

// Copies the runs between marks as UTF-8 and replaces each mark with its byte. For example "a",
// U+DCE9, "b" becomes the bytes 'a', 0xE9, 'b'.
std::string ArgumentBytes(const QString& argument) {
  std::string bytes;
  qsizetype from = 0;
  for (qsizetype i = 0; i < argument.size(); ++i) {
    const char16_t unit = argument[i].unicode();
    // A low surrogate that follows a high surrogate is half of a real character and is kept as
    // text.
    const bool loneLow = argument[i].isLowSurrogate() && (i == 0 || !argument[i - 1].isHighSurrogate());
    if (!loneLow || unit < kFirstByteSurrogate || unit > kLastByteSurrogate) continue;
    bytes += ToUtf8(argument.mid(from, i - from));
    // The unit lies in 0xDC00..0xDCFF here, so the result is 0..255.
    bytes += static_cast<char>(unit - kFirstByteSurrogate);
    from = i + 1;
  }
  return bytes + ToUtf8(argument.mid(from));
}

// The path gets exactly the bytes the user typed, whatever their encoding.
std::filesystem::path LocalPath(const QString& file) { return ArgumentBytes(file); }

std::string Shown(const QString& text) { return TerminalText(ArgumentBytes(text)); }

std::string ShownInJson(const QString& text) { return Utf8Text(ArgumentBytes(text)); }

void PrintError(std::string_view command, const QString& message) {
  std::string line(kProgramName);
  // For example "em5-cli list: message", or "em5-cli: message" without a command.
  if (!command.empty()) line.append(" ").append(command);
  line.append(": ").append(Shown(message)).append("\n");
  WriteTo(stderr, line);
}

void PrintFailure(std::string_view command, const Failure& failure) {
  QString message = failure.message;
  if (failure.usage) {
    // For command "list" this appends " Справка: em5-cli list --help".
    const QString help = ToQString(kProgramName) + (command.empty() ? QString() : " " + ToQString(command));
    message += QString::fromUtf8(" Справка: %1 --help").arg(help);
  }
  PrintError(command, message);
}

namespace {

// Set only while main's ApplicationOnDemand lives; NeedApplication reads it.
ApplicationOnDemand* theApplication = nullptr;

}  // namespace

// argc is kept by reference because QCoreApplication requires argc and argv to stay valid for its
// whole life.
ApplicationOnDemand::ApplicationOnDemand(int& argc, char** argv) : argc_(argc), argv_(argv) {
  theApplication = this;
}

ApplicationOnDemand::~ApplicationOnDemand() { theApplication = nullptr; }

void NeedApplication() {
  // Does nothing when an application already exists or no ApplicationOnDemand is alive.
  if (QCoreApplication::instance() || !theApplication) return;
  theApplication->application_ = std::make_unique<QCoreApplication>(theApplication->argc_, theApplication->argv_);
}

void InstallParserTranslation() {
  // The flag is set before loading, so a failed load is not retried on later calls.
  static bool installed = false;
  if (installed) return;
  installed = true;
  NeedApplication();
  // Parented to the application so that it is deleted with it; it is installed only when the texts
  // load.
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (LoadToolkitTexts(*translator)) QCoreApplication::installTranslator(translator);
}

void PrintHelp(const QCommandLineParser& parser, std::string_view command, const QString& syntax) {
  InstallParserTranslation();
  QString usage = ToQString(kProgramName);
  if (!command.empty()) usage += " " + ToQString(command);
  WriteTo(stdout, ToUtf8(HelpText(parser, usage + " " + syntax)));
}

CommandLine::CommandLine(std::string_view command, const QString& syntax, const QString& description)
    : command_(command),
      syntax_(syntax),
      help_(HelpOption()),
      version_(VersionOption()),
      locale_(LocaleOption()),
      completion_(CompletionDescriptionOption()),
      chosenLocale_(QLocale::system()) {
  parser_.setApplicationDescription(description);
  // help, version and locale go through addOptions so the completion lists them; completion_ is
  // added to the parser alone, so it is never offered.
  addOptions({help_, version_, locale_});
  // Keyed by the option's first name, as offerValues keys its entries.
  offered_[locale_.names().constFirst()] = {.kind = Completed::Locales, .values = {}};
  parser_.addOption(completion_);
}

void CommandLine::addOptions(const QList<QCommandLineOption>& options) {
  parser_.addOptions(options);
  options_ += options;
}

void CommandLine::addOperands(const QString& name, const QString& description, const QString& syntax) {
  parser_.addPositionalArgument(name, description, syntax);
  // Only the last operand name registered is kept for the completion.
  operands_ = name;
}

bool CommandLine::parse(const QStringList& arguments) {
  // A parse error gets the translated text plus the hint about file names starting with '-'.
  if (!parser_.parse(arguments)) throw UsageFailure(ParseErrorText(parser_, arguments) + NameTakenForOptionsHint(arguments));
  for (const QString& name : parser_.optionNames()) {
    // values() is empty for an option without a value, so only repeated valued options are refused
    // here.
    if (!repeatable_.contains(name) && parser_.values(name).size() > 1) {
      const QString given = (name.size() == 1 ? "-" : "--") + name;
      throw UsageFailure(QString::fromUtf8("Параметр «%1» указан больше одного раза.").arg(given));
    }
  }
  // Help, version and completion are checked in this order; each prints, and false tells the
  // command to stop without working.
  if (parser_.isSet(help_)) {
    PrintHelp(parser_, command_, syntax_);
    return false;
  }
  if (parser_.isSet(version_)) {
    WriteTo(stdout, VersionLine(kProgramName));
    return false;
  }
  if (parser_.isSet(completion_)) {
    WriteTo(stdout, CompletionDescription(options_, offered_, operands_));
    return false;
  }
  if (parser_.isSet(locale_)) {
    const QString name = parser_.value(locale_);
    chosenLocale_ = QLocale(name);
    // QLocale gives language C for a name it does not know, so C from anything but "C" or "POSIX"
    // means an unknown name; "xx_YY" fails while "ru_RU" passes.
    const bool plain = name == "C" || name == "POSIX";
    if (chosenLocale_.language() == QLocale::C && !plain) {
      throw UsageFailure(QString::fromUtf8("Неизвестные региональные настройки «%1».").arg(name));
    }
  }
  return true;
}

QString CommandLine::file() const {
  // files() already throws on zero operands, so this adds only the error for two or more, listing
  // the extra ones.
  const QStringList given = files();
  if (given.size() > 1) {
    throw UsageFailure(QString::fromUtf8("Лишние аргументы: %1.").arg(given.mid(1).join(' ')));
  }
  return given.constFirst();
}

QString CommandLine::outputFile(const QCommandLineOption& option, const QString& missing) const {
  if (!parser_.isSet(option)) throw UsageFailure(missing);
  const QString file = parser_.value(option);
  // An explicit empty value such as -o '' is refused, naming the option, e.g. "--output".
  if (file.isEmpty()) throw UsageFailure(QString::fromUtf8("%1: пустое имя файла.").arg(OptionName(option)));
  return file;
}

QString CommandLine::outputOrStandard(const QCommandLineOption& option) const {
  // missing is empty here, but it is never thrown because isSet was checked first.
  return parser_.isSet(option) ? outputFile(option, {}) : ToQString(kStandardStreamName);
}

void CommandLine::offerValues(const QCommandLineOption& option, const QStringList& values, bool list) {
  // A list offer completes comma-separated values; otherwise a single value is completed.
  offered_[option.names().constFirst()] = {.kind = list ? Completed::List : Completed::Values, .values = values};
}

// Every alias is added because parse() checks each name the parser found.
void CommandLine::allowRepeating(const QCommandLineOption& option) { repeatable_ += option.names(); }

QStringList CommandLine::files() const {
  const QStringList given = parser_.positionalArguments();
  if (given.isEmpty()) throw UsageFailure(QString::fromUtf8("Не указан файл."));
  return given;
}

std::uint32_t CommandLine::number(const QCommandLineOption& option, std::uint32_t highest, std::uint32_t fallback,
                                  std::uint32_t lowest) const {
  // A fallback is returned without the range check.
  if (!parser_.isSet(option)) return fallback;
  const QString text = parser_.value(option);
  bool ok = false;
  // toUInt rejects text that is not a decimal number fitting in uint. With lowest 1 and highest
  // 10, "0" or "abc" throws.
  const uint value = text.toUInt(&ok, 10);
  if (!ok || value < lowest || value > highest) {
    throw UsageFailure(QString::fromUtf8("%1: нужно целое число от %2 до %3, а не «%4».")
                           .arg(OptionName(option))
                           .arg(lowest)
                           .arg(highest)
                           .arg(text));
  }
  return value;
}

IndexRange CommandLine::range(const QCommandLineOption& from, const QCommandLineOption& to,
                              std::uint32_t highest) const {
  // Missing ends default to 0 and highest. With highest 99, --from 5 alone gives 5..99, while
  // --from 7 --to 3 throws.
  const IndexRange range{number(from, highest, 0), number(to, highest, highest)};
  if (range.first > range.last) {
    throw UsageFailure(QString::fromUtf8("%1 больше, чем %2.").arg(OptionName(from), OptionName(to)));
  }
  return range;
}

ListingForm CommandLine::listingForm(std::initializer_list<FormOption> forms) const {
  // Points into the initializer list, which lives for the whole call.
  const FormOption* chosen = nullptr;
  // The analyzer takes the begin of an initializer list for possibly null.
  // NOLINTNEXTLINE(clang-analyzer-core.NullDereference)
  for (const FormOption& form : forms) {
    if (!parser_.isSet(form.option)) continue;
    // A second form given throws, naming both options in list order.
    if (chosen) {
      throw UsageFailure(
          QString::fromUtf8("Нельзя указать %1 и %2 вместе.").arg(OptionName(chosen->option), OptionName(form.option)));
    }
    chosen = &form;
  }
  return chosen ? chosen->form : ListingForm::Table;
}

QCommandLineOption LocaleOption() {
  return QCommandLineOption(QStringList{"locale"},
                            QString::fromUtf8("Региональные настройки, как их даёт QLocale(ИМЯ): десятичный "
                                              "разделитель чисел и краткая форма даты. По умолчанию — настройки "
                                              "системы."),
                            QString::fromUtf8("ИМЯ"));
}

QCommandLineOption JsonLinesOption() {
  return QCommandLineOption(QStringList{"jsonl"},
                            QString::fromUtf8("Вывести JSON Lines: по записи в строке, с именами на английском, "
                                              "числами и временем ISO 8601, не зависящими от региональных "
                                              "настроек."));
}

QCommandLineOption CsvOption() {
  return QCommandLineOption(QStringList{"csv"},
                            QString::fromUtf8("Вывести CSV (RFC 4180); поля разделяет «;», где десятичный "
                                              "разделитель — запятая, иначе «,»."));
}

QCommandLineOption PdfOutputOption() {
  return QCommandLineOption(QStringList{"o", "output"},
                            QString::fromUtf8("Файл PDF, который нужно записать; «-» — стандартный вывод."),
                            QString::fromUtf8("ФАЙЛ"));
}

OpenReport OpenFirstFile(const QString& file, MainScreen& screen, BatchDialogs& dialogs, AlongFrames along) {
  // Only NotOpened throws; any other outcome is returned to the caller.
  const OpenReport report = OpenImageFile(screen, LocalPath(file), dialogs, along);
  if (report.outcome == OpenOutcome::NotOpened) throw OpenFailure(file, report.read);
  ProtectInput(report.read.identity);
  return report;
}

bool OpenAnyImage(std::string_view command, const QString& file, MainScreen& screen, AlongFrames along) {
  return OpenAnyFile(command, file, screen, along).outcome == OpenOutcome::Accepted;
}

OpenReport OpenAnyFile(std::string_view command, const QString& file, MainScreen& screen, AlongFrames along) {
  BatchDialogs dialogs;
  const OpenReport report = OpenFirstFile(file, screen, dialogs, along);
  // NotOpened has already thrown, so this branch is an image that opened but was not accepted:
  // warn and carry on.
  if (report.outcome != OpenOutcome::Accepted) {
    PrintError(command, file + ": " + ToQString(FailureText(ImageSumFailure())));
  }
  return report;
}

std::unique_ptr<NewFile> OpenOutput(const QString& path) {
  // kStandardStreamName ("-") selects standard output; any other name is opened as a file.
  auto file = path == ToQString(kStandardStreamName) ? std::make_unique<NewFile>(NewFile::StandardOutput{})
                                                      : std::make_unique<NewFile>(LocalPath(path));
  // Checked before anything is drawn or written, so a refused target fails early.
  if (!file->result().written()) throw WriteFailure(path, file->result());
  return file;
}

void CommitOutput(NewFile& file, const QString& path) {
  const WriteResult written = file.commit();
  if (!written.written()) throw WriteFailure(path, written);
}

QString StandardOutputName() { return QString::fromUtf8("стандартный вывод"); }

CommandOutput::CommandOutput(const QString& path)
    : path_(path), file_(OpenOutput(path)), buffer_([this](std::string_view piece) { return file_->write(piece); }) {}

bool CommandOutput::toStandardOutput() const { return path_ == ToQString(kStandardStreamName); }

void CommandOutput::finish() {
  const QString name = toStandardOutput() ? StandardOutputName() : path_;
  // A write error the buffer recorded is handed to the file before flushing, so commit reports it.
  if (buffer_.error() != 0) file_->fail(buffer_.error());
  buffer_.flush();
  CommitOutput(*file_, name);
}

void WriteOutputBytes(const QString& path, std::span<const std::uint8_t> bytes) {
  CommandOutput output(path);
  // The bytes are copied into the buffer's text and written out by finish().
  output.buffer().text().assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  output.finish();
}

QCommandLineOption OutputOption(const QString& description) {
  return QCommandLineOption(QStringList{"o", "output"}, description, QString::fromUtf8("ФАЙЛ"));
}

ListingOptions::ListingOptions(CommandLine& line, Offers offers)
    : line_(line),
      json_(QStringList{"json"}, QString::fromUtf8("Вывести один документ JSON.")),
      jsonLines_(JsonLinesOption()),
      csv_(CsvOption()),
      output_(OutputOption(QString::fromUtf8("Записать вывод в файл (целиком или никак); имя на .xlsx — книга "
                                              "Excel; «-» — стандартный вывод."))),
      strict_(QStringList{"strict"},
              QString::fromUtf8("Код завершения 1, если образ не принят (список всё равно выводится).")) {
  line.addOptions({json_, jsonLines_, csv_, output_});
  // --strict is registered only when the command offers it.
  if (offers.strict) line.addOptions({strict_});
}

ListingForm ListingOptions::form() const {
  const ListingForm chosen =
      line_.listingForm({{json_, ListingForm::Json}, {jsonLines_, ListingForm::JsonLines}, {csv_, ListingForm::Csv}});
  // The extension test ignores case, so "Out.XLSX" gives a workbook; the default "-" never does.
  if (!output().toLower().endsWith(ToQString(reports::kWorkbookExtension))) return chosen;
  if (chosen != ListingForm::Table) {
    throw UsageFailure(QString::fromUtf8("Книга Excel (-o ФАЙЛ.xlsx) — вид вывода сама по себе: без --json, "
                                         "--jsonl и --csv."));
  }
  return ListingForm::Workbook;
}

QString ListingOptions::output() const { return line_.outputOrStandard(output_); }

int ListingOptions::exitCode(bool accepted) const {
  // Without --strict the exit code is always success; with it, an image that is not accepted gives
  // 1.
  return accepted || !line_.parser().isSet(strict_) ? kExitSuccess : kExitNotAccepted;
}

}  // namespace em5::cli
