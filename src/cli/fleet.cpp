// fleet: a folder of dumps as one table, through the index, which reads
// again only the files that are new or changed since the last scan; without
// it, should it not be usable.
#include <QCommandLineOption>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <variant>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/fleet_listing.h"
#include "cli/listing_forms.h"
#include "cli/status_line.h"
#include "fleet/fleet_messages.h"
#include "fleet/fleet_scan.h"
#include "fleet_index/fleet_index.h"
#include "fleet_index/index_location.h"

namespace em5::cli {

namespace {

constexpr std::string_view kCommand = "fleet";
// More threads than this only wait on the disk.
constexpr std::uint32_t kMostJobs = 256;
constexpr std::size_t kBarWidth = 30;

// "Чтение 120 из 1000 [#####.....]"; `total` is above 0.
std::string ProgressBarText(std::size_t done, std::size_t total) {
  // Scaled to kBarWidth with integer division: 120 done of 1000 fills 120*30/1000 = 3 marks, the
  // other 27 dots.
  const std::size_t filled = done * kBarWidth / total;
  return fleet::ScanProgressText(done, total) + " [" + std::string(filled, '#') + std::string(kBarWidth - filled, '.') +
         "]";
}

// The rows as typed records (one JSON document, or JSON Lines), CSV, a
// sheet or a text table.
template <class Row>
struct RowWriters {
  // One plain function per form, so a single WriteRows serves both crane rows and fleet entries.
  void (*record)(JsonWriter&, const Row&);
  void (*csv)(std::string&, std::span<const Row>, std::string_view);
  void (*sheet)(reports::Workbook&, std::span<const Row>);
  void (*table)(std::string&, std::span<const Row>, std::string_view);
};

// Dispatches on the form: JSON as one array of records, JSON Lines through AppendLines with one
// record per row, and CSV, the workbook and the text table through their own writers.
template <class Row>
void WriteRows(OutputBuffer& out, std::span<const Row> rows, ListingForm form, std::string_view decimalSeparator,
               const RowWriters<Row>& writers) {
  switch (form) {
    case ListingForm::Json: {
      JsonWriter json(out.text(), 1);
      json.beginArray();
      for (const Row& row : rows) writers.record(json, row);
      json.endArray();
      out.text() += '\n';
      break;
    }
    case ListingForm::JsonLines:
      AppendLines(rows.size(), [&](JsonWriter& json, std::size_t i) { writers.record(json, rows[i]); }, out);
      break;
    case ListingForm::Csv:
      writers.csv(out.text(), rows, decimalSeparator);
      break;
    case ListingForm::Workbook: {
      reports::Workbook book;
      writers.sheet(book, rows);
      AppendWorkbook(book, out);
      break;
    }
    case ListingForm::Table:
      writers.table(out.text(), rows, decimalSeparator);
      break;
  }
}

}  // namespace

// Checks the options and every folder before scanning, scans through the index with a progress
// line, then writes either the entries or crane rows. The exit code is 1 when any entry is not
// accepted or any subfolder could not be listed; a failing shared index ends it as a failure.
int RunFleet(const QStringList& arguments) {
  // Qt SQL loads its SQLite driver through the application.
  NeedApplication();
  CommandLine line(kCommand,
                   QString::fromUtf8("ПАПКА... [--by-crane] [--json | --jsonl | --csv] [-o ФАЙЛ] [--recursive] "
                                     "[--jobs N] [--index ФАЙЛ|АДРЕС]"),
                   QString::fromUtf8("Сводная таблица всех файлов папок: форма, принят ли образ и почему нет, "
                                     "кран, владелец, ограничитель, даты, группы, характеристические числа, "
                                     "использованный ресурс, наработка, перегрузки и даты первого и последнего "
                                     "кадра. Файлы читаются через указатель (базу SQLite): повторный просмотр "
                                     "читает только новые и изменённые файлы; если указатель не открыть или не "
                                     "записать, файлы читаются без него. Общий указатель на сервере PostgreSQL "
                                     "хранит считывания всех, кто их записал: таблица по кранам показывает их "
                                     "все, а его сбой — ошибка с кодом 2. Код 1, если хоть один файл не принят "
                                     "или вложенную папку не удалось прочитать."));
  const QCommandLineOption byCrane(
      QStringList{"by-crane"},
      QString::fromUtf8("По строке на кран (марка и заводской номер): последнее считывание, число считываний и "
                        "ресурс за весь срок, который показывают считывания; где счётчики уменьшились "
                        "(ограничитель заменён или очищен), к насчитанному с тех пор прибавлено последнее "
                        "считывание до уменьшения, и ресурс — «не менее»."));
  const QCommandLineOption recursive(QStringList{"r", "recursive"}, QString::fromUtf8("Заходить во вложенные папки."));
  const QCommandLineOption jobs(QStringList{"j", "jobs"},
                                QString::fromUtf8("Сколько файлов читать одновременно, от 1 до %1; по "
                                                  "умолчанию по числу ядер.")
                                    .arg(kMostJobs),
                                "N");
  const QString defaultIndex = fleet::FleetIndex::DefaultPath();
  const QCommandLineOption index(
      QStringList{"index"},
      QString::fromUtf8("Файл указателя; по умолчанию %1. %2 Или адрес общего указателя на сервере: "
                        "postgresql://ПОЛЬЗОВАТЕЛЬ@СЕРВЕР[:ПОРТ]/БАЗА[?sslmode=…], пароль — в PGPASSWORD или "
                        "~/.pgpass. Базу данных другой программы em5 не изменяет.")
          .arg(defaultIndex.isEmpty() ? QString::fromUtf8("нет (%1)").arg(ToQString(fleet::kNoIndexPlaceText))
                                      : defaultIndex,
               ToQString(fleet::kIndexIsACacheText)),
      QString::fromUtf8("ФАЙЛ|АДРЕС"));
  // by-crane is added before the listing options and the rest after them, which sets their order
  // in the help.
  line.addOptions({byCrane});
  // Every file not accepted ends fleet with code 1 already.
  const ListingOptions forms(line, {.strict = false});
  line.addOptions({recursive, jobs, index});
  line.addOperands(QString::fromUtf8("ПАПКА"), QString::fromUtf8("Папки с дампами и архивами."),
                   QString::fromUtf8("ПАПКА..."));
  if (!line.parse(arguments)) return kExitSuccess;
  const QStringList folders = line.files();
  const ListingForm form = forms.form();
  // Kept at least 1 whatever the count; the default for --jobs is this count capped at kMostJobs.
  const auto threads = static_cast<std::uint32_t>(std::max(1, QThread::idealThreadCount()));
  const fleet::ScanOptions options{.recursive = line.parser().isSet(recursive),
                                   .jobs = line.number(jobs, kMostJobs, std::min(threads, kMostJobs), 1)};
  // Without --index the default path is used, which may be empty when there is no place for one,
  // as the help then says.
  const QString indexFile = line.parser().isSet(index) ? line.outputFile(index, {}) : defaultIndex;
  // A server address is parsed here only to refuse a malformed one as a usage failure before any
  // folder is read; the scan is given the address text itself.
  if (fleet::IsServerAddress(indexFile)) {
    const auto location = fleet::ParseIndexLocation(indexFile);
    if (const std::string* failure = std::get_if<std::string>(&location)) {
      throw UsageFailure(QString::fromUtf8("--index: %1.").arg(ToQString(*failure)));
    }
  } else if (indexFile == ToQString(kStandardStreamName)) {
    throw UsageFailure(QString::fromUtf8("--index: указатель — файл SQLite, а не стандартный поток; файл с именем "
                                         "«-» называют ./-."));
  }

  std::vector<std::filesystem::path> paths;
  // Each named folder must be listable before the scan starts, else a FileFailure ends the
  // command; subfolders that fail during the scan are only reported at the end.
  for (const QString& folder : folders) {
    paths.push_back(LocalPath(folder));
    if (const int error = fleet::FolderListingError(paths.back())) {
      throw FileFailure(folder, fleet::FolderFailureText(error));
    }
  }
  StatusLine progress;
  // A flag that stays false throughout, so the scan runs to its end.
  const std::atomic<bool> never{false};
  const auto showProgress = [&progress](const fleet::FleetEntry&, std::size_t done, std::size_t total) {
    // Skipped when total is 0, which ProgressBarText would divide by.
    if (total > 0) progress.show(ProgressBarText(done, total));
  };
  const fleet::FleetScan scan = fleet::ScanFleet(indexFile, paths, options, showProgress, never);
  // Cleared before any error or listing reaches the terminal, so neither lands on the progress
  // line.
  progress.clear();
  // A shared server index has no fallback, so its failure ends the command; a local index's
  // failure only prints a note, and the entries read without it are listed.
  if (scan.sharedIndex && !scan.indexError.empty()) {
    PrintError(kCommand, ToQString(scan.indexError));
    return kExitFailure;
  }
  if (!scan.indexError.empty()) PrintError(kCommand, ToQString(fleet::ReadWithoutIndexText(scan.indexError)));
  const std::vector<fleet::FleetEntry>& entries = scan.entries;

  CommandOutput output(forms.output());
  if (line.parser().isSet(byCrane)) {
    // A shared index's cranes are those of every reading in it, whoever made it.
    const std::vector<fleet::CraneRow> cranes = fleet::CraneRows(scan.sharedIndex ? scan.everyReading : entries);
    WriteRows<fleet::CraneRow>(output.buffer(), cranes, form, line.decimalSeparator(),
                               {WriteCraneRecord, AppendCraneCsv, AddCraneSheet, AppendCraneTable});
  } else {
    WriteRows<fleet::FleetEntry>(output.buffer(), entries, form, line.decimalSeparator(),
                                 {WriteFleetRecord, AppendFleetCsv, AddFleetSheet, AppendFleetTable});
  }
  output.finish();
  // all_of over no entries is true, so folders with no dumps end with success.
  int exitCode = std::ranges::all_of(entries, &fleet::FleetEntry::accepted) ? kExitSuccess : kExitNotAccepted;
  // Unlisted subfolders are reported only after the output is written, and each sets code 1.
  for (const fleet::UnlistedFolder& folder : scan.summary.unlisted) {
    PrintFailure(kCommand, FileFailure(PathText(folder.path), fleet::FolderFailureText(folder.error)));
    exitCode = kExitNotAccepted;
  }
  return exitCode;
}

}  // namespace em5::cli
