// archive: the operator dialog's and the save dialog's job without either.
// A raw dump is completed with an operator record and its image sum and
// written as an archive with the window's never-lose-data save.
#include <QCommandLineOption>
#include <QDate>

#include <array>
#include <optional>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "files/image_file.h"
#include "files/operator_record.h"
#include "image/cp1251.h"
#include "image/layout.h"
#include "screens/open_command.h"
#include "screens/operator_dialog.h"

namespace em5::cli {

namespace {

constexpr std::string_view kCommand = "archive";

// One text of the operator record and the option that gives it.
struct OperatorOption {
  const char* name;
  const char* help;
  std::string OperatorTexts::*text;
  std::string_view initialText;          // the dialog's initial text; the date's is today's
  std::optional<std::size_t> maxLength;  // its entry field's limit; the date has no entry field
};

constexpr std::array<OperatorOption, 7> kOperatorOptions = {{
    {"date", "Дата считывания; по умолчанию сегодняшняя в краткой форме региональных настроек.",
     &OperatorTexts::readingDate, {}, std::nullopt},
    {"name", "Кто считал информацию; по умолчанию «ФИО».", &OperatorTexts::name, operator_dialog::kInitialName,
     operator_dialog::kNameMaxLength},
    {"org", "Организация; по умолчанию пусто.", &OperatorTexts::organisation, {},
     operator_dialog::kOrganisationMaxLength},
    {"cert", "Номер удостоверения; по умолчанию «000000».", &OperatorTexts::certificateNumber,
     operator_dialog::kInitialCertificateNumber, operator_dialog::kCertificateNumberMaxLength},
    {"owner", "Владелец крана; по умолчанию пусто.", &OperatorTexts::owner, {}, operator_dialog::kOwnerMaxLength},
    {"reg", "Регистрационный номер крана; по умолчанию «000000».", &OperatorTexts::registrationNumber,
     operator_dialog::kInitialRegistrationNumber, operator_dialog::kRegistrationNumberMaxLength},
    {"commissioning", "Пуско-наладочная организация; по умолчанию пусто.",
     &OperatorTexts::commissioningOrganisation, {}, operator_dialog::kCommissioningOrganisationMaxLength},
}};

QCommandLineOption MakeOption(const OperatorOption& option) {
  QString help = QString::fromUtf8(option.help);
  if (option.maxLength) help += QString::fromUtf8(" Не более %1 символов.").arg(*option.maxLength);
  return QCommandLineOption(QStringList{option.name}, help, QString::fromUtf8("ТЕКСТ"));
}

QString OptionName(const OperatorOption& option) { return QString("--") + option.name; }

// The texts as given, the dialog's initial texts for the rest; a text longer
// than its entry field allows is refused, as the field would refuse it, and
// so is a text with a control character (a line break, an escape sequence).
OperatorTexts GivenTexts(const CommandLine& line, const std::vector<QCommandLineOption>& options) {
  OperatorTexts texts;
  for (std::size_t i = 0; i < kOperatorOptions.size(); ++i) {
    const OperatorOption& option = kOperatorOptions[i];
    if (!line.parser().isSet(options[i])) {
      const bool isDate = option.text == &OperatorTexts::readingDate;
      texts.*option.text = isDate ? ShortDateText(line.locale(), QDate::currentDate()) : std::string(option.initialText);
      continue;
    }
    std::string text = ToUtf8(line.parser().value(options[i]));
    const std::size_t length = Utf8CharacterCount(text);
    if (option.maxLength && length > *option.maxLength) {
      throw UsageFailure(QString::fromUtf8("%1: не более %2 символов, а дано %3.")
                             .arg(OptionName(option))
                             .arg(*option.maxLength)
                             .arg(length));
    }
    if (HoldsControlCharacter(text)) {
      throw UsageFailure(QString::fromUtf8("%1: управляющие символы в тексте не допускаются.").arg(OptionName(option)));
    }
    texts.*option.text = std::move(text);
  }
  return texts;
}

// The record drops a 16-byte field's text of 16 characters or more, cuts the
// longer fields' texts and stores a character code page 1251 lacks as '?':
// nothing is archived that would not read back as it was given.
void RefuseWhatTheRecordCannotHold(const OperatorTexts& given, const OperatorTexts& stored) {
  for (const OperatorOption& option : kOperatorOptions) {
    const std::string& text = given.*option.text;
    const std::string& kept = stored.*option.text;
    if (text == kept) continue;
    throw UsageFailure(QString::fromUtf8("%1: «%2» не помещается в запись оператора как есть "
                                         "(сохранилось бы «%3»).")
                           .arg(OptionName(option), ToQString(text), ToQString(kept)));
  }
}

}  // namespace

int RunArchive(const QStringList& arguments) {
  CommandLine line(kCommand, QString::fromUtf8("СЫРОЙ_ДАМП -o АРХИВ [--date ТЕКСТ] [--name ТЕКСТ] [--org ТЕКСТ] "
                                               "[--cert ТЕКСТ] [--owner ТЕКСТ] [--reg ТЕКСТ] "
                                               "[--commissioning ТЕКСТ]"),
                   QString::fromUtf8("Дополняет сырой дамп записью оператора из данных текстов (остальные — "
                                     "как в диалоге «Информация об операторе» при открытии) и суммой образа и "
                                     "сохраняет архив так же надёжно, как окно: сначала во временный файл, "
                                     "затем переименованием. Файл другого размера не принимается, как и текст, "
                                     "который запись оператора не сохранила бы как есть (длиннее её поля или с "
                                     "символами вне кодовой страницы 1251)."));
  const QCommandLineOption output(QStringList{"o", "output"},
                                  QString::fromUtf8("Файл архива; «-» — стандартный вывод."), QString::fromUtf8("АРХИВ"));
  std::vector<QCommandLineOption> options;
  for (const OperatorOption& option : kOperatorOptions) options.push_back(MakeOption(option));
  line.addOptions({output});
  line.addOptions(QList<QCommandLineOption>(options.begin(), options.end()));
  line.addOperands(QString::fromUtf8("СЫРОЙ_ДАМП"),
                   QString::fromUtf8("Файл ровно из 8421376 байт, как его считали с регистратора."));
  if (!line.parse(arguments)) return kExitSuccess;
  const QString file = line.file();
  const QString archive = line.outputFile(output, QString::fromUtf8("Не указан файл архива -o."));
  const OperatorTexts texts = GivenTexts(line, options);

  RecorderImage image;
  const ReadResult read = ReadImageFile(LocalPath(file), image);
  if (read.status != ReadStatus::Read) throw OpenFailure(file, read);
  ProtectInput(read.identity);
  if (read.form != FileForm::RawDump) {
    throw FileFailure(file, "не сырой дамп: " + std::to_string(read.size) + " байт, а сырой дамп — ровно " +
                                std::to_string(layout::kRawDumpSize) + " байт");
  }
  CompleteRawDump(image, ComposeOperatorRecord(texts), read.imageSum);
  RefuseWhatTheRecordCannotHold(texts, ReadOperatorRecord(image));

  WriteOutputBytes(archive, image.bytes());
  // The archive itself may be what standard output carries.
  if (archive != ToQString(kStandardStreamName)) {
    CommandOutput out;
    out.buffer().text() += "Архив записан: " + Shown(archive) + "\n";
    out.finish();
  }
  return kExitSuccess;
}

}  // namespace em5::cli
