/*
 * Turns composed report pages into QPainter calls on paged devices, and measures text for
 * composition in the same fonts. FontMeasure keeps the metrics of up to eight fonts, taken at
 * sixteen times their size, and converts the advances to millimetres. PagePainter begins the
 * painter on the first page, starts a new sheet for each later one, and ends on finish or on
 * destruction. PaintDocument and WriteDocumentPdf both feed every page of a Document into a
 * PagePainter. The PDF path adds a QPdfWriter at 1200 dpi over the file's device and commits the
 * file after painting.
 */
#include "page_painter.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <optional>

namespace em5::printing {

namespace {

constexpr double kMillimetresPerInch = 25.4;
// Text is measured at this many times its size, so that the metrics' rounding
// to whole pixels does not count.
constexpr double kMeasureScale = 16;
// The PDF's resolution: fine enough that rounding to its units never shows.
constexpr int kPdfResolution = 1200;
// Fonts whose metrics are kept.
constexpr std::size_t kCachedFonts = 8;

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Face, weight and hinting stay as FontOf sets them; only the size is multiplied, so a 10 pt font
// is measured at 160 pt.
QFont ScaledFont(const reports::Font& font, double scale) {
  QFont qfont = FontOf(font);
  qfont.setPointSizeF(font.points * scale);
  return qfont;
}

}  // namespace

// Measuring goes through ScaledFont and painting through PaintContent, and both call this, so
// kerning and hinting are off in each and a measured width matches the painted one.
QFont FontOf(const reports::Font& font) {
  QFont qfont(font.face == reports::Typeface::TimesNewRoman ? QStringLiteral("Times New Roman")
                                                            : QStringLiteral("Arial"));
  qfont.setStyleHint(font.face == reports::Typeface::TimesNewRoman ? QFont::Serif : QFont::SansSerif);
  qfont.setPointSizeF(font.points);
  qfont.setBold(font.bold);
  qfont.setItalic(font.italic);
  qfont.setHintingPreference(QFont::PreferNoHinting);
  qfont.setKerning(false);
  return qfont;
}

QPageLayout PageLayoutOf(const reports::PageFormat& format) {
  return QPageLayout(QPageSize(QPageSize::A4),
                     format.orientation == reports::Orientation::Landscape ? QPageLayout::Landscape
                                                                           : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// Fonts are matched by Font's field-wise equality; when eight are held, only the last slot is ever
// replaced, so the first seven found stay for the measure's whole life.
const QFontMetricsF& FontMeasure::metrics(const reports::Font& font) const {
  for (const auto& [known, metrics] : metrics_) {
    if (known == font) return metrics;
  }
  // A font made smaller to fit one cell is rarely met again: the last such one takes the spare place.
  if (metrics_.size() == kCachedFonts) metrics_.pop_back();
  return metrics_.emplace_back(font, QFontMetricsF(ScaledFont(font, kMeasureScale))).second;
}

double FontMeasure::width(std::string_view text, const reports::Font& font) const {
  const QFontMetricsF& scaled = metrics(font);
  // For example, 1536 pixels at the scaled size is 96 pixels at the real size; at 96 dpi that is
  // one inch, 25.4 mm.
  return scaled.horizontalAdvance(ToQString(text)) / kMeasureScale / scaled.fontDpi() * kMillimetresPerInch;
}

double FontMeasure::lineHeight(const reports::Font& font) const {
  const QFontMetricsF& scaled = metrics(font);
  return scaled.lineSpacing() / kMeasureScale / scaled.fontDpi() * kMillimetresPerInch;
}

// A 1200 dpi PDF writer gives about 47.24 pixels per millimetre.
PagePainter::PagePainter(QPagedPaintDevice& device)
    : device_(device), pixelsPerMillimetre_(device.logicalDpiX() / kMillimetresPerInch) {}

PagePainter::~PagePainter() { finish(); }

// A failed begin leaves first_ set, so every later page tries to begin again; newPage and painting
// happen only while the painter is active.
void PagePainter::takePage(const reports::Page& page) {
  if (first_) {
    if (!painter_.begin(&device_)) return;
    first_ = false;
  } else if (painter_.isActive()) {
    device_.newPage();
  }
  if (painter_.isActive()) PaintContent(painter_, device_, page.content, pixelsPerMillimetre_);
}

// Also called by the destructor: a second call does not end the painter again and returns the
// stored result, false if begin never succeeded.
bool PagePainter::finish() {
  if (painter_.isActive()) painted_ = painter_.end();
  return painted_;
}

// Rules are painted before texts, so text lies over them; the flat cap ends each rule exactly at
// its coordinates.
void PaintContent(QPainter& painter, QPaintDevice& device, const reports::Content& content,
                  double pixelsPerMillimetre) {
  const double scale = pixelsPerMillimetre;
  for (const reports::Rule& rule : content.rules) {
    painter.setPen(QPen(Qt::black, rule.width * scale, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(rule.x1 * scale, rule.y1 * scale), QPointF(rule.x2 * scale, rule.y2 * scale));
  }
  painter.setPen(Qt::black);
  std::optional<reports::Font> current;
  QFontMetricsF metrics(painter.font(), &device);
  for (const reports::TextItem& item : content.texts) {
    // The font and its device metrics are rebuilt only when an item's font differs from the
    // previous item's.
    if (item.font != current) {
      current = item.font;
      painter.setFont(FontOf(item.font));
      metrics = QFontMetricsF(painter.font(), &device);
    }
    const QString text = ToQString(item.text);
    double x = item.x * scale;
    // For example, a 40 mm cell at 10 px/mm is 400 px; a 300 px text moves right by 50 px.
    if (item.align == reports::Align::Centre) x += (item.width * scale - metrics.horizontalAdvance(text)) / 2;
    // drawText takes the baseline, while an item's y is its top, so the ascent is added.
    painter.drawText(QPointF(x, item.y * scale + metrics.ascent()), text);
  }
}

bool PaintDocument(const reports::Document& document, QPagedPaintDevice& device) {
  // The layout is set before PagePainter reads the device's resolution and before painting begins.
  device.setPageLayout(PageLayoutOf(document.format));
  PagePainter painter(device);
  for (const reports::Page& page : document.pages) painter.takePage(page);
  return painter.finish();
}

PdfFile::PdfFile(NewFile& file, const reports::PageFormat& format, const std::string& title)
    : file_(file), device_(file_), writer_(std::make_unique<QPdfWriter>(&device_)) {
  // Resolution and layout are set before the PagePainter is made, as its pixels per millimetre are
  // read from the writer once, in its constructor.
  writer_->setResolution(kPdfResolution);
  writer_->setPageLayout(PageLayoutOf(format));
  writer_->setCreator(QStringLiteral("em5"));
  writer_->setTitle(ToQString(title));
  painter_ = std::make_unique<PagePainter>(*writer_);
}

PdfFile::~PdfFile() = default;

WriteResult PdfFile::finish() {
  // The failure is recorded in the file first, so commit reports it instead of a written file.
  if (!painter_->finish()) file_.fail(kNotPainted);
  return file_.commit();
}

WriteResult WriteDocumentPdf(const reports::Document& document, NewFile& file) {
  if (!file.result().written()) return file.result();
  PdfFile pdf(file, document.format, document.title);
  for (const reports::Page& page : document.pages) pdf.pages().takePage(page);
  return pdf.finish();
}

WriteResult SaveDocumentPdf(const reports::Document& document, const std::filesystem::path& target) {
  NewFile file(target);
  return WriteDocumentPdf(document, file);
}

}  // namespace em5::printing
