// em5: the window program. Fusion for every window, the toolkit's own texts
// in the user's language where a translation is installed, then the main
// window; the constant text tables are compiled in and need no setting up.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>
#include <exception>

#include "screens/main_window.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "toolkit/qt_text.h"

namespace {

void ShowError(const char* text) {
  QMessageBox box(QMessageBox::NoIcon, em5::ToQString(em5::main_window::kCaption), QString::fromUtf8(text),
                  QMessageBox::Ok);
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
  Application application(argc, argv);
  em5::ui::ApplyUniformLook(application);
  QTranslator toolkitTexts;
  if (toolkitTexts.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&toolkitTexts);
  }
  try {
    em5::ui::TForm1 window;
    window.show();
    return QApplication::exec();
  } catch (const std::exception& error) {
    // An error while starting up is shown, and the program ends.
    ShowError(error.what());
    return 1;
  }
}
