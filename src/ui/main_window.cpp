/*
 * The main window is a tab widget of LazyPages built by maker lambdas over one shared screen
 * state; the summary page is made at once and the rest by a zero-interval timer started on the tab
 * widget's first paint. Menu items, drops and the start-up path all lead to openConfirmedFile,
 * which opens through OpenImageFile with the window as its handler. Reports are composed from the
 * screen state and go through preview, which adds page footers and sets reportKind_ only while the
 * preview dialog runs.
 */
#include "ui/main_window.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include <functional>

#include "files/archive_name.h"
#include "files/failure_codes.h"
#include "printing/page_painter.h"
#include "reports/dossier.h"
#include "reports/information_card.h"
#include "reports/operational_report.h"
#include "reports/page_footer.h"
#include "reports/pdf_name.h"
#include "reports/remarks_page.h"
#include "reports/listing_csv.h"
#include "reports/workbook.h"
#include "screens/listings.h"
#include "screens/main_window.h"
#include "ui/cycle_tab.h"
#include "ui/fleet_tab.h"
#include "ui/load_ranges_tab.h"
#include "ui/geometry.h"
#include "ui/lazy_page.h"
#include "ui/look.h"
#include "toolkit/qt_text.h"
#include "toolkit/version.h"
#include "ui/paths.h"
#include "ui/plot_tab.h"
#include "ui/range_dialog.h"
#include "ui/regional.h"
#include "ui/remarks_tab.h"
#include "ui/search_panel.h"
#include "ui/summary_tab.h"
#include "ui/viewer_tab.h"

namespace em5::ui {

namespace {

// A timer that fires once, as soon as the event loop has handled what is
// waiting.
QTimer* IdleTimer(QObject* owner) {
  auto* timer = new QTimer(owner);
  // With single shot and zero interval, each start() queues one timeout behind the events already
  // waiting.
  timer->setSingleShot(true);
  timer->setInterval(0);
  return timer;
}

// A page that scrolls when the window is smaller than the page's minimum size.
QWidget* Scrolling(QWidget* page) {
  auto* area = new QScrollArea;
  area->setFrameShape(QFrame::NoFrame);
  area->setFocusPolicy(Qt::NoFocus);
  page->setAutoFillBackground(true);
  // Resizable, so the page grows with the window and scroll bars appear only below the page's
  // minimum size.
  area->setWidgetResizable(true);
  area->setWidget(page);
  return area;
}

// A tab of fixed design geometry scrolls when the window is smaller than it.
QWidget* ScrollingAtDesignSize(QWidget* page) {
  page->setMinimumSize(ToQSize(kTabPageSize));
  return Scrolling(page);
}

// The one local file a drop carries, none for anything else.
std::optional<QString> DroppedFile(const QMimeData* data) {
  // Several files, no URLs, or a non-local URL all give nothing, so dragEnterEvent refuses them
  // and dropEvent ignores them.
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

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(ToQString(main_window::kPageControl));
  // Each maker runs at most once, inside its LazyPage, and the makers must be in the same order as
  // main_window::kTabs, whose names and captions label the pages by index.
  const std::array<std::function<QWidget*()>, main_window::kTabs.size()> makers = {
      [this] { return ScrollingAtDesignSize(new SummaryTab(screen_.summary, screen_.resource, nullptr)); },
      [this] { return ScrollingAtDesignSize(new LoadSpectrumTab(screen_.loadSpectrum, nullptr)); },
      [this] { return makeFrameViewer(); },
      [this] { return Scrolling(overloadViewer_ = new ViewerTab(screen_.overloads, nullptr, nullptr)); },
      [this] { return makePlot(); },
      [this] { return new CycleTab(screen_, [this](std::uint32_t frame) { showFrame(frame); }, nullptr); },
      [this] {
        // The cycle and remarks tabs jump to a frame through showFrame, which also brings the
        // frame viewer tab to the front.
        return Scrolling(new RemarksTab(screen_, [this](std::uint32_t frame) { showFrame(frame); }, nullptr));
      },
  };
  for (std::size_t i = 0; i < makers.size(); ++i) {
    pages_[i] = new LazyPage(makers[i]);
    pages_[i]->setObjectName(ToQString(main_window::kTabs[i].name));
    // The page in the window's own colour, as the value labels paint theirs.
    pages_[i]->setAutoFillBackground(true);
    tabs_->addTab(pages_[i], ToQString(main_window::kTabs[i].caption));
  }
  // The tab in front at start; the others are made once the window has been painted.
  pages_[main_window::kSummaryTabIndex]->make();
  // eventFilter starts this timer on the tab widget's first Paint event and then removes itself,
  // so makeEveryPage runs once, after that paint.
  pageMaker_ = IdleTimer(this);
  connect(pageMaker_, &QTimer::timeout, this, &TForm1::makeEveryPage);
  tabs_->installEventFilter(this);
  // The file in idlePath_ opens after pending events, so a start-up or dropped file is read with
  // the window shown and the drop finished.
  idleOpener_ = IdleTimer(this);
  connect(idleOpener_, &QTimer::timeout, this, [this] { openConfirmedFile(idlePath_); });
  setCentralWidget(tabs_);
  buildMenu();
  bindTabKeys();
  // This runs last, because the wanted height counts the menu bar, which buildMenu has filled by
  // now.
  placeOnScreen();
}

QWidget* TForm1::makeFrameViewer() {
  // The grid's context menu needs the viewer's table, so it is built when this page is made rather
  // than in the constructor.
  frameViewer_ = new ViewerTab(screen_.frames, new SearchPanelBox(screen_.search, nullptr), nullptr);
  buildFrameViewerMenu();
  return Scrolling(frameViewer_);
}

QWidget* TForm1::makePlot() {
  // A click on the plot moves the frame viewer's position without switching tabs, unlike
  // showFrame.
  auto* plot = new PlotTab(screen_, [this](std::uint32_t frame) { screen_.frames.setPosition(frame); }, nullptr);
  connect(plot, &PlotTab::spanReportAsked, this, &TForm1::reportSpan);
  connect(plot, &PlotTab::spanCsvAsked, this, &TForm1::exportSpan);
  return plot;
}

void TForm1::makeEveryPage() {
  for (LazyPage* page : pages_) page->make();
}

void TForm1::showFrame(std::uint32_t frame) {
  screen_.frames.showInContext(frame);
  tabs_->setCurrentWidget(pages_[main_window::kFrameViewerTabIndex]);
}

void TForm1::placeOnScreen() {
  setMinimumSize(ToQSize(main_window::kMinimumClientSize));
  const int menuHeight = menuBar()->sizeHint().height();
  // The outer frame is the design client size plus the menu bar and window decoration. FitInside
  // shrinks and moves that frame into the screen's available area. The decoration is then taken
  // off again for resize, which sets the inside size, while move places the frame.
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

void TForm1::bindTabKeys() {
  const auto step = [this](int by) {
    // Adding count before the modulo keeps a step back from tab 0 in range: with 8 tabs, say, (0 −
    // 1 + 8) % 8 = 7, the last tab.
    tabs_->setCurrentIndex((tabs_->currentIndex() + by + tabs_->count()) % tabs_->count());
  };
  for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)}) {
    connect(new QShortcut(keys, this), &QShortcut::activated, this, [step] { step(+1); });
  }
  // Qt matches Ctrl+Shift+Tab to the Backtab key it gives with Shift held.
  for (const QKeySequence& keys :
       {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageUp)}) {
    connect(new QShortcut(keys, this), &QShortcut::activated, this, [step] { step(-1); });
  }
}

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
  name(print->addAction(ToQString(main_window::kRemarksItem.text), this, &TForm1::N12Click),
       main_window::kRemarksItem);
  name(print->addAction(ToQString(main_window::kDossierItem.text), this, &TForm1::N13Click),
       main_window::kDossierItem);

  name(file->addSeparator(), main_window::kSeparatorItem);

  QAction* exit = file->addAction(ToQString(main_window::kExitItem.text), this, &TForm1::N7Click);
  exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  name(exit, main_window::kExitItem);
}

void TForm1::N2Click() {
  // openDialogName_ holds the last path that failed to open and is passed to the dialog; any
  // successful open empties it.
  if (const auto chosen = dialogs_->chooseFileToOpen(this, openDialogName_)) openConfirmedFile(*chosen);
}

void TForm1::N10Click() {
  if (const auto chosen = dialogs_->chooseFolder(this)) openFolder(*chosen);
}

void TForm1::openFolder(const QString& folder) {
  // The fleet tab is made on the first folder opened and then kept, so later folders rescan that
  // same tab.
  if (fleet_ == nullptr) {
    fleet_ = new FleetTab(
        screen_.decimalSeparator(),
        [this](const QString& path) {
          tabs_->setCurrentIndex(main_window::kSummaryTabIndex);
          openConfirmedFile(path);
        },
        tabs_);
    fleet_->setObjectName(ToQString(main_window::kFleetTab.name));
    fleet_->setAutoFillBackground(true);
    tabs_->addTab(fleet_, ToQString(main_window::kFleetTab.caption));
  }
  tabs_->setCurrentWidget(fleet_);
  fleet_->scanFolder(folder);
}

void TForm1::buildFrameViewerMenu() {
  // The grid is found by the object name the frame table state gives it. Its context menu offers
  // the report with the range preset from the current position.
  auto* grid = frameViewer_->findChild<QTableView*>(ToQString(screen_.frames.table().grid));
  auto* report = new QAction(ToQString(main_window::kFrameReportItem.text), grid);
  report->setObjectName(ToQString(main_window::kFrameReportItem.name));
  connect(report, &QAction::triggered, this, [this] { askFrameRange(range_dialog::RangeFrom(screen_.frames.position())); });
  grid->addAction(report);
  grid->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TForm1::N6Click() {
  const printing::FontMeasure measure;
  const ImageFacts& facts = reports::CardFacts(screen_.session);
  preview(ReportKind::InformationCard,
          reports::ComposeInformationCard(screen_.summary, screen_.loadSpectrum, reports::SourceOf(facts), measure),
          facts, reports::kCardWord);
}

void TForm1::N8Click() { askFrameRange(std::nullopt); }

void TForm1::N12Click() {
  const printing::FontMeasure measure;
  preview(ReportKind::Remarks, reports::ComposeRemarksPage(screen_, measure), *screen_.session.lastRead,
          reports::kRemarksWord);
}

void TForm1::N13Click() {
  const printing::FontMeasure measure;
  const ImageFacts& facts = *screen_.session.lastRead;
  // The dossier's trace carries today's date and the program version, the same trace that preview
  // puts in the page footers.
  const reports::PageTrace trace = reports::TraceOf(facts, reports::Today(), kVersion);
  preview(ReportKind::Dossier, reports::ComposeDossier(screen_, lastReadFile_, trace, measure), facts,
          reports::kDossierWord);
}

void TForm1::askFrameRange(std::optional<range_dialog::FrameRange> shown) {
  // The dialog keeps its choice in frameRange_ and calls printOperationalReport to go on; a range
  // is preset only when the report is asked for from the grid.
  TForm4 dialog(*dialogs_, frameRange_, [this] { printOperationalReport(); }, this);
  if (shown) dialog.showRange(*shown);
  dialogs_->runRangeDialog(dialog);
}

void TForm1::printOperationalReport() { previewOperationalReport(std::span(&frameRange_, 1)); }

void TForm1::previewOperationalReport(std::span<const range_dialog::FrameRange> ranges) {
  const printing::FontMeasure measure;
  const std::string title = reports::ReportTitle(screen_);
  // The collector lays out landscape A4 pages under the report title, and its document is moved
  // into preview.
  reports::DocumentCollector collector(reports::kA4Landscape, title);
  reports::ComposeOperationalReport(screen_.session.lastRead->image(), ranges, title, screen_.decimalSeparator(),
                                    measure, collector);
  preview(ReportKind::OperationalReport, std::move(collector.document()), *screen_.session.lastRead,
          reports::kReportWord);
}

void TForm1::reportSpan(const SharedImageFacts& facts, const std::vector<range_dialog::FrameRange>& ranges) {
  // The plot draws the last file read, and is drawn anew with each file.
  if (facts != screen_.session.lastRead) return;
  // A refusal is shown instead of a report; ranges that SpanReportRefusal accepts go straight to
  // the preview.
  if (const auto refusal = SpanReportRefusal(ranges)) {
    showMessage(*refusal);
    return;
  }
  previewOperationalReport(ranges);
}

void TForm1::exportSpan(const SharedImageFacts& facts, const std::vector<range_dialog::FrameRange>& ranges) {
  if (facts != screen_.session.lastRead) return;
  const auto chosen = dialogs_->chooseExportName(
      this, ToQString(reports::DefaultDocumentName(reports::kFramesWord, screen_, reports::kCsvExtension)));
  if (!chosen) return;
  // Visits every frame of every range, both ends included, in the order given; a range whose last
  // is below its first writes nothing.
  const auto eachFrame = [&](auto write) {
    for (const range_dialog::FrameRange& range : ranges) {
      for (std::uint32_t n = range.first; n <= range.last; ++n) write(listing::FrameRowAt(facts->image(), n));
    }
  };
  std::string text;
  int failed = 0;
  // A workbook extension, in any letter case, picks the workbook; every other name gets CSV text
  // with the regional decimal separator.
  if (chosen->endsWith(ToQString(reports::kWorkbookExtension), Qt::CaseInsensitive)) {
    reports::Workbook book;
    reports::Sheet& sheet = book.addSheet(listing::kFrameListing.sheet);
    reports::WriteSheetHeadings<listing::kFrameListing>(sheet);
    eachFrame([&sheet](const listing::FrameRow& row) { reports::WriteSheetRow<listing::kFrameListing>(sheet, row); });
    // Closing the workbook yields its bytes and an error code; a non-zero code skips the write and
    // is reported as CannotWrite.
    reports::Workbook::Closed closed = book.close();
    text = std::move(closed.bytes);
    failed = closed.error;
  } else {
    reports::ListingCsv<listing::kFrameListing> csv(text, screen_.decimalSeparator());
    eachFrame([&csv](const listing::FrameRow& row) { csv.row(row); });
  }
  const WriteResult written =
      failed != 0 ? WriteResult{WriteStatus::CannotWrite, failed}
                  : WriteWholeFile(ToPath(*chosen),
                                   std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  if (const auto failure = WriteFailureOf(written)) showMessage(FailureMessage(*failure));
}

void TForm1::preview(ReportKind kind, reports::Document document, const ImageFacts& facts,
                     std::string_view pdfWord) {
  // Footers are added here for every report kind, so the composers leave them out.
  reports::AddPageFooters(document, reports::TraceOf(facts, reports::Today(), kVersion), printing::FontMeasure());
  reportKind_ = kind;
  dialogs_->previewDocument(
      this, document, ToQString(reports::DefaultDocumentName(pdfWord, screen_, reports::kPdfExtension)));
  reportKind_ = ReportKind::None;
}

void TForm1::N7Click() { close(); }

void TForm1::openConfirmedFile(const QString& path) {
  // The status path is set before opening, so it is on show during any message the open raises.
  screen_.summary.setStatusPath(path.toStdString());
  // The window itself goes in as the handler for what the open needs from the user: messages, an
  // operator record and the archive save.
  const OpenReport report = OpenImageFile(screen_, ToPath(path), *this, AlongFrames::RemarksTimelineAndCycles);
  openDialogName_ = report.outcome == OpenOutcome::NotOpened ? path : QString();
  // The form is derived from the read file's size and kept for the dossier's account of the last
  // file read.
  if (report.outcome != OpenOutcome::NotOpened) lastReadFile_ = {.size = report.read.size, .form = FormBySize(report.read.size)};
  setWindowTitle(ToQString(main_window::WindowTitle(screen_.session)));
}

void TForm1::openWhenIdle(const QString& path) {
  // The path is made absolute at once, so a relative path from the command line is resolved
  // against the directory that is current at start.
  idlePath_ = QFileInfo(path).absoluteFilePath();
  // A second call before the timer fires restarts it, and only the latest path is opened.
  idleOpener_->start();
}

void TForm1::SafeFileBlBox(const RecorderImage& archive) {
  QString offered = ToQString(DefaultArchiveName(RegionalShortDateToday()));
  // The loop ends when the dialog is cancelled, or after one save attempt whatever its result.
  while (const auto chosen = dialogs_->chooseArchiveName(this, offered)) {
    // Declining to replace an existing file goes back to the save dialog.
    if (QFileInfo::exists(*chosen) && !dialogs_->confirmReplace(this, *chosen)) {
      offered = *chosen;
      continue;
    }
    const WriteResult saved = SaveArchive(archive, ToPath(*chosen));
    if (const auto failure = WriteFailureOf(saved)) showMessage(FailureMessage(*failure));
    return;
  }
}

void TForm1::FormShow() {
  // Either viewer may not have been made yet. Each window activation refits the grids of the
  // viewers that exist.
  for (ViewerTab* viewer : {frameViewer_, overloadViewer_}) {
    if (viewer) viewer->fitGrid();
  }
}

void TForm1::showMessage(std::string_view message) {
  // The labels set so far are on screen while the message box waits.
  repaint();
  dialogs_->showMessage(this, ToQString(message));
}

void TForm1::showFailure(const Failure& failure) { showMessage(FailureText(failure)); }

OperatorRecord TForm1::askOperatorRecord() { return dialogs_->askOperator(this); }

void TForm1::offerArchiveSave(const RecorderImage& archive) { SafeFileBlBox(archive); }

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // Only the first paint counts: the filter removes itself before it starts the page timer.
  if (watched == tabs_ && event->type() == QEvent::Paint) {
    tabs_->removeEventFilter(this);
    pageMaker_->start();
  }
  return QMainWindow::eventFilter(watched, event);
}

bool TForm1::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) FormShow();
  return QMainWindow::event(event);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  // Only a single local file is accepted; for anything else the drag shows as refused.
  if (DroppedFile(event->mimeData())) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  const auto path = DroppedFile(event->mimeData());
  if (!path) return;
  event->acceptProposedAction();
  // The file opens through the idle timer, so the drop event returns before the file is read.
  openWhenIdle(*path);
}

}  // namespace em5::ui
