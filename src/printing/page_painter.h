// The one renderer of the printed documents: paints the toolkit-free pages
// of src/reports with QPainter on any paged device (a printer, the print
// preview's printer, a PDF writer), and measures text as it paints it.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QString>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "files/file_writer.h"
#include "reports/document.h"
#include "toolkit/new_file_device.h"

class QPagedPaintDevice;
class QPdfWriter;

namespace em5::printing {

// "Times New Roman" or "Arial" in the item's size and weight; where they are
// not installed, fontconfig resolves them to the metric-compatible Liberation
// Serif and Liberation Sans.
QFont FontOf(const reports::Font& font);

// The paper of a page format, without margins: pages carry their own.
QPageLayout PageLayoutOf(const reports::PageFormat& format);

// Text widths and line heights from the fonts' own metrics, unhinted, as a
// PDF or a printer lays them out.
class FontMeasure final : public reports::TextMeasure {
 public:
  double width(std::string_view text, const reports::Font& font) const override;
  double lineHeight(const reports::Font& font) const override;

 private:
  // A document uses a handful of fonts; each one's metrics are made once.
  const QFontMetricsF& metrics(const reports::Font& font) const;
  mutable std::vector<std::pair<reports::Font, QFontMetricsF>> metrics_;
};

// Paints texts and rules, in millimetres, with a painter active on `device`
// at `pixelsPerMillimetre`.
void PaintContent(QPainter& painter, QPaintDevice& device, const reports::Content& content,
                  double pixelsPerMillimetre);

// Paints each page it is given on the device, a new sheet for every page
// after the first. The device's page layout must have no margins.
class PagePainter final : public reports::PageSink {
 public:
  explicit PagePainter(QPagedPaintDevice& device);
  ~PagePainter() override;

  void takePage(const reports::Page& page) override;
  // Ends painting; false when the device could not be painted on.
  bool finish();

 private:
  QPagedPaintDevice& device_;
  QPainter painter_;
  double pixelsPerMillimetre_;
  bool first_ = true;
  bool painted_ = false;
};

// Paints a whole document on its own paper: the device takes the document's
// page layout first, whatever paper a print dialog chose for it.
bool PaintDocument(const reports::Document& document, QPagedPaintDevice& device);

// A PDF whose pages are painted as they are composed into a file of the one
// file writer, with the document's title in its properties.
class PdfFile {
 public:
  PdfFile(NewFile& file, const reports::PageFormat& format, const std::string& title);
  ~PdfFile();
  reports::PageSink& pages() { return *painter_; }
  // Ends painting and writes the file.
  WriteResult finish();

 private:
  NewFile& file_;
  NewFileDevice device_;
  std::unique_ptr<QPdfWriter> writer_;
  std::unique_ptr<PagePainter> painter_;
};

// Writes a whole document as a PDF into the file; nothing is painted when
// the file already failed (a target that may not be replaced).
WriteResult WriteDocumentPdf(const reports::Document& document, NewFile& file);
WriteResult SaveDocumentPdf(const reports::Document& document, const std::filesystem::path& target);

}  // namespace em5::printing
