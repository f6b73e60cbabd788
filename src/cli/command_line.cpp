#include "command_line.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTranslator>

#include <cstdio>

#include "files/file_messages.h"

namespace em5::cli {

namespace {

// The texts of QCommandLineParser (Qt 6) that em5-cli shows, in Russian; its
// usage line is replaced by PrintHelp.
struct ParserText {
  const char* source;
  const char* russian;
};
constexpr ParserText kParserTexts[] = {
    {"Unknown option '%1'.", "Неизвестный параметр «%1»."},
    {"Unknown options: %1.", "Неизвестные параметры: %1."},
    {"Missing value after '%1'.", "Не указано значение после «%1»."},
    {"Unexpected value after '%1'.", "Лишнее значение после «%1»."},
    {"Options:", "Параметры:"},
    {"Arguments:", "Аргументы:"},
};

class ParserTranslator : public QTranslator {
 public:
  using QTranslator::QTranslator;
  QString translate(const char* context, const char* sourceText, const char*, int) const override {
    if (qstrcmp(context, "QCommandLineParser") != 0) return {};
    for (const ParserText& text : kParserTexts) {
      if (qstrcmp(sourceText, text.source) == 0) return QString::fromUtf8(text.russian);
    }
    return {};
  }
  bool isEmpty() const override { return false; }
};

void WriteTo(std::FILE* stream, std::string_view text) { std::fwrite(text.data(), 1, text.size(), stream); }

QString OptionName(const QCommandLineOption& option) { return "--" + option.names().constLast(); }

std::string_view OpenFailureReason(const QString& file, ReadStatus status) {
  if (status == ReadStatus::ReadFailed) return "ошибка чтения";
  const QFileInfo info(file);
  if (!info.exists()) return "файл не найден";
  if (info.isDir()) return "это папка, а не файл";
  if (!info.isFile()) return "это не обычный файл";
  return "нет права на чтение";
}

}  // namespace

Failure UsageFailure(const QString& message) { return Failure{message, true}; }

Failure OpenFailure(const QString& file, ReadStatus status) {
  return FileFailure(file, std::string(messages::kFileCannotBeOpened) + " (" +
                               std::string(OpenFailureReason(file, status)) + ")");
}

Failure FileFailure(const QString& file, std::string_view reason) { return Failure{file + ": " + Text(reason)}; }

QString Text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

std::string Utf8(const QString& text) { return text.toUtf8().toStdString(); }

std::filesystem::path LocalPath(const QString& file) { return QFile::encodeName(file).toStdString(); }

void PrintError(std::string_view command, const QString& message) {
  std::string line(kProgramName);
  if (!command.empty()) line.append(" ").append(command);
  line.append(": ").append(Utf8(message)).append("\n");
  WriteTo(stderr, line);
}

void PrintFailure(std::string_view command, const Failure& failure) {
  QString message = failure.message;
  if (failure.usage) {
    const QString help = Text(kProgramName) + (command.empty() ? QString() : " " + Text(command));
    message += QString::fromUtf8(" Справка: %1 --help").arg(help);
  }
  PrintError(command, message);
}

void InstallParserTranslation() {
  QCoreApplication::installTranslator(new ParserTranslator(QCoreApplication::instance()));
}

void PrintHelp(const QCommandLineParser& parser, std::string_view command, const QString& syntax) {
  const QString text = parser.helpText();
  QString usage = QString::fromUtf8("Использование: ") + Text(kProgramName);
  if (!command.empty()) usage += " " + Text(command);
  usage += " " + syntax;
  WriteTo(stdout, Utf8(usage + text.mid(text.indexOf('\n'))));
}

CommandLine::CommandLine(std::string_view command, const QString& syntax, const QString& description)
    : command_(command),
      syntax_(syntax),
      help_(QStringList{"h", "help"}, QString::fromUtf8("Показать эту справку.")),
      locale_(QStringList{"locale"},
              QString::fromUtf8("Региональные настройки, как их даёт QLocale(ИМЯ): десятичный разделитель чисел "
                                "и краткая форма даты. По умолчанию — настройки системы."),
              QString::fromUtf8("ИМЯ")),
      chosenLocale_(QLocale::system()) {
  parser_.setApplicationDescription(description);
  parser_.addOption(help_);
  parser_.addOption(locale_);
}

bool CommandLine::parse(const QStringList& arguments) {
  if (!parser_.parse(arguments)) throw UsageFailure(parser_.errorText());
  if (parser_.isSet(help_)) {
    PrintHelp(parser_, command_, syntax_);
    return false;
  }
  if (parser_.isSet(locale_)) {
    const QString name = parser_.value(locale_);
    chosenLocale_ = QLocale(name);
    const bool plain = name == "C" || name == "POSIX";
    if (chosenLocale_.language() == QLocale::C && !plain) {
      throw UsageFailure(QString::fromUtf8("Неизвестные региональные настройки «%1».").arg(name));
    }
  }
  return true;
}

QString CommandLine::file() const {
  const QStringList given = files();
  if (given.size() > 1) {
    throw UsageFailure(QString::fromUtf8("Лишние аргументы: %1.").arg(given.mid(1).join(' ')));
  }
  return given.constFirst();
}

QStringList CommandLine::files() const {
  const QStringList given = parser_.positionalArguments();
  if (given.isEmpty()) throw UsageFailure(QString::fromUtf8("Не указан файл."));
  return given;
}

std::uint32_t CommandLine::number(const QCommandLineOption& option, std::uint32_t highest,
                                  std::uint32_t fallback) const {
  if (!parser_.isSet(option)) return fallback;
  const QString text = parser_.value(option);
  bool ok = false;
  const uint value = text.toUInt(&ok, 10);
  if (!ok || value > highest) {
    throw UsageFailure(QString::fromUtf8("%1: нужно целое число от 0 до %2, а не «%3».")
                           .arg(OptionName(option))
                           .arg(highest)
                           .arg(text));
  }
  return value;
}

IndexRange CommandLine::range(const QCommandLineOption& from, const QCommandLineOption& to,
                              std::uint32_t highest) const {
  const IndexRange range{number(from, highest, 0), number(to, highest, highest)};
  if (range.first > range.last) {
    throw UsageFailure(QString::fromUtf8("%1 больше, чем %2.").arg(OptionName(from), OptionName(to)));
  }
  return range;
}

ListingForm CommandLine::listingForm(const QCommandLineOption& json, const QCommandLineOption& csv) const {
  const bool asJson = parser_.isSet(json);
  const bool asCsv = parser_.isSet(csv);
  if (asJson && asCsv) {
    throw UsageFailure(QString::fromUtf8("Нельзя указать %1 и %2 вместе.").arg(OptionName(json), OptionName(csv)));
  }
  return asJson ? ListingForm::Json : asCsv ? ListingForm::Csv : ListingForm::Table;
}

OpenReport OpenFirstFile(const QString& file, MainScreen& screen, BatchDialogs& dialogs) {
  const OpenReport report = OpenImageFile(screen, LocalPath(file), dialogs);
  if (report.outcome == OpenOutcome::NotOpened) throw OpenFailure(file, report.read.status);
  return report;
}

void OpenAnyImage(std::string_view command, const QString& file, MainScreen& screen) {
  BatchDialogs dialogs;
  if (OpenFirstFile(file, screen, dialogs).outcome == OpenOutcome::Damaged) {
    PrintError(command, file + ": " + Text(messages::kFileDamaged));
  }
}

void Finish(OutputBuffer& out) {
  if (!out.flush()) throw Failure{QString::fromUtf8("стандартный вывод: не удалось записать.")};
}

}  // namespace em5::cli
