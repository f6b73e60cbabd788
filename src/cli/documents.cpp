// card, report, remarks -o and dossier: the information card, the
// operational report, the remarks' page and the inspector's dossier written
// as PDF, painted by the window's own renderer
// without a display. A document of an image that is not accepted is written
// all the same, every page marked, and ends the command with code 1.
#include <QCommandLineOption>

#include <optional>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/remarks_command_line.h"
#include "cli/status_line.h"
#include "printing/page_painter.h"
#include "reports/dossier.h"
#include "reports/information_card.h"
#include "reports/operational_report.h"
#include "reports/page_footer.h"
#include "reports/remarks_page.h"
#include "toolkit/version.h"

namespace em5::cli {

namespace {

// Called only after parse succeeded, so a request for help never reaches it; without -o the
// command ends as a usage failure instead of writing anything.
QString OutputPath(const CommandLine& line, const QCommandLineOption& output) {
  if (!line.parser().isSet(output)) throw UsageFailure(QString::fromUtf8("Не указан файл PDF (-o ФАЙЛ)."));
  return line.parser().value(output);
}


// A field as the range dialog converts it: a signed 32-bit decimal taken
// unsigned, the dialog's message for anything else.
std::uint32_t FrameIndex(const CommandLine& line, const QCommandLineOption& option, std::string_view fallback) {
  // With the option absent, the dialog's default field text is converted instead, so defaults go
  // through the same check as typed values.
  const std::string text = line.parser().isSet(option) ? ToUtf8(line.parser().value(option)) : std::string(fallback);
  const auto value = range_dialog::ConvertField(text);
  if (!value) throw Failure{ToQString(range_dialog::NotAnIntegerMessage(text))};
  // A negative value becomes a large index: -1 taken unsigned is 4294967295, which the range check
  // then judges.
  return static_cast<std::uint32_t>(*value);
}

// FILE -o OUT.pdf, the command line of a document with nothing else to
// choose; none when it only asked for help.
struct FileToPdf {
  QString file;
  QString path;
};
// Adds -o and the file operand, parses, and returns both; a missing -o throws from OutputPath
// rather than returning none.
std::optional<FileToPdf> ParseFileToPdf(CommandLine& line, const QStringList& arguments) {
  const QCommandLineOption output = PdfOutputOption();
  line.addOptions({output});
  line.addOperands(QString::fromUtf8("ФАЙЛ"), QString::fromUtf8("Дамп или архив."));
  if (!line.parse(arguments)) return std::nullopt;
  return FileToPdf{.file = line.file(), .path = OutputPath(line, output)};
}

// Hands each page on, and shows on the terminal how many of the
// document's pages are painted: the whole ring's report takes a while.
class PagesShown final : public reports::PageSink {
 public:
  // pages is the document's total, counted before painting, so each status line reads as a page
  // out of that total.
  PagesShown(reports::PageSink& next, int pages) : next_(next), pages_(pages) {}
  void takePage(const reports::Page& page) override {
    // The page is handed on first, so the status names a page only once the next sink has taken
    // it.
    next_.takePage(page);
    line_.show("Печать: " + reports::PageOfText(page.number, pages_));
  }

 private:
  reports::PageSink& next_;
  int pages_;
  StatusLine line_;
};

// What the foot of every page says of the file the document came from.
reports::PageTrace TraceOf(const ImageFacts& facts) { return reports::TraceOf(facts, reports::Today(), kVersion); }

// The document, every page traced to its file, written as PDF into `path`.
void WriteTracedPdf(reports::Document document, const ImageFacts& facts, const reports::TextMeasure& measure,
                    const QString& path) {
  // Footers go onto the composed document before the output file is opened; the file is created
  // only once there is something to write.
  reports::AddPageFooters(document, TraceOf(facts), measure);
  const std::unique_ptr<NewFile> pdf = OpenOutput(path);
  const WriteResult written = printing::WriteDocumentPdf(document, *pdf);
  // A failed write throws a WriteFailure naming the path, so the document command never ends with
  // its exit code after a partial file.
  if (!written.written()) throw WriteFailure(path, written);
}

// The exit code once the document of the image is written.
int DocumentExitCode(bool accepted) { return accepted ? kExitSuccess : kExitNotAccepted; }

}  // namespace

// Opens the image whether or not it is accepted, composes the card from the screen's summary and
// load spectrum, and writes it traced to the same facts; acceptance decides only the exit code.
int RunCard(const QStringList& arguments) {
  CommandLine line("card", QString::fromUtf8("ФАЙЛ -o ВЫХОД.pdf"),
                   QString::fromUtf8("Открывает файл, как окно открывает первый файл после запуска, и записывает "
                                     "информационную карту крана (две страницы A4) в PDF — те же тексты, что "
                                     "показывают вкладки «Основная» и «Наработка». Карта файла, который не "
                                     "принят, помечена внизу каждой страницы; код завершения тогда 1."));
  const auto parsed = ParseFileToPdf(line, arguments);
  if (!parsed) return kExitSuccess;
  const auto& [file, path] = *parsed;

  MainScreen screen(line.decimalSeparator());
  const bool accepted = OpenAnyImage("card", file, screen);
  const printing::FontMeasure measure;
  // One set of facts feeds both the card's source and its page footers, so the two name the same
  // file.
  const ImageFacts& facts = reports::CardFacts(screen.session);
  WriteTracedPdf(reports::ComposeInformationCard(screen.summary, screen.loadSpectrum, reports::SourceOf(facts), measure),
                 facts, measure, path);
  return DocumentExitCode(accepted);
}

// Unlike the other documents, pages stream straight into the PDF instead of being held as one
// Document: ComposeOperationalReport hands each page to PagesShown, which passes it to TracedPages
// and on into the PDF's page sink.
int RunReport(const QStringList& arguments) {
  CommandLine line(
      "report", QString::fromUtf8("ФАЙЛ [--from НОМЕР] [--to НОМЕР] -o ВЫХОД.pdf"),
      QString::fromUtf8("Записывает в PDF оперативную информацию: строку на каждый годный кадр с --from по --to "
                        "(A4, альбомная). Диапазон проверяется, как в окне, но без ограничения в 2000 кадров: "
                        "можно вывести всё кольцо, страница за страницей. У файла, который не принят, подпись "
                        "каждой страницы называет его поврежденным; код завершения тогда 1."));
  const QCommandLineOption output = PdfOutputOption();
  const QCommandLineOption from(QStringList{"from"}, QString::fromUtf8("Первый кадр; по умолчанию 0."),
                                QString::fromUtf8("НОМЕР"));
  const QCommandLineOption to(QStringList{"to"}, QString::fromUtf8("Последний кадр; по умолчанию 262143."),
                              QString::fromUtf8("НОМЕР"));
  line.addOptions({output, from, to});
  line.addOperands(QString::fromUtf8("ФАЙЛ"), QString::fromUtf8("Дамп или архив."));
  if (!line.parse(arguments)) return kExitSuccess;
  const QString file = line.file();
  const QString path = OutputPath(line, output);
  // Each bound falls back to the dialog's own default field text when its option is absent.
  const range_dialog::FrameRange range{FrameIndex(line, from, range_dialog::kFirstField.text),
                                       FrameIndex(line, to, range_dialog::kLastField.text)};
  // A refused range throws before the image is read or the PDF is opened, so nothing is written
  // for it.
  if (const auto refusal = range_dialog::RangeRefusal(range, std::nullopt)) throw Failure{ToQString(*refusal)};

  MainScreen screen(line.decimalSeparator());
  const bool accepted = OpenAnyImage("report", file, screen);
  // The output is opened before composing, since pages are written as they come.
  const std::unique_ptr<NewFile> pdfFile = OpenOutput(path);
  const printing::FontMeasure measure;
  const std::string title = reports::ReportTitle(screen);
  printing::PdfFile pdf(*pdfFile, reports::kA4Landscape, title);
  const ImageFacts& facts = *screen.session.lastRead;
  // Pages are counted up front with the same measure that paints them, so the footers and the
  // status line can name the total before the first page exists.
  const int pages = reports::OperationalReportPages(facts.image(), std::span(&range, 1), measure);
  reports::TracedPages traced(pdf.pages(), TraceOf(facts), pages, reports::kA4Landscape, measure);
  PagesShown shown(traced, pages);
  reports::ComposeOperationalReport(facts.image(), range, title, line.decimalSeparator(), measure, shown);
  // finish() closes the PDF and reports the outcome; a failure throws naming the path.
  const WriteResult written = pdf.finish();
  if (!written.written()) throw WriteFailure(path, written);
  return DocumentExitCode(accepted);
}

// Parses the remarks command line again, as remarks hands -o over to this program; without a PDF
// path it is a usage failure.
int RunRemarksPage(const QStringList& arguments) {
  RemarksCommandLine line;
  if (!line.parse(arguments)) return kExitSuccess;
  const QString file = line.file();
  const auto path = line.pdf();
  if (!path) throw UsageFailure(QString::fromUtf8("Не указан файл PDF (-o ФАЙЛ)."));

  MainScreen screen(line.decimalSeparator());
  // Asks for the remarks timeline and cycles to be found along the frames, which card and report
  // do not.
  const bool accepted = OpenAnyImage(kRemarksCommand, file, screen, AlongFrames::RemarksTimelineAndCycles);
  const printing::FontMeasure measure;
  WriteTracedPdf(reports::ComposeRemarksPage(screen, measure), *screen.session.lastRead, measure, *path);
  return DocumentExitCode(accepted);
}

// Opens with OpenAnyFile instead of OpenAnyImage to keep the read's size, from which the dossier's
// reading section gets the file's size and its form by size; acceptance is read from the outcome.
int RunDossier(const QStringList& arguments) {
  CommandLine line("dossier", QString::fromUtf8("ФАЙЛ -o ВЫХОД.pdf"),
                   QString::fromUtf8("Записывает в PDF досье для инспектора (A4): информационную карту, сведения о "
                                     "считывании (файл, сумма образа, копии блоков, запись оператора, часы "
                                     "регистратора), ресурс и циклы нагружения, замечания с худшими эпизодами "
                                     "каждого вида, записи о перегрузках и лист заключения для подписи. Каждая "
                                     "страница внизу называет файл, его сумму, дату печати, версию программы и "
                                     "номер страницы. Досье файла, который не принят, всё равно записывается; код "
                                     "завершения тогда 1."));
  const auto parsed = ParseFileToPdf(line, arguments);
  if (!parsed) return kExitSuccess;
  const auto& [file, path] = *parsed;

  MainScreen screen(line.decimalSeparator());
  const OpenReport opened = OpenAnyFile("dossier", file, screen, AlongFrames::RemarksTimelineAndCycles);
  const printing::FontMeasure measure;
  const ImageFacts& facts = *screen.session.lastRead;
  const reports::ReadFile read{.size = opened.read.size, .form = FormBySize(opened.read.size)};
  WriteTracedPdf(reports::ComposeDossier(screen, read, TraceOf(facts), measure), facts, measure, path);
  return DocumentExitCode(opened.outcome == OpenOutcome::Accepted);
}

}  // namespace em5::cli
