// sample: a realistic recorder image from the sample generator, as a raw
// dump or an archive, with chosen records damaged on purpose.
#include <QCommandLineOption>

#include <sys/stat.h>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "samples/sample_fleet.h"
#include "samples/sample_image.h"

namespace em5::cli {

namespace {

constexpr std::string_view kCommand = "sample";

// The help lists the damage words taken from the sample library, joined by commas, so it names
// exactly the words ParseDamage is given to recognise.
QString DamageHelp() {
  QStringList words;
  for (const std::string& word : samples::DamageWords()) words << ToQString(word);
  return QString::fromUtf8("Что повредить, через запятую: %1. Повреждённая запись сохраняет содержимое, "
                           "но получает неверный контрольный байт; sum — только у архива.")
      .arg(words.join(", "));
}

// Without --seed the seed is SampleOptions' default. Otherwise the text must parse as a base-10
// unsigned number, so "0x10" or "1.5" is a usage error.
std::uint64_t Seed(const CommandLine& line, const QCommandLineOption& option) {
  if (!line.parser().isSet(option)) return samples::SampleOptions{}.seed;
  bool ok = false;
  const QString text = line.parser().value(option);
  const qulonglong seed = text.toULongLong(&ok, 10);
  if (!ok) throw UsageFailure(QString::fromUtf8("--seed: нужно целое неотрицательное число, а не «%1».").arg(text));
  return seed;
}

samples::SampleDamage Damage(const CommandLine& line, const QCommandLineOption& option, samples::SampleForm form) {
  if (!line.parser().isSet(option)) return {};
  // Every --damage value is joined by commas before parsing, so "--damage a --damage b" reads the
  // same as "--damage a,b".
  const samples::DamageParse parse = samples::ParseDamage(ToUtf8(line.parser().values(option).join(',')));
  // An empty damage result means a word was not recognised, and the message names the word the
  // parse reports.
  if (!parse.damage) {
    throw UsageFailure(QString::fromUtf8("--damage: неизвестное повреждение «%1».").arg(ToQString(parse.unknownWord)));
  }
  // The sum damage is only possible in an archive, which alone carries an image sum. The form is
  // already fixed from --archive when this runs.
  if (parse.damage->sum && form != samples::SampleForm::Archive) {
    throw UsageFailure(QString::fromUtf8("--damage sum: у сырого дампа нет суммы образа; нужен --archive."));
  }
  return *parse.damage;
}

// The fleet's cranes and readings, written into the folder -o names.
int WriteFleet(const CommandLine& line, const QCommandLineOption& fleet, const QCommandLineOption& readings,
               const QString& folder, std::uint64_t seed) {
  constexpr std::uint32_t kMostCranes = 10'000;
  constexpr std::uint32_t kMostReadings = 20;
  // line.number gets the upper bound kMostCranes with 0 as the default for --fleet. For --readings
  // it gets kMostReadings with the fleet's own default.
  const samples::FleetOptions options{.cranes = line.number(fleet, kMostCranes, 0),
                                      .readings = line.number(readings, kMostReadings, samples::FleetOptions{}.readings),
                                      .seed = seed};
  if (const auto failure = samples::WriteSampleFleet(options, LocalPath(folder))) {
    // A failure on the folder itself is reported with the folder as typed. Otherwise the failing
    // file's name is appended to it, so the message shows folder/name rather than the full local
    // path.
    const bool folderItself = failure->path == LocalPath(folder);
    throw WriteFailure(folderItself ? folder : folder + "/" + ToQString(failure->path.filename().native()),
                       failure->result);
  }
  CommandOutput out;
  // The count is cranes times readings, so 5 cranes with 3 readings each reports 15 files.
  out.buffer().text() += "Парк записан: " + std::to_string(options.cranes * options.readings) + " файлов в " +
                         Shown(folder) + "\n";
  out.finish();
  return kExitSuccess;
}

// A sample is never written over a dump or an archive unless --force says
// so: its size alone tells one from other files, links followed.
void RefuseToReplaceADump(const QString& file, bool forced) {
  struct stat status {};
  // Nothing is refused when --force is given, when stat fails (for example, no file there yet), or
  // when the path is not a regular file. stat follows symbolic links, so a link to a dump is
  // judged by its target.
  if (forced || ::stat(LocalPath(file).c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return;
  // Only the size is compared. A file whose size matches neither a dump nor an archive may be
  // replaced.
  const auto form = FormBySize(static_cast<std::uint64_t>(status.st_size));
  if (!form) return;
  throw FileFailure(file, "это " + std::string(FormText(*form)) + "; заменить его образцом можно только с --force");
}

}  // namespace

// In --fleet mode the command writes a folder of fleet files. Otherwise it builds one image from
// the seed, the form and the damage, writes its bytes to -o, and confirms on standard output only
// when the sample went to a file.
int RunSample(const QStringList& arguments) {
  CommandLine line(kCommand,
                   QString::fromUtf8("-o ФАЙЛ [--seed N] [--archive] [--damage ЧТО,...] [--force] | --fleet N "
                                     "[--readings R] -o ПАПКА"),
                   QString::fromUtf8("Записывает образец образа регистратора: идентификация, счётчики за "
                                     "правдоподобный срок службы, полное кольцо кадров, список перегрузок и "
                                     "указатели. Одно и то же зерно даёт один и тот же образец. С --fleet — "
                                     "папку образцов парка кранов: у каждого крана свой заводской номер и "
                                     "несколько считываний с интервалом в квартал; среди них повреждённые "
                                     "файлы, сырые дампы, краны у конца ресурса и кран с заменённым "
                                     "ограничителем."));
  const QCommandLineOption output(QStringList{"o", "output"},
                                  QString::fromUtf8("Файл образца; «-» — стандартный вывод (кроме --fleet)."),
                                  QString::fromUtf8("ФАЙЛ"));
  const QCommandLineOption seed(QStringList{"seed"}, QString::fromUtf8("Зерно генератора; по умолчанию 1."), "N");
  const QCommandLineOption archive(QStringList{"archive"},
                                   QString::fromUtf8("Архив (с записью оператора и суммой образа) вместо сырого "
                                                     "дампа."));
  const QCommandLineOption damage(QStringList{"damage"}, DamageHelp(), QString::fromUtf8("ЧТО,..."));
  const QCommandLineOption fleet(QStringList{"fleet"}, QString::fromUtf8("Записать парк из N кранов в папку -o."),
                                 "N");
  const QCommandLineOption readings(QStringList{"readings"},
                                    QString::fromUtf8("Считываний каждого крана парка; по умолчанию 3."), "R");
  const QCommandLineOption force(QStringList{"force"},
                                 QString::fromUtf8("Заменить образцом и файл размером с дамп или архив; без этого "
                                                   "такой файл не заменяется."));
  line.addOptions({output, seed, archive, damage, fleet, readings, force});
  // --damage may be repeated, and Damage joins all its values.
  line.allowRepeating(damage);
  if (!line.parse(arguments)) return kExitSuccess;
  // The command takes no operands, so any positional argument is an error.
  if (!line.parser().positionalArguments().isEmpty()) {
    throw UsageFailure(QString::fromUtf8("Лишние аргументы: %1.").arg(line.parser().positionalArguments().join(' ')));
  }
  const QString file = line.outputFile(output, QString::fromUtf8("Не указан файл образца -o."));
  const bool toStandardOutput = file == ToQString(kStandardStreamName);
  // The fleet branch returns before the archive, damage and force options are read, so those
  // options have no effect with --fleet. The seed still applies.
  if (line.parser().isSet(fleet)) {
    if (toStandardOutput) {
      throw UsageFailure(QString::fromUtf8("--fleet пишет папку файлов, а не стандартный вывод; папку с именем «-» "
                                           "называют ./-."));
    }
    return WriteFleet(line, fleet, readings, file, Seed(line, seed));
  }

  samples::SampleOptions options;
  options.form = line.parser().isSet(archive) ? samples::SampleForm::Archive : samples::SampleForm::RawDump;
  options.seed = Seed(line, seed);
  options.damage = Damage(line, damage, options.form);
  // The size guard is skipped for standard output, since no existing file is at stake there.
  if (!toStandardOutput) RefuseToReplaceADump(file, line.parser().isSet(force));
  WriteOutputBytes(file, samples::SampleFileBytes(samples::MakeSampleImage(options), options.form));
  // The sample itself may be what standard output carries.
  if (!toStandardOutput) {
    CommandOutput out;
    out.buffer().text() += "Образец записан: " + Shown(file) + "\n";
    out.finish();
  }
  return kExitSuccess;
}

}  // namespace em5::cli
