// plot: the plot of the tab "График" drawn without a display into a PNG, PDF
// or SVG file, over the frames of a stretch of time and with the traces
// asked for, by the tab's own plotting code.
#include <QCommandLineOption>
#include <QFileInfo>
#include <QSaveFile>
#include <QSvgGenerator>
#include <qcustomplot.h>

#include <array>
#include <limits>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "plotting/frame_plot.h"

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

PictureForm FormOf(const QString& path) {
  const std::string suffix = ToUtf8(QFileInfo(path).suffix().toLower());
  for (const auto& [known, form] : kSuffixes) {
    if (suffix == known) return form;
  }
  throw UsageFailure(QString::fromUtf8("%1: вид рисунка задаёт окончание имени: .png, .pdf или .svg.").arg(path));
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

void SaveSvg(QCustomPlot& plot, const QString& path, int width, int height) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) throw FileFailure(path, ToUtf8(file.errorString()));
  QSvgGenerator svg;
  svg.setOutputDevice(&file);
  svg.setSize(QSize(width, height));
  svg.setViewBox(QRect(0, 0, width, height));
  QCPPainter painter;
  painter.begin(&svg);
  plot.toPainter(&painter, width, height);
  painter.end();
  if (!file.commit()) throw FileFailure(path, ToUtf8(file.errorString()));
}

void Save(QCustomPlot& plot, PictureForm form, const QString& path, int width, int height) {
  bool saved = true;
  switch (form) {
    case PictureForm::Png:
      saved = plot.savePng(path, width, height);
      break;
    case PictureForm::Pdf:
      saved = plot.savePdf(path, width, height);
      break;
    case PictureForm::Svg:
      SaveSvg(plot, path, width, height);
      break;
  }
  if (!saved) throw FileFailure(path, "не удалось записать рисунок");
}

}  // namespace

int RunPlot(const QStringList& arguments) {
  CommandLine line(
      kCommand,
      QString::fromUtf8("ФАЙЛ -o ВЫХОД.png|.pdf|.svg [--from-date ДАТА] [--to-date ДАТА] [--traces СПИСОК] "
                        "[--width ТОЧКИ] [--height ТОЧКИ]"),
      QString::fromUtf8("Рисует график вкладки «График» в файл PNG, PDF или SVG (вид — по окончанию имени): годные "
                        "кадры кольца по времени, выбранные величины и полосы событий и рабочих циклов под ними, "
                        "перерывы больше часа — пунктиром. Без --from-date и --to-date — всё кольцо."));
  const QCommandLineOption output(QStringList{"o", "output"}, QString::fromUtf8("Файл рисунка."),
                                  QString::fromUtf8("ФАЙЛ"));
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
  line.parser().addOptions({output, fromDate, toDate, traces, width, height});
  line.parser().addPositionalArgument(QString::fromUtf8("ФАЙЛ"), QString::fromUtf8("Дамп или архив."));
  if (!line.parse(arguments)) return kExitSuccess;
  const QString file = line.file();
  const QString path = line.outputFile(output, QString::fromUtf8("Не указан файл рисунка (-o ФАЙЛ)."));
  const PictureForm form = FormOf(path);
  const auto chosen = ChosenTraces(line, traces);
  const auto from = TimeOption(line, fromDate);
  const auto to = TimeOption(line, toDate);
  const auto pixelsWide = static_cast<int>(line.number(width, kLargestSide, kDefaultWidth, kSmallestSide));
  const auto pixelsHigh = static_cast<int>(line.number(height, kLargestSide, kDefaultHeight, kSmallestSide));

  MainScreen screen(line.decimalSeparator());
  OpenAnyImage(kCommand, file, screen);
  FindCyclesInTime(screen.session);
  const auto span = PositionsBetween(screen.session.timeline.frames(),
                                     from ? from->first : std::numeric_limits<std::int64_t>::min(),
                                     to ? to->last : std::numeric_limits<std::int64_t>::max());
  if (!span) {
    throw Failure{.message = QString::fromUtf8("В заданном промежутке времени нет ни одного годного кадра."),
                  .usage = false,
                  .reason = {}};
  }

  QCustomPlot plot;
  plotting::FramePlot frames(plot, screen.session);
  for (std::size_t i = 0; i < chosen.size(); ++i) frames.showTrace(i, chosen[i]);
  frames.build();
  frames.fit(*span);
  frames.showLegend();
  Save(plot, form, path, pixelsWide, pixelsHigh);
  return kExitSuccess;
}

}  // namespace em5::cli
