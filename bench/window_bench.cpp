// The window offscreen: from a confirmed file name to the last label that
// ShowDecodedImage sets, for a sample archive in the page cache with every
// dialog answered at once; and start-up, from creating TForm1 to the window
// shown and painted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QWindow>

#include "samples/sample_image.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"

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
  std::optional<QString> chooseArchiveName(QWidget*, const QString&) override { return std::nullopt; }
  bool confirmReplace(QWidget*, const QString&) override { return false; }
  OperatorRecord askOperator(QWidget*) override { return {}; }
  void showMessage(QWidget*, const QString&) override {}
};

QString SampleArchive() {
  static const QString path = [] {
    const QString written = QDir::temp().filePath(QStringLiteral("em5-bench-window-archive.bin"));
    samples::SampleOptions options;
    options.seed = 1;
    samples::WriteSampleFile(samples::MakeSampleImage(options), samples::SampleForm::Archive, ToPath(written));
    return written;
  }();
  return path;
}

void ShowAndPaint(TForm1& window) {
  window.show();
  while (!window.windowHandle()->isExposed()) QApplication::processEvents();
  window.repaint();
}

void BM_OpenArchiveToLastLabel(benchmark::State& state) {
  Application();
  const QString path = SampleArchive();
  TForm1 window(std::make_unique<InstantDialogs>());
  ShowAndPaint(window);
  for (auto _ : state) {
    window.openConfirmedFile(path);
    if (!window.session().validImage) state.SkipWithError("the sample archive was not accepted");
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

}  // namespace
}  // namespace em5::ui
