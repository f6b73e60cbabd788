/*
 * Shows a report document in Qt's print preview and adds an action that saves it as PDF. show sets
 * up a high-resolution printer with the document's page layout and the printer chosen last time,
 * and lets printing::PaintDocument draw the pages whenever the preview asks. lastPrinter_ and
 * pdfFolder_ carry the printer used and the folder of the last PDF saved from one preview to the
 * next.
 */
#include "ui/print_preview.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>

#include "files/failure_codes.h"
#include "printing/page_painter.h"
#include "screens/main_window.h"
#include "toolkit/qt_text.h"
#include "ui/paths.h"

namespace em5::ui {

namespace {

// Qt's preview presses "Книжная" whatever the paper's orientation; the
// document's own is pressed here, without laying the preview out again.
void PressOrientation(QPrintPreviewDialog& preview, reports::Orientation orientation) {
  // The actions are matched by their text as Qt translates it, so the match follows whichever
  // translation the application has loaded.
  const QString text = orientation == reports::Orientation::Landscape ? QPrintPreviewDialog::tr("Landscape")
                                                                      : QPrintPreviewDialog::tr("Portrait");
  for (QAction* action : preview.findChildren<QAction*>()) {
    if (action->isCheckable() && action->text() == text) action->setChecked(true);
  }
}

}  // namespace

void PrintPreview::show(QWidget* parent, const reports::Document& document, const QString& pdfName) {
  QPrinter printer(QPrinter::HighResolution);
  // An empty name keeps the system's default printer.
  if (!lastPrinter_.isEmpty()) printer.setPrinterName(lastPrinter_);
  // Full-page mode places the painter's origin at the paper's edge; margins come from the page
  // layout set next.
  printer.setFullPage(true);
  printer.setPageLayout(printing::PageLayoutOf(document.format));
  printer.setDocName(ToQString(document.title));
  QPrintPreviewDialog preview(&printer, parent);
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                   [&document](QPrinter* paper) { printing::PaintDocument(document, *paper); });

  // "Печать" is the last action of the preview's tool bar.
  auto* save = new QAction(QString::fromUtf8(kSavePdfText), &preview);
  save->setObjectName(kSavePdfName);
  // The document and the name are captured by reference. That works because exec below blocks
  // until the preview closes.
  QObject::connect(save, &QAction::triggered, &preview, [this, &preview, &document, &pdfName] {
    // Offers the name in the folder of the last PDF saved, or in the home folder the first time.
    const QString offered = QDir(pdfFolder_.isEmpty() ? QDir::homePath() : pdfFolder_).filePath(pdfName);
    const QString path = QFileDialog::getSaveFileName(&preview, QString::fromUtf8(kSavePdfText), offered,
                                                      QString::fromUtf8(kPdfFilter));
    if (path.isEmpty()) return;
    // The folder is remembered even when writing the file fails.
    pdfFolder_ = QFileInfo(path).absolutePath();
    const WriteResult written = printing::SaveDocumentPdf(document, ToPath(path));
    if (const auto failure = WriteFailureOf(written)) {
      QMessageBox box(QMessageBox::NoIcon, ToQString(main_window::kCaption), ToQString(FailureMessage(*failure)),
                      QMessageBox::Ok, &preview);
      box.exec();
    }
  });
  // If the preview has no tool bar, the save action is simply not added.
  if (auto* tools = preview.findChild<QToolBar*>()) tools->addAction(save);
  PressOrientation(preview, document.format.orientation);

  preview.exec();
  // Only a native printer's name is kept; any other output format leaves the last choice
  // unchanged.
  if (printer.outputFormat() == QPrinter::NativeFormat) lastPrinter_ = printer.printerName();
}

}  // namespace em5::ui
