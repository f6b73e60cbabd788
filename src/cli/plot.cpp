// plot: the plot of the tab "График" drawn without a display into a PNG, PDF
// or SVG file, over the frames of a stretch of time and with the traces
// asked for, by the tab's own plotting code.
#include <QApplication>
#include <QBuffer>
#include <QCommandLineOption>
#include <QFileInfo>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <qcustomplot.h>

#include <array>
#include <limits>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "plotting/frame_plot.h"
#include "printing/page_painter.h"
#include "reports/document_title.h"
#include "reports/plot_page.h"
#include "toolkit/new_file_device.h"
#include "toolkit/version.h"

namespace em5::cli {

namespace {

constexpr std::string_view kCommand = "plot";
constexpr std::uint32_t kDefaultWidth = 1200;
constexpr std::uint32_t kDefaultHeight = 600;
constexpr std::uint32_t kSmallestSide = 200;
constexpr std::uint32_t kLargestSide = 10000;

enum class PictureForm { Png, Pdf, Svg };

constexpr std::array<std::pair<std::string_view, PictureForm>, 3> kSuffixes = {{
    {"png", PictureForm::Png},
    {"pdf", PictureForm::Pdf},
    {"svg", PictureForm::Svg},
}};

// The form --format names, else the one the name's ending gives.
PictureForm FormOf(const CommandLine& line, const QCommandLineOption& format, const QString& path) {
  const bool named = line.parser().isSet(format);
  const std::string suffix = ToUtf8(named ? line.parser().value(format) : QFileInfo(path).suffix().toLower());
  for (const auto& [known, form] : kSuffixes) {
    if (suffix == known) return form;
  }
  if (named) throw UsageFailure(QString::fromUtf8("--format: png, pdf или svg, а не «%1».").arg(ToQString(suffix)));
  throw UsageFailure(QString::fromUtf8("%1: вид рисунка задаёт окончание имени (.png, .pdf или .svg) или --format.")
                         .arg(path));
}

// The option names of the traces, or of those on at start alone.
QString TraceOptionNames(bool onAtStartOnly, const QString& separator) {
  QStringList names;
  for (const PlotTrace& trace : kPlotTraces) {
    if (trace.onAtStart || !onAtStartOnly) names << ToQString(trace.option);
  }
  return names.join(separator);
}

// The traces the list names; those on at start when it is not given.
std::array<bool, kPlotTraces.size()> ChosenTraces(const CommandLine& line, const QCommandLineOption& option) {
  std::array<bool, kPlotTraces.size()> chosen{};
  if (!line.parser().isSet(option)) {
    for (std::size_t i = 0; i < kPlotTraces.size(); ++i) chosen[i] = kPlotTraces[i].onAtStart;
    return chosen;
  }
  for (const QString& name : line.parser().value(option).split(QLatin1Char(','))) {
    const auto trace = TraceNamed(ToUtf8(name.trimmed()));
    if (!trace) {
      throw UsageFailure(QString::fromUtf8("--traces: неизвестный график «%1»; можно: %2.")
                             .arg(name, TraceOptionNames(false, QStringLiteral(", "))));
    }
    chosen[*trace] = true;
  }
  return chosen;
}

std::optional<TimeSpan> TimeOption(const CommandLine& line, const QCommandLineOption& option) {
  if (!line.parser().isSet(option)) return std::nullopt;
  const QString text = line.parser().value(option);
  const auto span = ParsePlotTime(ToUtf8(text));
  if (!span) {
    throw UsageFailure(QString::fromUtf8("--%1: нужна дата ДД.ММ.ГГГГ или ДД.ММ.ГГГГ ЧЧ:ММ, а не «%2».")
                           .arg(option.names().constFirst(), text));
  }
  return span;
}

// The least width and height of the area the traces are drawn in.
constexpr int kLeastPlotArea = 60;

// Whether the plot, laid out, leaves an area to draw in and the whole legend.
bool LeavesRoom(QCustomPlot& plot) {
  const QRect area = plot.axisRect()->rect();
  const QRect legend = plot.legend->outerRect();
  const QSize needed = plot.legend->minimumOuterSizeHint();
  return area.width() >= kLeastPlotArea && area.height() >= kLeastPlotArea &&
         plot.viewport().contains(QRect(legend.topLeft(), needed.expandedTo(legend.size())));
}

// Draws the plot on a painter of the device, `width` × `height` points.
bool PaintPlot(QCustomPlot& plot, QPaintDevice& device, int width, int height) {
  QCPPainter painter;
  if (!painter.begin(&device)) return false;
  plot.toPainter(&painter, width, height);
  return painter.end();
}

bool WritePng(QCustomPlot& plot, QIODevice& device, int width, int height) {
  return plot.toPixmap(width, height).save(&device, "PNG");
}

constexpr double kPointsPerMillimetre = 72 / 25.4;

// The sheet's plot at its size in points.
int Points(double millimetres) { return static_cast<int>(millimetres * kPointsPerMillimetre); }

// The plot on its A4 sheet, a point of the plot to a point of the paper:
// at 72 dots per inch the plot's fonts and lines keep the sizes they have
// in a picture of its size.
bool WritePdf(QCustomPlot& plot, QIODevice& device, const reports::PlotSheet& sheet, const QString& title) {
  constexpr int kPointsPerInch = 72;
  QPdfWriter pdf(&device);
  pdf.setCreator(QStringLiteral("em5"));
  pdf.setTitle(title);
  pdf.setResolution(kPointsPerInch);
  pdf.setPageLayout(printing::PageLayoutOf(reports::plot_page::kFormat));
  QCPPainter painter;
  if (!painter.begin(&pdf)) return false;
  printing::PaintContent(painter, pdf, sheet.page.content, kPointsPerMillimetre);
  painter.translate(sheet.x * kPointsPerMillimetre, sheet.y * kPointsPerMillimetre);
  plot.toPainter(&painter, Points(sheet.width), Points(sheet.height));
  return painter.end();
}

// The picture's size in pixels on the root element, where the SVG
// generator gives millimetres at its resolution, which renderers would turn
// into other pixels than were asked for.
QByteArray SizedInPixels(const QByteArray& svg, int width, int height) {
  const qsizetype start = svg.indexOf("<svg");
  const qsizetype end = svg.indexOf('>', start);
  QString root = QString::fromUtf8(svg.mid(start, end - start));
  root.replace(QRegularExpression(R"((\s)width="[^"]*")"), QString("\\1width=\"%1\"").arg(width));
  root.replace(QRegularExpression(R"((\s)height="[^"]*")"), QString("\\1height=\"%1\"").arg(height));
  return svg.left(start) + root.toUtf8() + svg.mid(end);
}

// Drawn at a CSS pixel's 96 dots per inch, so that text is measured at the
// size renderers draw it.
bool WriteSvg(QCustomPlot& plot, QIODevice& device, int width, int height, const QString& title) {
  constexpr int kCssPixelsPerInch = 96;
  QBuffer drawn;
  QSvgGenerator svg;
  svg.setOutputDevice(&drawn);
  svg.setSize(QSize(width, height));
  svg.setViewBox(QRect(0, 0, width, height));
  svg.setResolution(kCssPixelsPerInch);
  svg.setTitle(title);
  if (!PaintPlot(plot, svg, width, height)) return false;
  const QByteArray picture = SizedInPixels(drawn.data(), width, height);
  return device.write(picture) == picture.size();
}

// Writes the picture through the one file writer: the whole picture, or the
// target as it was. The PDF and the SVG carry the title.
void Save(QCustomPlot& plot, PictureForm form, const QString& path, int width, int height, const QString& title,
          const reports::PlotSheet& sheet) {
  const std::unique_ptr<NewFile> output = OpenOutput(path);
  NewFile& file = *output;
  NewFileDevice device(file);
  bool drawn = false;
  switch (form) {
    case PictureForm::Png:
      drawn = WritePng(plot, device, width, height);
      break;
    case PictureForm::Pdf:
      drawn = WritePdf(plot, device, sheet, title);
      break;
    case PictureForm::Svg:
      drawn = WriteSvg(plot, device, width, height, title);
      break;
  }
  if (!drawn) file.fail(kNotPainted);
  CommitOutput(file, path);
}

// The face the plot's texts are drawn in, named by the generic family
// "sans-serif", which fontconfig resolves to the same face as the toolkit's
// own alias "Sans Serif" and which an SVG file keeps as CSS knows it.
void UseGenericSansSerif() {
  QFont font = QApplication::font();
  font.setFamilies({QStringLiteral("sans-serif")});
  QApplication::setFont(font);
}

}  // namespace

int RunPlot(const QStringList& arguments) {
  CommandLine line(
      kCommand,
      QString::fromUtf8("ФАЙЛ -o ВЫХОД.png|.pdf|.svg [--format ВИД] [--from-date ДАТА] [--to-date ДАТА] "
                        "[--traces СПИСОК] [--width ТОЧКИ] [--height ТОЧКИ]"),
      QString::fromUtf8("Рисует график вкладки «График» в файл PNG, PDF или SVG (вид — по окончанию имени): годные "
                        "кадры кольца по времени, выбранные величины и полосы событий и рабочих циклов под ними, "
                        "перерывы больше часа — пунктиром. Без --from-date и --to-date — всё кольцо."));
  const QCommandLineOption output(QStringList{"o", "output"},
                                  QString::fromUtf8("Файл рисунка; «-» — стандартный вывод (вид задаёт --format)."),
                                  QString::fromUtf8("ФАЙЛ"));
  const QCommandLineOption format(QStringList{"format"},
                                  QString::fromUtf8("Вид рисунка: png, pdf или svg; по умолчанию — по окончанию "
                                                    "имени файла."),
                                  QString::fromUtf8("ВИД"));
  const QCommandLineOption fromDate(
      QStringList{"from-date"},
      QString::fromUtf8("Начало: ДД.ММ.ГГГГ (с начала суток) или ДД.ММ.ГГГГ ЧЧ:ММ; по умолчанию первый кадр."),
      QString::fromUtf8("ДАТА"));
  const QCommandLineOption toDate(
      QStringList{"to-date"},
      QString::fromUtf8("Конец: ДД.ММ.ГГГГ (до конца суток) или ДД.ММ.ГГГГ ЧЧ:ММ (до конца минуты); по умолчанию "
                        "последний кадр."),
      QString::fromUtf8("ДАТА"));
  const QCommandLineOption traces(
      QStringList{"traces"},
      QString::fromUtf8("Величины через запятую: %1; по умолчанию %2.")
          .arg(TraceOptionNames(false, QStringLiteral(", ")), TraceOptionNames(true, QStringLiteral(","))),
      QString::fromUtf8("СПИСОК"));
  const auto side = [](const char* name, const char* words, std::uint32_t fallback) {
    return QCommandLineOption(
        QStringList{name},
        QString::fromUtf8(words).arg(kSmallestSide).arg(kLargestSide).arg(fallback), QString::fromUtf8("ТОЧКИ"));
  };
  const QCommandLineOption width = side("width", "Ширина в точках, от %1 до %2; по умолчанию %3.", kDefaultWidth);
  const QCommandLineOption height = side("height", "Высота в точках, от %1 до %2; по умолчанию %3.", kDefaultHeight);
  line.addOptions({output, format, fromDate, toDate, traces, width, height});
  QStringList formats;
  for (const auto& [suffix, form] : kSuffixes) formats << ToQString(suffix);
  line.offerValues(format, formats);
  line.offerValues(traces, TraceOptionNames(false, QStringLiteral(" ")).split(' '), true);
  line.addOperands(QString::fromUtf8("ФАЙЛ"), QString::fromUtf8("Дамп или архив."));
  if (!line.parse(arguments)) return kExitSuccess;
  const QString file = line.file();
  const QString path = line.outputFile(output, QString::fromUtf8("Не указан файл рисунка (-o ФАЙЛ)."));
  const PictureForm form = FormOf(line, format, path);
  const auto chosen = ChosenTraces(line, traces);
  const auto from = TimeOption(line, fromDate);
  const auto to = TimeOption(line, toDate);
  const auto pixelsWide = static_cast<int>(line.number(width, kLargestSide, kDefaultWidth, kSmallestSide));
  const auto pixelsHigh = static_cast<int>(line.number(height, kLargestSide, kDefaultHeight, kSmallestSide));

  MainScreen screen(line.decimalSeparator());
  OpenAnyImage(kCommand, file, screen, AlongFrames::RemarksAndTimeline);
  const auto span = PositionsBetween(screen.session.lastRead->timeline(),
                                     from ? from->first : std::numeric_limits<std::int64_t>::min(),
                                     to ? to->last : std::numeric_limits<std::int64_t>::max());
  if (!span) {
    throw Failure{.message = QString::fromUtf8("В заданном промежутке времени нет ни одного годного кадра."),
                  .usage = false,
                  .reason = {}};
  }

  UseGenericSansSerif();
  QCustomPlot plot;
  plotting::FramePlot frames(plot);
  for (std::size_t i = 0; i < chosen.size(); ++i) frames.showTrace(i, chosen[i]);
  frames.build(screen.session.lastRead);
  frames.fit(*span);
  frames.showLegend();
  const std::string title = reports::PlotTitle(screen);
  const printing::FontMeasure measure;
  const reports::PlotSheet sheet = reports::ComposePlotSheet(
      title, reports::PlotSpanText(*screen.session.lastRead, *span),
      reports::TraceOf(*screen.session.lastRead, reports::Today(), kVersion), measure);
  // Laid out once at the picture's size, so that the time axis is marked for
  // its width; a PDF is an A4 sheet whatever size is asked for.
  const bool onSheet = form == PictureForm::Pdf;
  plot.resize(onSheet ? Points(sheet.width) : pixelsWide, onSheet ? Points(sheet.height) : pixelsHigh);
  // A widget never shown is laid out at its size only when told.
  plot.setViewport(plot.rect());
  plot.replot();
  if (!LeavesRoom(plot)) {
    throw UsageFailure(QString::fromUtf8("Рисунок %1 × %2 точек слишком мал для графика и его подписей: увеличьте "
                                         "--width или --height или выберите меньше величин (--traces).")
                           .arg(pixelsWide)
                           .arg(pixelsHigh));
  }
  Save(plot, form, path, pixelsWide, pixelsHigh, ToQString(title), sheet);
  return kExitSuccess;
}

}  // namespace em5::cli
