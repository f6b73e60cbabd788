// fleet: a folder of dumps as one table, through the index, which reads
// again only the files that are new or changed since the last scan.
#include <QCommandLineOption>
#include <QThread>

#include <atomic>
#include <cstdio>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/fleet_listing.h"
#include "cli/status_line.h"
#include "fleet/fleet_scan.h"
#include "fleet_index/fleet_index.h"

namespace em5::cli {

namespace {

constexpr std::string_view kCommand = "fleet";
// More threads than this only wait on the disk.
constexpr std::uint32_t kMostJobs = 256;
constexpr std::size_t kBarWidth = 30;

// "Чтение 120 из 1000 [#####.....]"; `total` is above 0.
std::string ProgressBarText(std::size_t done, std::size_t total) {
  const std::size_t filled = done * kBarWidth / total;
  return fleet::ScanProgressText(done, total) + " [" + std::string(filled, '#') + std::string(kBarWidth - filled, '.') +
         "]";
}

// The rows as JSON Lines, CSV or a text table.
template <class Row>
void WriteRows(OutputBuffer& out, std::span<const Row> rows, ListingForm form, std::string_view decimalSeparator,
               void (*jsonLine)(std::string&, const Row&),
               void (*csv)(std::string&, std::span<const Row>, std::string_view),
               void (*table)(std::string&, std::span<const Row>, std::string_view)) {
  switch (form) {
    case ListingForm::Json:
      for (const Row& row : rows) {
        jsonLine(out.text(), row);
        out.flushIfFull();
      }
      break;
    case ListingForm::Csv:
      csv(out.text(), rows, decimalSeparator);
      break;
    case ListingForm::Table:
      table(out.text(), rows, decimalSeparator);
      break;
  }
}

}  // namespace

int RunFleet(const QStringList& arguments) {
  CommandLine line(kCommand,
                   QString::fromUtf8("ПАПКА... [--by-crane] [--json | --csv] [--recursive] [--jobs N] [--index ФАЙЛ]"),
                   QString::fromUtf8("Сводная таблица всех файлов папок: форма, принят ли образ и почему нет, "
                                     "кран, владелец, ограничитель, даты, группы, характеристические числа, "
                                     "использованный ресурс, наработка, перегрузки и даты первого и последнего "
                                     "кадра. Файлы читаются через указатель (базу SQLite): повторный просмотр "
                                     "читает только новые и изменённые файлы. Код 1, если хоть один файл не "
                                     "принят."));
  const QCommandLineOption json(QStringList{"json"},
                                QString::fromUtf8("JSON Lines: по объекту JSON на файл в строке."));
  const QCommandLineOption csv(QStringList{"csv"},
                               QString::fromUtf8("Вывести CSV (RFC 4180); поля разделяет «;», где десятичный "
                                                 "разделитель — запятая, иначе «,»."));
  const QCommandLineOption byCrane(
      QStringList{"by-crane"},
      QString::fromUtf8("По строке на кран (марка и заводской номер): последнее считывание, число считываний и "
                        "ресурс за весь срок, который показывают считывания; где счётчики уменьшились "
                        "(ограничитель заменён или очищен), к насчитанному с тех пор прибавлено последнее "
                        "считывание до уменьшения, и ресурс — «не менее»."));
  const QCommandLineOption recursive(QStringList{"r", "recursive"}, QString::fromUtf8("Заходить во вложенные папки."));
  const QCommandLineOption jobs(QStringList{"j", "jobs"},
                                QString::fromUtf8("Сколько файлов читать одновременно; по умолчанию по числу "
                                                  "ядер."),
                                "N");
  const QCommandLineOption index(QStringList{"index"},
                                 QString::fromUtf8("Файл указателя; по умолчанию %1.")
                                     .arg(fleet::FleetIndex::DefaultPath()),
                                 QString::fromUtf8("ФАЙЛ"));
  line.parser().addOptions({byCrane, json, csv, recursive, jobs, index});
  line.parser().addPositionalArgument(QString::fromUtf8("ПАПКА"), QString::fromUtf8("Папки с дампами и архивами."),
                                      QString::fromUtf8("ПАПКА..."));
  if (!line.parse(arguments)) return kExitSuccess;
  const QStringList folders = line.files();
  const ListingForm form = line.listingForm(json, csv);
  const auto threads = static_cast<std::uint32_t>(QThread::idealThreadCount());
  const fleet::ScanOptions options{.recursive = line.parser().isSet(recursive),
                                   .jobs = line.number(jobs, kMostJobs, threads)};
  if (options.jobs == 0) throw UsageFailure(QString::fromUtf8("--jobs: нужно хотя бы 1."));

  const QString indexFile = line.parser().isSet(index) ? line.parser().value(index) : fleet::FleetIndex::DefaultPath();
  fleet::FleetIndex fleetIndex(indexFile);
  if (!fleetIndex.isOpen()) {
    throw FileFailure(indexFile, "указатель не удалось открыть: " + ToUtf8(fleetIndex.errorText()));
  }
  std::vector<std::filesystem::path> paths;
  for (const QString& folder : folders) paths.push_back(LocalPath(folder));
  StatusLine progress;
  const std::atomic<bool> never{false};
  const auto showProgress = [&progress](std::size_t done, std::size_t total) {
    if (total > 0) progress.show(ProgressBarText(done, total));
  };
  const fleet::ScanSummary summary = fleetIndex.scan(paths, options, showProgress, never);
  progress.clear();
  if (!fleetIndex.isOpen()) throw FileFailure(indexFile, ToUtf8(fleetIndex.errorText()));
  const std::vector<fleet::FleetEntry> entries = fleetIndex.entries(paths, options.recursive);

  OutputBuffer out(stdout);
  if (line.parser().isSet(byCrane)) {
    const std::vector<fleet::CraneRow> cranes = fleet::CraneRows(entries);
    WriteRows<fleet::CraneRow>(out, cranes, form, line.decimalSeparator(), AppendCraneJsonLine, AppendCraneCsv,
                               AppendCraneTable);
  } else {
    WriteRows<fleet::FleetEntry>(out, entries, form, line.decimalSeparator(), AppendFleetJsonLine, AppendFleetCsv,
                                 AppendFleetTable);
  }
  Finish(out);
  int exitCode = std::ranges::all_of(entries, &fleet::FleetEntry::accepted) ? kExitSuccess : kExitNotAccepted;
  for (qsizetype i = 0; i < folders.size(); ++i) {
    if (std::ranges::find(summary.unlisted, paths[static_cast<std::size_t>(i)]) == summary.unlisted.end()) continue;
    PrintFailure(kCommand, FileFailure(folders[i], "папку не удалось прочитать"));
    exitCode = kExitFailure;
  }
  return exitCode;
}

}  // namespace em5::cli
