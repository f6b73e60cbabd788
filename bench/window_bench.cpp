// The window offscreen: from a confirmed file name to the last label that
// ShowDecodedImage sets, for a sample archive in the page cache with every
// dialog answered at once; start-up, from creating TForm1 to the window shown
// and painted; "Найти" at its worst; dragging the frame scroll bar; the
// plot's first draw, the tab first shown after opening, and a redraw while
// panning.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QWindow>
#include <qcustomplot.h>

#include "scratch_file.h"
#include "image/integrity.h"
#include "samples/record_writer.h"
#include "samples/sample_image.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "toolkit/qt_text.h"
#include "ui/paths.h"
#include "ui/plot_tab.h"
#include "ui/remarks_tab.h"

namespace em5::ui {
namespace {

QApplication& Application() {
  static int argc = 1;
  static char name[] = "bench_window";
  static char* argv[] = {name, nullptr};
  static QApplication* application = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    auto* created = new QApplication(argc, argv);
    ApplyUniformLook(*created);
    return created;
  }();
  return *application;
}

// Every dialog answered at once: the open dialog confirms nothing (the
// benchmark hands the window its file), nothing is saved, no message waits.
struct InstantDialogs final : UserDialogs {
  std::optional<QString> chooseFileToOpen(QWidget*, const QString&) override { return std::nullopt; }
  std::optional<QString> chooseFolder(QWidget*) override { return std::nullopt; }
  std::optional<QString> chooseArchiveName(QWidget*, const QString&) override { return std::nullopt; }
  std::optional<QString> chooseExportName(QWidget*, const QString&) override { return std::nullopt; }
  bool confirmReplace(QWidget*, const QString&) override { return false; }
  OperatorRecord askOperator(QWidget*) override { return {}; }
  void showMessage(QWidget*, const QString&) override {}
  void runRangeDialog(TForm4&) override {}
  void previewDocument(QWidget*, const reports::Document&, const QString&) override {}
};

QString SampleArchive() {
  static const QString path = [] {
    const QString written = QString::fromStdString(ScratchFile("archive.bin").string());
    samples::SampleOptions options;
    options.seed = 1;
    samples::WriteSampleFile(samples::MakeSampleImage(options), samples::SampleForm::Archive, ToPath(written));
    return written;
  }();
  return path;
}

// An archive whose every even frame is an overload of 111 %, every odd one a
// load of 50 %, so that "M > 110%" finds every other frame.
QString WorstSearchArchive() {
  static const QString path = [] {
    const QString written = QString::fromStdString(ScratchFile("worst-search.bin").string());
    samples::SampleOptions options;
    options.seed = 1;
    RecorderImage image = samples::MakeSampleImage(options);
    OperationalFrame frame;
    for (std::uint32_t n = 0; n < layout::kFrameCount; ++n) {
      frame.loadPercent = n % 2 == 0 ? 111 : 50;
      samples::WriteFrame(image, n, frame);
    }
    StoreImageSum(image);
    samples::WriteSampleFile(image, samples::SampleForm::Archive, ToPath(written));
    return written;
  }();
  return path;
}

void ShowAndPaint(TForm1& window) {
  window.show();
  while (!window.windowHandle()->isExposed()) QApplication::processEvents();
  window.repaint();
}

// The window shown on the tab of that index, with the file opened.
std::unique_ptr<TForm1> WindowOpenedOn(int tab, const QString& path) {
  Application();
  auto window = std::make_unique<TForm1>(std::make_unique<InstantDialogs>());
  window->findChild<QTabWidget*>()->setCurrentIndex(tab);
  ShowAndPaint(*window);
  window->openConfirmedFile(path);
  return window;
}

void BM_OpenArchiveToLastLabel(benchmark::State& state) {
  Application();
  const QString path = SampleArchive();
  TForm1 window(std::make_unique<InstantDialogs>());
  ShowAndPaint(window);
  for (auto _ : state) {
    window.openConfirmedFile(path);
    if (!window.screenModel().session.validImage()) state.SkipWithError("the sample archive was not accepted");
  }
}
BENCHMARK(BM_OpenArchiveToLastLabel)->Unit(benchmark::kMillisecond);

void BM_StartUpToWindowShown(benchmark::State& state) {
  Application();
  for (auto _ : state) {
    TForm1 window(std::make_unique<InstantDialogs>());
    ShowAndPaint(window);
    state.PauseTiming();
    window.close();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartUpToWindowShown)->Unit(benchmark::kMillisecond);

// "Найти" at its worst, every other frame a hit (131,072 results), until the
// result box holds every item and the count text is painted.
void BM_FindWorstCaseIntoResultBox(benchmark::State& state) {
  const std::unique_ptr<TForm1> opened = WindowOpenedOn(2, WorstSearchArchive());
  TForm1& window = *opened;
  auto* find = window.findChild<QPushButton*>(QStringLiteral("Button1"));
  auto* results = window.findChild<QComboBox*>(QStringLiteral("ComboBox2"));
  for (auto _ : state) {
    find->click();
    window.repaint();
  }
  state.counters["items"] = results->count();
}
BENCHMARK(BM_FindWorstCaseIntoResultBox)->Unit(benchmark::kMillisecond);

// Dragging the frame scroll bar from end to end: each step redraws the six
// columns and repaints the table; items are redraws.
void BM_DragFrameScrollBarEndToEnd(benchmark::State& state) {
  const std::unique_ptr<TForm1> opened = WindowOpenedOn(2, SampleArchive());
  TForm1& window = *opened;
  auto* bar = window.findChild<QScrollBar*>(QStringLiteral("ScrollBar1"));
  auto* grid = window.findChild<QWidget*>(QStringLiteral("StringGrid1"));
  constexpr int kSteps = 500;
  for (auto _ : state) {
    for (int step = 0; step <= kSteps; ++step) {
      bar->setValue(bar->maximum() / kSteps * step);
      grid->repaint();
    }
  }
  state.SetItemsProcessed(state.iterations() * (kSteps + 1));
}
BENCHMARK(BM_DragFrameScrollBarEndToEnd)->Unit(benchmark::kMillisecond);

// The plot of the full ring on its tab, load and mass on with every band:
// the first draw after opening (the traces and bands built, then painted),
// and a redraw while panning, the whole ring in view.
void BM_PlotFirstDraw(benchmark::State& state) {
  const std::unique_ptr<TForm1> opened = WindowOpenedOn(4, SampleArchive());
  TForm1& window = *opened;
  auto* tab = window.findChild<PlotTab*>();
  auto* plot = window.findChild<QCustomPlot*>(QStringLiteral("Plot_Frames"));
  for (auto _ : state) {
    tab->showTimeline(window.screenModel().session.lastRead);
    plot->replot(QCustomPlot::rpImmediateRefresh);
  }
}
BENCHMARK(BM_PlotFirstDraw)->Unit(benchmark::kMillisecond);

// The tab "График" first shown after a file was opened, in a fresh window
// that has made its tabs: from the click on the tab to the plot painted.
void BM_PlotTabFirstShown(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<TForm1> window = WindowOpenedOn(0, SampleArchive());
    QApplication::processEvents();
    state.ResumeTiming();
    window->findChild<QTabWidget*>()->setCurrentIndex(int(main_window::kPlotTabIndex));
    window->repaint();
    state.PauseTiming();
    window.reset();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PlotTabFirstShown)->Unit(benchmark::kMillisecond);

void BM_PlotPanRedraw(benchmark::State& state) {
  const std::unique_ptr<TForm1> opened = WindowOpenedOn(4, SampleArchive());
  TForm1& window = *opened;
  auto* plot = window.findChild<QCustomPlot*>(QStringLiteral("Plot_Frames"));
  const double step = plot->xAxis->range().size() / 100;
  int direction = 1;
  for (auto _ : state) {
    // Back and forth, so that the view stays on the ring.
    plot->xAxis->moveRange(direction * step);
    direction = -direction;
    plot->replot(QCustomPlot::rpImmediateRefresh);
  }
}
BENCHMARK(BM_PlotPanRedraw)->Unit(benchmark::kMillisecond);

// The tab "Замечания" filled, as opening a file fills it (the kinds' lines,
// the episodes ordered the worst first and sorted), and painted: for the
// sample, and for the archive whose every other frame is an overload
// (131,072 episodes).
void RemarksTabFirstFill(benchmark::State& state, const QString& path) {
  const std::unique_ptr<TForm1> opened = WindowOpenedOn(6, path);
  TForm1& window = *opened;
  auto* tab = window.findChild<RemarksTab*>();
  for (auto _ : state) {
    tab->showTimeline(window.screenModel().session.lastRead);
    tab->repaint();
  }
  state.counters["episodes"] = static_cast<double>(window.screenModel().session.lastRead->remarks().episodes().size());
}

void BM_RemarksTabFirstFillSample(benchmark::State& state) { RemarksTabFirstFill(state, SampleArchive()); }
BENCHMARK(BM_RemarksTabFirstFillSample)->Unit(benchmark::kMillisecond);

void BM_RemarksTabFirstFillEveryOtherFrame(benchmark::State& state) {
  RemarksTabFirstFill(state, WorstSearchArchive());
}
BENCHMARK(BM_RemarksTabFirstFillEveryOtherFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace em5::ui
