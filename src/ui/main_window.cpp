#include "ui/main_window.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include "files/archive_name.h"
#include "files/file_messages.h"
#include "printing/page_painter.h"
#include "reports/information_card.h"
#include "reports/operational_report.h"
#include "reports/pdf_name.h"
#include "reports/record_csv.h"
#include "screens/main_window.h"
#include "ui/cycle_tab.h"
#include "ui/fleet_tab.h"
#include "ui/load_ranges_tab.h"
#include "ui/geometry.h"
#include "ui/look.h"
#include "toolkit/qt_text.h"
#include "ui/paths.h"
#include "ui/plot_tab.h"
#include "ui/range_dialog.h"
#include "ui/regional.h"
#include "ui/search_panel.h"
#include "ui/summary_tab.h"
#include "ui/viewer_tab.h"

namespace em5::ui {

namespace {

// A tab of fixed design geometry scrolls when the window is smaller than it.
QWidget* Scrolling(QWidget* page) {
  auto* area = new QScrollArea;
  area->setFrameShape(QFrame::NoFrame);
  page->setMinimumSize(ToQSize(main_window::kTabPageSize));
  page->setAutoFillBackground(true);
  area->setWidgetResizable(true);
  area->setWidget(page);
  return area;
}

// The one local file a drop carries, none for anything else.
std::optional<QString> DroppedFile(const QMimeData* data) {
  if (!data->hasUrls() || data->urls().size() != 1 || !data->urls().constFirst().isLocalFile()) return std::nullopt;
  return data->urls().constFirst().toLocalFile();
}

}  // namespace

TForm1::TForm1(std::unique_ptr<UserDialogs> dialogs, QWidget* parent)
    : QMainWindow(parent), dialogs_(std::move(dialogs)), screen_(RegionalDecimalSeparator()) {
  setObjectName(ToQString(main_window::kName));
  setWindowTitle(ToQString(main_window::kCaption));
  setFont(WindowFont());
  setAcceptDrops(true);

  pages_ = new QTabWidget(this);
  pages_->setObjectName(ToQString(main_window::kPageControl));
  frameViewer_ = new ViewerTab(screen_.frames, new SearchPanelBox(screen_.search, nullptr), pages_);
  overloadViewer_ = new ViewerTab(screen_.overloads, nullptr, pages_);
  const auto goToFrame = [this](std::uint32_t frame) {
    screen_.frames.setPosition(frame);
    pages_->setCurrentWidget(frameViewer_);
  };
  auto* plot = new PlotTab(screen_, [this](std::uint32_t frame) { screen_.frames.setPosition(frame); }, nullptr);
  connect(plot, &PlotTab::spanReportAsked, this, &TForm1::reportSpan);
  connect(plot, &PlotTab::spanCsvAsked, this, &TForm1::exportSpan);
  const std::array<QWidget*, main_window::kTabs.size()> tabs = {
      Scrolling(new SummaryTab(screen_.summary, screen_.resource, nullptr)),
      Scrolling(new LoadSpectrumTab(screen_.loadSpectrum, nullptr)),
      frameViewer_,
      overloadViewer_,
      plot,
      new CycleTab(screen_, goToFrame, nullptr),
  };
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    tabs[i]->setObjectName(ToQString(main_window::kTabs[i].name));
    // The page in the window's own colour, as the value labels paint theirs.
    tabs[i]->setAutoFillBackground(true);
    pages_->addTab(tabs[i], ToQString(main_window::kTabs[i].caption));
  }
  // Each page made with new above is a child of pages_ once added, and is
  // deleted with it; the analyzer does not follow Qt's parents.
  // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks)
  setCentralWidget(pages_);
  buildMenu();
  buildFrameViewerMenu();
  placeOnScreen();
}

void TForm1::placeOnScreen() {
  setMinimumSize(ToQSize(main_window::kMinimumClientSize));
  const int menuHeight = menuBar()->sizeHint().height();
  const Rect wanted{.x = main_window::kScreenPosition.x,
                    .y = main_window::kScreenPosition.y,
                    .width = main_window::kClientWidth + kWindowDecoration.width(),
                    .height = main_window::kClientHeight + menuHeight + kWindowDecoration.height()};
  const QRect available = screen()->availableGeometry();
  const Rect placed = FitInside(wanted, {available.x(), available.y(), available.width(), available.height()});
  resize(placed.width - kWindowDecoration.width(), placed.height - kWindowDecoration.height());
  move(placed.x, placed.y);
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
  QAction* folder = file->addAction(ToQString(main_window::kOpenFolderItem.text), this, &TForm1::N10Click);
  folder->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
  name(folder, main_window::kOpenFolderItem);

  QMenu* print = file->addMenu(ToQString(main_window::kPrintMenu.text));
  name(print, main_window::kPrintMenu);
  name(print->addAction(ToQString(main_window::kInformationCardItem.text), this, &TForm1::N6Click),
       main_window::kInformationCardItem);
  name(print->addAction(ToQString(main_window::kOperationalReportItem.text), this, &TForm1::N8Click),
       main_window::kOperationalReportItem);

  name(file->addSeparator(), main_window::kSeparatorItem);

  QAction* exit = file->addAction(ToQString(main_window::kExitItem.text), this, &TForm1::N7Click);
  exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  name(exit, main_window::kExitItem);
}

void TForm1::N2Click() {
  if (const auto chosen = dialogs_->chooseFileToOpen(this, openDialogName_)) openConfirmedFile(*chosen);
}

void TForm1::N10Click() {
  if (const auto chosen = dialogs_->chooseFolder(this)) openFolder(*chosen);
}

void TForm1::openFolder(const QString& folder) {
  if (fleet_ == nullptr) {
    fleet_ = new FleetTab(
        screen_.decimalSeparator(),
        [this](const QString& path) {
          pages_->setCurrentIndex(0);
          openConfirmedFile(path);
        },
        pages_);
    fleet_->setObjectName(ToQString(main_window::kFleetTab.name));
    fleet_->setAutoFillBackground(true);
    pages_->addTab(fleet_, ToQString(main_window::kFleetTab.caption));
  }
  pages_->setCurrentWidget(fleet_);
  fleet_->scanFolder(folder);
}

void TForm1::buildFrameViewerMenu() {
  auto* grid = frameViewer_->findChild<QTableView*>(ToQString(screen_.frames.table().grid));
  auto* report = new QAction(ToQString(main_window::kFrameReportItem.text), grid);
  report->setObjectName(ToQString(main_window::kFrameReportItem.name));
  connect(report, &QAction::triggered, this, [this] { askFrameRange(range_dialog::RangeFrom(screen_.frames.position())); });
  grid->addAction(report);
  grid->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TForm1::N6Click() {
  const printing::FontMeasure measure;
  preview(ReportKind::InformationCard,
          reports::ComposeInformationCard(screen_.summary, screen_.loadSpectrum, measure), reports::kCardWord);
}

void TForm1::N8Click() { askFrameRange(std::nullopt); }

void TForm1::askFrameRange(std::optional<range_dialog::FrameRange> shown) {
  TForm4 dialog(*dialogs_, frameRange_, [this] { printOperationalReport(); }, this);
  if (shown) dialog.showRange(*shown);
  dialogs_->runRangeDialog(dialog);
}

void TForm1::printOperationalReport() { previewOperationalReport(std::span(&frameRange_, 1)); }

void TForm1::previewOperationalReport(std::span<const range_dialog::FrameRange> ranges) {
  const printing::FontMeasure measure;
  const std::string title = reports::ReportTitle(screen_);
  reports::DocumentCollector collector(reports::kA4Landscape, title);
  reports::ComposeOperationalReport(screen_.session.image, ranges, title,
                                    screen_.decimalSeparator(), measure, collector);
  preview(ReportKind::OperationalReport, collector.document(), reports::kReportWord);
}

void TForm1::reportSpan(const std::vector<range_dialog::FrameRange>& ranges) {
  if (const auto refusal = SpanReportRefusal(ranges)) {
    showMessage(*refusal);
    return;
  }
  previewOperationalReport(ranges);
}

void TForm1::exportSpan(const std::vector<range_dialog::FrameRange>& ranges) {
  const auto chosen = dialogs_->chooseCsvName(
      this, ToQString(reports::DefaultDocumentName(reports::kFramesWord, screen_, reports::kCsvExtension)));
  if (!chosen) return;
  std::string text;
  reports::FrameCsv csv(text, screen_.session.image, screen_.decimalSeparator());
  for (const range_dialog::FrameRange& range : ranges) {
    for (std::uint32_t n = range.first; n <= range.last; ++n) csv.row(n);
  }
  const WriteResult written =
      WriteWholeFile(ToPath(*chosen), std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  if (!written.written()) showMessage(WriteFailureText(written));
}

void TForm1::preview(ReportKind kind, const reports::Document& document, std::string_view pdfWord) {
  reportKind_ = kind;
  dialogs_->previewDocument(
      this, document, ToQString(reports::DefaultDocumentName(pdfWord, screen_, reports::kPdfExtension)));
  reportKind_ = ReportKind::None;
}

void TForm1::N7Click() { close(); }

void TForm1::openConfirmedFile(const QString& path) {
  screen_.summary.setStatusPath(path.toStdString());
  const OpenReport report = OpenImageFile(screen_, ToPath(path), *this);
  openDialogName_ = report.outcome == OpenOutcome::NotOpened ? path : QString();
}

void TForm1::openWhenIdle(const QString& path) {
  QTimer::singleShot(0, this, [this, path = QFileInfo(path).absoluteFilePath()] { openConfirmedFile(path); });
}

void TForm1::SafeFileBlBox() {
  QString offered = ToQString(DefaultArchiveName(RegionalShortDateToday()));
  while (const auto chosen = dialogs_->chooseArchiveName(this, offered)) {
    // Declining to replace an existing file goes back to the save dialog.
    if (QFileInfo::exists(*chosen) && !dialogs_->confirmReplace(this, *chosen)) {
      offered = *chosen;
      continue;
    }
    const WriteResult saved = SaveArchive(screen_.session.image, ToPath(*chosen));
    if (!saved.written()) showMessage(WriteFailureText(saved));
    return;
  }
}

void TForm1::FormShow() {
  frameViewer_->fitGrid();
  overloadViewer_->fitGrid();
}

void TForm1::showMessage(std::string_view message) {
  // The labels set so far are on screen while the message box waits.
  repaint();
  dialogs_->showMessage(this, ToQString(message));
}

OperatorRecord TForm1::askOperatorRecord() { return dialogs_->askOperator(this); }

void TForm1::offerArchiveSave() { SafeFileBlBox(); }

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
  openWhenIdle(*path);
}

}  // namespace em5::ui
