// One start of a window to its first paint, then the end of the process: the
// em5 window as the program starts it, or with --minimal a bare Qt Widgets
// window with a menu, four tabs and a status bar, the yardstick of what any
// window costs. Timed as whole processes by bench/whole_process.sh.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QWindow>

#include <memory>
#include <string_view>

#include "ui/look.h"
#include "ui/main_window.h"

namespace {

std::unique_ptr<QMainWindow> MinimalWindow() {
  auto window = std::make_unique<QMainWindow>();
  window->menuBar()->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Open..."));
  auto* tabs = new QTabWidget(window.get());
  for (const char* caption : {"One", "Two", "Three", "Four"}) tabs->addTab(new QWidget, QString::fromUtf8(caption));
  window->setCentralWidget(tabs);
  window->statusBar()->showMessage(QStringLiteral("Ready"));
  window->resize(958, 640);
  return window;
}

}  // namespace

int main(int argc, char* argv[]) {
  const bool minimal = argc > 1 && std::string_view(argv[1]) == "--minimal";
  QApplication application(argc, argv);
  std::unique_ptr<QMainWindow> window;
  if (minimal) {
    window = MinimalWindow();
  } else {
    em5::ui::ApplyUniformLook(application);
    window = std::make_unique<em5::ui::TForm1>();
  }
  window->show();
  while (!window->windowHandle()->isExposed()) QApplication::processEvents();
  window->repaint();
  return 0;
}
