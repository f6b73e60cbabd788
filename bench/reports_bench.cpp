// The operational report of 2,000 frames (the most the window's range dialog
// accepts): composing it into pages, and painting those pages into a PDF.
// Goals: composing under 0.3 s, painting under 2 s.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include "scratch_file.h"
#include "printing/page_painter.h"
#include "reports/operational_report.h"
#include "sample_image.h"

namespace em5 {
namespace {

// Both ends are inclusive: frames 0 through 1999 make 2,000 frames.
constexpr range_dialog::FrameRange kRange{0, 1999};

// The application is created on the first call and never deleted. argc and argv are static because
// Qt keeps referring to them for the application's whole life.
QGuiApplication& Application() {
  static int argc = 1;
  static char name[] = "bench_reports";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* application = [] {
    // Set before construction, since the platform plugin is chosen when the application is built;
    // this lets the benchmark run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(argc, argv);
  }();
  return *application;
}

reports::Document Compose(const printing::FontMeasure& measure) {
  reports::DocumentCollector collector(reports::kA4Landscape, "Оперативная информация");
  reports::ComposeOperationalReport(SampleImage(), kRange, "Оперативная информация", ",", measure, collector);
  // The collected pages are moved out rather than copied.
  return std::move(collector.document());
}

void BM_ComposeReport2000(benchmark::State& state) {
  // The application must exist before FontMeasure is made, because measuring fonts needs a GUI
  // application.
  Application();
  const printing::FontMeasure measure;
  std::size_t pages = 0;
  for (auto _ : state) pages = Compose(measure).pages.size();
  state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_ComposeReport2000)->Unit(benchmark::kMillisecond);

void BM_PaintReport2000Pdf(benchmark::State& state) {
  Application();
  const printing::FontMeasure measure;
  // Composed once, outside the loop, so only painting is timed.
  const reports::Document report = Compose(measure);
  const QString path = QString::fromStdString(ScratchFile("report.pdf").string());
  for (auto _ : state) benchmark::DoNotOptimize(printing::SaveDocumentPdf(report, path.toStdString()).written());
  state.counters["pages"] = static_cast<double>(report.pages.size());
  // The size of the file from the last painting. The file is removed afterwards.
  state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
  QFile::remove(path);
}
BENCHMARK(BM_PaintReport2000Pdf)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace em5
