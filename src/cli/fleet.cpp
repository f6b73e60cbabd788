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

}  // namespace

int RunFleet(const QStringList& arguments) {
  CommandLine line(kCommand, QString::fromUtf8("ПАПКА... [--json | --csv] [--recursive] [--jobs N] [--index ФАЙЛ]"),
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
  const QCommandLineOption recursive(QStringList{"r", "recursive"}, QString::fromUtf8("Заходить во вложенные папки."));
  const QCommandLineOption jobs(QStringList{"j", "jobs"},
                                QString::fromUtf8("Сколько файлов читать одновременно; по умолчанию по числу "
                                                  "ядер."),
                                "N");
  const QCommandLineOption index(QStringList{"index"},
                                 QString::fromUtf8("Файл указателя; по умолчанию %1.")
                                     .arg(fleet::FleetIndex::DefaultPath()),
                                 QString::fromUtf8("ФАЙЛ"));
  line.addOptions({json, csv, recursive, jobs, index});
  line.addOperands(QString::fromUtf8("ПАПКА"), QString::fromUtf8("Папки с дампами и архивами."),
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
  switch (form) {
    case ListingForm::Json:
      for (const fleet::FleetEntry& entry : entries) {
        AppendFleetJsonLine(out.text(), entry);
        out.flushIfFull();
      }
      break;
    case ListingForm::Csv:
      AppendFleetCsv(out.text(), entries, line.decimalSeparator());
      break;
    case ListingForm::Table:
      AppendFleetTable(out.text(), entries, line.decimalSeparator());
      break;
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
