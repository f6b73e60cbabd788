#include "ui/main_window.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QTabWidget>
#include <QTimer>

#include "files/archive_name.h"
#include "screens/main_window.h"
#include "ui/bar_gauge.h"
#include "ui/load_ranges_tab.h"
#include "ui/look.h"
#include "ui/qt_text.h"
#include "ui/regional.h"
#include "ui/summary_tab.h"
#include "ui/viewer_tab.h"

namespace em5::ui {

namespace {

// The one local file a drop carries, none for anything else.
std::optional<QString> DroppedFile(const QMimeData* data) {
  if (!data->hasUrls() || data->urls().size() != 1 || !data->urls().constFirst().isLocalFile()) return std::nullopt;
  return data->urls().constFirst().toLocalFile();
}

}  // namespace

TForm1::TForm1(std::unique_ptr<UserDialogs> dialogs, QWidget* parent)
    : QMainWindow(parent), dialogs_(std::move(dialogs)), decimalSeparator_(RegionalDecimalSeparator()) {
  setObjectName(ToQString(main_window::kName));
  setWindowTitle(ToQString(main_window::kCaption));
  setFont(WindowFont());
  setAcceptDrops(true);

  pages_ = new QTabWidget(this);
  pages_->setObjectName(ToQString(main_window::kPageControl));
  summary_ = new SummaryTab(pages_);
  loadSpectrum_ = new LoadSpectrumTab(pages_);
  frameViewer_ = new ViewerTab(kFrameViewerLayout, pages_);
  overloadViewer_ = new ViewerTab(kOverloadViewerLayout, pages_);
  const std::array<QWidget*, 4> tabs = {summary_, loadSpectrum_, frameViewer_, overloadViewer_};
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    tabs[i]->setObjectName(ToQString(main_window::kTabs[i].name));
    // The page in the window's own colour, as the value labels paint theirs.
    tabs[i]->setAutoFillBackground(true);
    pages_->addTab(tabs[i], ToQString(main_window::kTabs[i].caption));
  }
  setCentralWidget(pages_);
  buildMenu();

  resize(main_window::kClientWidth, main_window::kClientHeight + menuBar()->sizeHint().height());
  move(main_window::kScreenPosition.x, main_window::kScreenPosition.y);
}

TForm1::~TForm1() = default;

void TForm1::buildMenu() {
  const auto name = [](QObject* object, const main_window::MenuItem& item) {
    object->setObjectName(ToQString(item.name));
  };
  QMenu* file = menuBar()->addMenu(ToQString(main_window::kFileMenu.text));
  name(file, main_window::kFileMenu);

  QAction* open = file->addAction(ToQString(main_window::kOpenItem.text), this, &TForm1::N2Click);
  open->setShortcut(QKeySequence::Open);
  name(open, main_window::kOpenItem);

  QMenu* print = file->addMenu(ToQString(main_window::kPrintMenu.text));
  name(print, main_window::kPrintMenu);
  name(print->addAction(ToQString(main_window::kInformationCardItem.text)), main_window::kInformationCardItem);
  name(print->addAction(ToQString(main_window::kOperationalReportItem.text)), main_window::kOperationalReportItem);

  name(file->addSeparator(), main_window::kSeparatorItem);

  QAction* exit = file->addAction(ToQString(main_window::kExitItem.text), this, &TForm1::N7Click);
  exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  name(exit, main_window::kExitItem);
}

void TForm1::N2Click() {
  if (const auto chosen = dialogs_->chooseFileToOpen(this, openDialogName_)) openConfirmedFile(*chosen);
}

void TForm1::N7Click() { close(); }

void TForm1::openConfirmedFile(const QString& path) {
  summary_->setStatusPath(path);
  const OpenReport report = OpenImageFile(session_, ToPath(path), *this, decimalSeparator_);
  openDialogName_ = report.outcome == OpenOutcome::NotOpened ? path : QString();
}

void TForm1::SafeFileBlBox() {
  QString offered = ToQString(DefaultArchiveName(RegionalShortDateToday()));
  while (const auto chosen = dialogs_->chooseArchiveName(this, offered)) {
    // Declining to replace an existing file goes back to the save dialog.
    if (QFileInfo::exists(*chosen) && !dialogs_->confirmReplace(this, *chosen)) {
      offered = *chosen;
      continue;
    }
    if (const auto failure = SaveFailureMessage(SaveArchive(session_.image, ToPath(*chosen)))) showMessage(*failure);
    return;
  }
}

void TForm1::FormShow() {
  frameViewer_->fitGrid();
  overloadViewer_->fitGrid();
}

void TForm1::setText(std::string_view control, const std::string& text) {
  QWidget* shown = nullptr;
  if (QLabel* label = summary_->valueLabel(control)) {
    label->setText(QString::fromStdString(text));
    label->adjustSize();
    shown = label;
  } else if (QLineEdit* count = loadSpectrum_->countField(control)) {
    count->setText(QString::fromStdString(text));
    shown = count;
  }
  Q_ASSERT_X(shown, "TForm1::setText", "a control the window does not hold");
}

void TForm1::setBar(std::string_view gauge, std::uint32_t value) {
  BarGauge* bar = loadSpectrum_->gauge(gauge);
  Q_ASSERT_X(bar, "TForm1::setBar", "a gauge the window does not hold");
  bar->setValue(value);
}

void TForm1::showMessage(std::string_view message) {
  // The labels set so far are on screen while the message box waits.
  repaint();
  dialogs_->showMessage(this, ToQString(message));
}

void TForm1::setFramePosition(std::uint32_t position) { frameViewer_->setPosition(position); }

void TForm1::setOverloadPosition(std::uint32_t position) { overloadViewer_->setPosition(position); }

OperatorRecord TForm1::askOperatorRecord() { return dialogs_->askOperator(this); }

void TForm1::offerArchiveSave() { SafeFileBlBox(); }

// The frame and overload viewers come with their own drawing; until then the
// tables stay as laid out and only their scroll bars follow an opened image.
void TForm1::refreshViewers() {}

bool TForm1::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) FormShow();
  return QMainWindow::event(event);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  if (DroppedFile(event->mimeData())) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  const auto path = DroppedFile(event->mimeData());
  if (!path) return;
  event->acceptProposedAction();
  // Opened once the drop has finished, so that the dialogs of the open
  // command do not hold the dragging program waiting.
  QTimer::singleShot(0, this, [this, path = QFileInfo(*path).absoluteFilePath()] { openConfirmedFile(path); });
}

}  // namespace em5::ui
