// em5: the window program. The command line first (--help and --version
// answer without a display), then Fusion for every window, the toolkit's
// own texts (its file dialogs and buttons) in Russian like every other text
// of the program, whatever the system's language, the main window, and the
// file named at start opened in it; the constant text tables are compiled
// in and need no setting up.
#include <QApplication>
#include <QIcon>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QTranslator>
#include <exception>

#include "files/file_writer.h"
#include "files/standard_streams.h"
#include "screens/main_window.h"
#include "toolkit/program_options.h"
#include "toolkit/qt_text.h"
#include "ui/command_line.h"
#include "ui/look.h"
#include "ui/main_window.h"

namespace {

void ShowError(const char* text) {
  QMessageBox box(QMessageBox::NoIcon, em5::ToQString(em5::main_window::kCaption), QString::fromUtf8(text),
                  QMessageBox::Ok);
  em5::ui::WidenForTitle(box);
  box.exec();
}

// An error that escapes a command is shown, and the program goes on.
class Application final : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
      ShowError(error.what());
      return false;
    }
  }
};

}  // namespace

int main(int argc, char* argv[]) {
  em5::OpenClosedStandardStreams();
  em5::RemoveUnfinishedFileOnInterruption();
  if (em5::ui::AsksForTextOnly(argc, argv)) {
    // Answered without a display, and without the toolkit's notes on its
    // surroundings (no XDG_RUNTIME_DIR, say) on stderr.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLoggingCategory::setFilterRules(QStringLiteral("*.warning=false"));
  }
  Application application(argc, argv);
  const em5::ui::StartRequest request = em5::ui::ReadCommandLine(QApplication::arguments());
  if (request.kind != em5::ui::StartRequest::Kind::Window) return em5::ui::AnswerWithText(request);

  // The desktop entry and the icon the installation brings.
  QGuiApplication::setDesktopFileName(em5::ToQString(em5::ui::kProgramName));
  QApplication::setWindowIcon(QIcon::fromTheme(em5::ToQString(em5::ui::kProgramName)));
  em5::ui::ApplyUniformLook(application);
  QTranslator toolkitTexts;
  if (em5::LoadToolkitTexts(toolkitTexts)) QApplication::installTranslator(&toolkitTexts);
  try {
    em5::ui::TForm1 window;
    window.show();
    if (!request.file.isEmpty()) window.openWhenIdle(request.file);
    return QApplication::exec();
  } catch (const std::exception& error) {
    // An error while starting up is shown, and the program ends.
    ShowError(error.what());
    return 1;
  }
}
