// The main window "TForm1": the menu "Файл", the four tabs and the open
// command. It only wires the tabs and dialogs together; the command's steps
// and every text it shows come from the toolkit-free core, which sees the
// window as its view.
#pragma once

#include <QMainWindow>
#include <memory>
#include <string>

#include "screens/open_command.h"
#include "ui/user_dialogs.h"

class QTabWidget;

namespace em5::ui {

class LoadSpectrumTab;
class SummaryTab;
class ViewerTab;

class TForm1 final : public QMainWindow, public OpenCommandView {
  Q_OBJECT

 public:
  explicit TForm1(std::unique_ptr<UserDialogs> dialogs = std::make_unique<ToolkitDialogs>(),
                  QWidget* parent = nullptr);
  ~TForm1() override;

  // "Открыть...": the open dialog, then the open command for the confirmed file.
  void N2Click();
  // "Выход".
  void N7Click();
  // Offers the save dialog and writes the completed raw dump as an archive.
  void SafeFileBlBox();
  // Each activation of the window lays out the viewers' tables.
  void FormShow();

  // The open command for a file confirmed in the open dialog or dropped on the window.
  void openConfirmedFile(const QString& path);

  const Session& session() const { return session_; }

  // What the core shows through the window.
  void setText(std::string_view control, const std::string& text) override;
  void setBar(std::string_view gauge, std::uint32_t value) override;
  void showMessage(std::string_view message) override;
  void setFramePosition(std::uint32_t position) override;
  void setOverloadPosition(std::uint32_t position) override;
  OperatorRecord askOperatorRecord() override;
  void offerArchiveSave() override;
  void refreshViewers() override;

 protected:
  bool event(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void buildMenu();

  std::unique_ptr<UserDialogs> dialogs_;
  Session session_;
  const std::string decimalSeparator_;
  // The open dialog's file-name box: empty, except right after a file that
  // could not be opened.
  QString openDialogName_;
  QTabWidget* pages_;
  SummaryTab* summary_;
  LoadSpectrumTab* loadSpectrum_;
  ViewerTab* frameViewer_;
  ViewerTab* overloadViewer_;
};

}  // namespace em5::ui
