// The print preview of a document: Qt's preview window with its printer
// dialog, and beside "Печать" the command "Сохранить в PDF...".
#pragma once

#include <QString>

#include "reports/document.h"

class QWidget;

namespace em5::ui {

inline constexpr const char* kSavePdfText = "Сохранить в PDF...";
inline constexpr const char* kSavePdfName = "SavePdf";
inline constexpr const char* kPdfFilter = "PDF (*.pdf)";

class PrintPreview {
 public:
  // Shows the document until the preview is closed. The PDF is offered
  // under `pdfName` in the folder last saved into; the printer last printed
  // on is chosen again.
  void show(QWidget* parent, const reports::Document& document, const QString& pdfName);

 private:
  QString lastPrinter_;
  QString pdfFolder_;
};

}  // namespace em5::ui
