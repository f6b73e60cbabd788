// The main window "TForm1": the menu "Файл", its tabs and the open
// command. It only wires the tabs and dialogs together; what every control
// shows lives in the toolkit-free screen model, which each tab mirrors, and
// the open command's steps come from the core, which sees the window as its
// dialogs.
#pragma once

#include <QMainWindow>
#include <QString>
#include <QTimer>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "reports/dossier.h"
#include "screens/main_screen.h"
#include "screens/main_window.h"
#include "screens/open_command.h"
#include "screens/range_dialog.h"
#include "ui/user_dialogs.h"

class QTabWidget;

namespace em5::ui {

class FleetTab;
class LazyPage;
class ViewerTab;

// Which document the report form builds: none between commands.
enum class ReportKind : std::uint8_t { None, InformationCard, OperationalReport, Remarks, Dossier };

class TForm1 final : public QMainWindow, public OpenCommandDialogs {
  Q_OBJECT

 public:
  explicit TForm1(std::unique_ptr<UserDialogs> dialogs = std::make_unique<ToolkitDialogs>(),
                  QWidget* parent = nullptr);
  ~TForm1() override;

  // "Открыть...": the open dialog, then the open command for the confirmed file.
  void N2Click();
  // "Открыть папку...": the folder dialog, then the confirmed folder in the tab "Парк".
  void N10Click();
  // "Печать" → "Информационная карта": the card of what the tabs show now, in the print preview.
  void N6Click();
  // "Печать" → "Оперативная информация": the frame-range dialog, from which the report follows.
  void N8Click();
  // "Печать" → "Замечания по данным регистратора": the remarks' page, in the print preview.
  void N12Click();
  // "Печать" → "Досье для инспектора": the dossier of the last file read, in the print preview.
  void N13Click();
  // "Выход".
  void N7Click();
  // Offers the save dialog and writes the completed raw dump as an archive.
  void SafeFileBlBox(const RecorderImage& archive);
  // Each activation of the window lays out the viewers' tables.
  void FormShow();

  // Makes the contents of every tab not made yet. The tab in front at start
  // is made with the window, the others once it has been painted, or each
  // when it is first shown.
  void makeEveryPage();

  // The open command for a file confirmed in the open dialog or dropped on the window.
  void openConfirmedFile(const QString& path);
  // The open command for `path` once the event loop runs: a file dropped on
  // the window once the drop has finished, so that the command's dialogs do
  // not hold the dragging program waiting; the file named at start once the
  // window is shown. A relative path is taken from the working folder.
  void openWhenIdle(const QString& path);
  // The folder's fleet table in the tab "Парк", which is made at the first folder.
  void openFolder(const QString& folder);

  const MainScreen& screenModel() const { return screen_; }
  ReportKind reportKind() const { return reportKind_; }

  // What the open command asks and tells through the window.
  void showFailure(const Failure& failure) override;
  OperatorRecord askOperatorRecord() override;
  void offerArchiveSave(const RecorderImage& archive) override;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // A message box over the window, the labels set so far painted first.
  void showMessage(std::string_view message);
  void buildMenu();
  // Ctrl+Tab and Ctrl+Page Down show the next tab, Ctrl+Shift+Tab and
  // Ctrl+Page Up the one before, whichever control has the focus.
  void bindTabKeys();
  // The frame viewer's tab with the search panel, and the tab "График".
  QWidget* makeFrameViewer();
  QWidget* makePlot();
  // The frame viewer at a frame, its tab in front.
  void showFrame(std::uint32_t frame);
  // The frame viewer's context menu: the report from the frame in column 1 on.
  void buildFrameViewerMenu();
  // The range dialog with its design texts, or showing the given range.
  void askFrameRange(std::optional<range_dialog::FrameRange> shown);
  // The report of the accepted frame range in the print preview.
  void printOperationalReport();
  // The report of the frames of the ranges in turn, in the print preview.
  void previewOperationalReport(std::span<const range_dialog::FrameRange> ranges);
  // The plot's span: its report, refused as the range dialog refuses more
  // than 2,000 frames; its frames as CSV into a file the save dialog names.
  void reportSpan(const SharedImageFacts& facts, const std::vector<range_dialog::FrameRange>& ranges);
  void exportSpan(const SharedImageFacts& facts, const std::vector<range_dialog::FrameRange>& ranges);
  // The report kind for as long as the document, every page traced to the
  // file of `facts`, is previewed.
  void preview(ReportKind kind, reports::Document document, const ImageFacts& facts, std::string_view pdfWord);
  // The design size and place, moved and shrunk into the available screen area.
  void placeOnScreen();

  std::unique_ptr<UserDialogs> dialogs_;
  MainScreen screen_;
  // The open dialog's file-name box: empty, except right after a file that
  // could not be opened.
  QString openDialogName_;
  ReportKind reportKind_ = ReportKind::None;
  // The size and form of the last file read, for the dossier.
  reports::ReadFile lastReadFile_;
  range_dialog::FrameRange frameRange_;
  QTabWidget* tabs_;
  std::array<LazyPage*, main_window::kTabs.size()> pages_{};
  // Single-shot timers that run once the event loop has run: the pages not
  // made yet, and the open command for `idlePath_`.
  QTimer* pageMaker_;
  QTimer* idleOpener_;
  QString idlePath_;
  // Made with their tabs.
  ViewerTab* frameViewer_ = nullptr;
  ViewerTab* overloadViewer_ = nullptr;
  FleetTab* fleet_ = nullptr;
};

}  // namespace em5::ui
