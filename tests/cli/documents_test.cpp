// em5-cli card, report, plot and remarks -o: PDFs painted without a display, read back
// with pdftotext and pdffonts, the ranges refused as the window refuses
// them, and the plot drawn into a PNG and into an SVG that rsvg-convert
// draws at the asked size.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include "files/file_messages.h"
#include "image/frame.h"
#include "image/frame_texts.h"
#include "reports/document_title.h"
#include "reports/dossier.h"
#include "reports/information_card.h"
#include "reports/page_footer.h"
#include "reports/remarks_page.h"
#include "screens/remarks_tab.h"
#include "samples/sample_image.h"
#include "screens/open_command.h"
#include "screens/range_dialog.h"
#include "support/recording_dialogs.h"

namespace em5 {

namespace {

// -1 stands for a run that timed out or ended abnormally, so any test expecting 0, 1 or 2 fails on
// it.
struct Run {
  int exitCode = -1;
  QString err;
};

// Waits up to two minutes; on a timeout the default Run is returned and `out` is left as it was.
// Standard error is always read, standard output only when `out` is given.
Run RunProgram(const QString& program, const QStringList& arguments, QByteArray* out = nullptr) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(120'000)) return {};
  if (out) *out = process.readAllStandardOutput();
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardError())};
}

// The explicit length lets any string_view convert, whether or not its text is followed by a null
// character.
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The PDF's text, runs of blanks made one.
QString PdfText(const QString& pdf) {
  QByteArray out;
  // -layout keeps each printed line's cells in reading order, and "-" sends the text to standard
  // output.
  const Run run = RunProgram(QStandardPaths::findExecutable("pdftotext"), {"-layout", pdf, "-"}, &out);
  if (run.exitCode != 0) qWarning() << "pdftotext:" << run.err;
  // Collapsing blanks and line ends lets the checks look for cells joined by single spaces.
  return QString::fromUtf8(out).simplified();
}

// The text of each page, as PdfText gives the whole.
QStringList PdfPages(const QString& pdf) {
  QByteArray out;
  RunProgram(QStandardPaths::findExecutable("pdftotext"), {"-layout", pdf, "-"}, &out);
  // pdftotext ends each page with a form feed, so the text after the last one is empty and dropped
  // below.
  QStringList pages = QString::fromUtf8(out).split('\f');
  if (!pages.isEmpty() && pages.constLast().trimmed().isEmpty()) pages.removeLast();
  for (QString& page : pages) page = page.simplified();
  return pages;
}

}  // namespace

// Runs the built em5-cli on sample dumps in a temporary folder. Its documents are compared with
// the texts that MainScreen and the report functions give for the same file opened in this
// process.
class DocumentsTest : public QObject {
  Q_OBJECT

 private:
  // Holds every dump and output of the run; a later write under the same name replaces the earlier
  // file.
  QTemporaryDir folder_;

  // A file that cannot be written stops the whole run through qFatal, since no later check could
  // mean anything without it.
  QString writeSample(const QString& name, const samples::SampleOptions& options) {
    const QString path = folder_.filePath(name);
    if (!samples::WriteSampleFile(samples::MakeSampleImage(options), options.form, path.toStdString()).written()) {
      qFatal("cannot write %s", qPrintable(path));
    }
    return path;
  }

 private slots:
  // pdftotext and rsvg-convert must be on the PATH, or every later test would fail on a missing
  // tool instead of on the documents.
  void initTestCase() {
    QVERIFY(folder_.isValid());
    QVERIFY2(!QStandardPaths::findExecutable("pdftotext").isEmpty(), "poppler-utils is part of the set-up");
    QVERIFY2(!QStandardPaths::findExecutable("rsvg-convert").isEmpty(), "librsvg2-bin is part of the set-up");
  }

  void cardPrintsTheTabsTextsInLiberationFonts() {
    const QString dump = writeSample("card.bin", {.seed = 5, .form = samples::SampleForm::Archive, .damage = {}});
    const QString pdf = folder_.filePath("card.pdf");
    // The PDF comes from the separate em5-cli process; the screen below opens the same dump to
    // produce the expected texts.
    QCOMPARE(RunProgram(EM5_CLI_PATH, {"card", dump, "-o", pdf, "--locale", "ru_RU"}).exitCode, 0);

    MainScreen screen(",");
    test::RecordingDialogs dialogs;
    QCOMPARE(OpenImageFile(screen, dump.toStdString(), dialogs).outcome, OpenOutcome::Accepted);
    const QString text = PdfText(pdf);
    // Title and subtitle must each appear exactly twice, and the card is checked below to have two
    // pages.
    QCOMPARE(text.count(Q(reports::CardTitle(screen.summary))), 2);
    QCOMPARE(text.count(Q(reports::CardSubtitle(screen.summary))), 2);
    for (const reports::card::Row& row : reports::card::kRows) {
      // Each row's caption must be followed by its value after a single blank; the row's field
      // name serves as the failure message.
      QVERIFY2(text.contains(Q(row.caption) + " " + Q(screen.summary.text(row.source))), row.field.data());
    }
    // The load-spectrum row with this caption must show the count the screen gives for entry 13.
    QVERIFY(text.contains("125% < dP < 140% " + Q(screen.loadSpectrum.count(13))));
    QVERIFY(text.contains("Страница 1") && text.contains("Страница 2"));

    QByteArray fonts;
    QCOMPARE(RunProgram(QStandardPaths::findExecutable("pdffonts"), {pdf}, &fonts).exitCode, 0);
    // pdffonts lists the fonts the PDF uses; the raw listing is printed when the check fails.
    QVERIFY2(fonts.contains("LiberationSerif") && fonts.contains("LiberationSans"), fonts.constData());

    // "-o -": the same document on standard output, only its creation date apart.
    QByteArray piped;
    QCOMPARE(RunProgram(EM5_CLI_PATH, {"card", dump, "-o", "-", "--locale", "ru_RU"}, &piped).exitCode, 0);
    // The piped bytes must begin with the PDF header, so nothing else is written before the
    // document.
    QVERIFY(piped.startsWith("%PDF-"));
    const QString pipedPdf = folder_.filePath("piped.pdf");
    QFile pipedFile(pipedPdf);
    QVERIFY(pipedFile.open(QIODevice::WriteOnly));
    pipedFile.write(piped);
    pipedFile.close();
    // Extracted text holds no creation date, so the piped document's text must equal the file's.
    QCOMPARE(PdfText(pipedPdf), text);
  }

  void remarksPrintTheKindsAndTheWorstEpisodesOnOnePage() {
    const QString dump = writeSample("remarks.bin", {.seed = 5, .form = samples::SampleForm::Archive, .damage = {}});
    const QString pdf = folder_.filePath("remarks.pdf");
    QCOMPARE(RunProgram(EM5_CLI_PATH, {"remarks", dump, "-o", pdf, "--locale", "ru_RU"}).exitCode, 0);

    MainScreen screen(",");
    test::RecordingDialogs dialogs;
    // This opening mode has the session find the remarks, which RemarkKindCellText and the episode
    // list below read.
    QCOMPARE(OpenImageFile(screen, dump.toStdString(), dialogs, AlongFrames::RemarksTimelineAndCycles).outcome, OpenOutcome::Accepted);
    const QString text = PdfText(pdf);
    QVERIFY(text.contains(Q(reports::remarks_page::kTitle) + " " + Q(reports::RemarksSubtitle(screen))));
    for (const RemarkKindRow& kind : kRemarkKinds) {
      QStringList line;
      // Empty cells leave no text in the PDF, so only the non-empty ones are joined for the
      // search.
      for (std::size_t column = 0; column < remark_kind_column::kCount; ++column) {
        const std::string cell = RemarkKindCellText(*screen.session.lastRead, kind.kind, column);
        if (!cell.empty()) line << Q(cell);
      }
      QVERIFY2(text.contains(line.join(' ')), qPrintable(line.join(' ')));
    }
    const auto episodes = screen.session.lastRead->remarks().episodes();
    const std::vector<std::uint32_t> worstFirst = WorstFirstOrder(episodes);
    // More episodes than the page shows, so the page must be cut to the worst kWorstShown.
    QVERIFY(episodes.size() > reports::remarks_page::kWorstShown);
    // Only the first and the last shown ranks are checked. Ranks count from 1, hence the rank - 1
    // into worstFirst.
    for (const std::size_t rank : {std::size_t{1}, reports::remarks_page::kWorstShown}) {
      const auto cell = [&](std::size_t column) {
        return Q(RemarkCellText(*screen.session.lastRead, episodes[worstFirst[rank - 1]], rank, column, ","));
      };
      const QString start = cell(remark_column::kRank) + " " + cell(remark_column::kKind) + " " +
                            cell(remark_column::kStart);
      QVERIFY2(text.contains(start), qPrintable(start));
    }
    // The cut list and the kinds' table must fit on a single page.
    QVERIFY(text.contains("Страница 1") && !text.contains("Страница 2"));
  }

  // The dossier says what the listings say: the summary's failures beside
  // the block that failed, each kind's number of episodes and its worst
  // peak, every valid overload record; its every page names the file.
  void dossierAgreesWithTheListings_data() {
    QTest::addColumn<QString>("dump");
    samples::SampleOptions options{.seed = 5, .form = samples::SampleForm::Archive, .damage = {}};
    QTest::newRow("sample") << writeSample("dossier.bin", options);
    // The crane record is spoilt in both its primary and backup copies, and the overloads are
    // damaged as well.
    options.damage.primary.set(static_cast<std::size_t>(samples::CopiedRecord::Crane));
    options.damage.backup.set(static_cast<std::size_t>(samples::CopiedRecord::Crane));
    options.damage.overloads = true;
    // The Cyrillic name also runs a non-ASCII path through em5-cli.
    QTest::newRow("damaged") << writeSample("испорчен.bin", options);
  }
  void dossierAgreesWithTheListings() {
    QFETCH(QString, dump);
    const QString pdf = folder_.filePath("dossier.pdf");
    const Run run = RunProgram(EM5_CLI_PATH, {"dossier", dump, "-o", pdf, "--locale", "ru_RU"});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QStringList pages = PdfPages(pdf);
    QVERIFY(pages.size() > 3);
    const QString text = pages.join(' ');
    // The dump goes last, after --json and the locale. Output that fails to parse gives a null
    // document, so the checks that follow fail too.
    const auto json = [&](const QStringList& command) {
      QByteArray out;
      const Run listed = RunProgram(EM5_CLI_PATH, command + QStringList{"--json", "--locale", "ru_RU", dump}, &out);
      if (listed.exitCode != 0) qWarning() << command << listed.err;
      return QJsonDocument::fromJson(out);
    };

    const QJsonObject summary = json({"summary"}).object();
    const QString fileName = QFileInfo(dump).fileName();
    // "file" is the path as given on the command line, while the pages name only the file name.
    QCOMPARE(summary["file"].toString(), dump);
    QVERIFY(summary["accepted"].toBool());
    // Every page's header names the file and the image sum, and it ends with "стр. i из n", i.e.
    // page i of n. Since the text is simplified, endsWith needs no trailing blanks.
    for (int i = 0; i < pages.size(); ++i) {
      QVERIFY2(pages[i].contains(QString::fromUtf8("Файл %1 · сумма образа 0x").arg(fileName)), qPrintable(pages[i]));
      QVERIFY2(pages[i].endsWith(QString::fromUtf8("стр. %1 из %2").arg(i + 1).arg(pages.size())),
               qPrintable(pages[i].right(200)));
    }
    QVERIFY(text.contains(QString::fromUtf8("Сумма образа 0x")) && text.contains(QString::fromUtf8("— сходится")));
    for (const QJsonValue message : summary["messages"].toArray()) {
      QVERIFY2(text.contains(message.toString()), qPrintable(message.toString()));
    }
    // The summary's messages tell whether this row's dump is damaged, and the crane failure text
    // must be in the dossier exactly then.
    const bool damaged = !summary["messages"].toArray().isEmpty();
    QCOMPARE(text.contains(Q(kCraneIdentificationFailed)), damaged);

    const QJsonObject remarks = json({"remarks"}).object();
    const QJsonArray episodes = remarks["episodes"].toArray();
    // The kinds' sections are numbered 4.1, 4.2 and so on, in the order of the JSON kinds.
    int number = 0;
    for (const QJsonValue kind : remarks["kinds"].toArray()) {
      const QJsonObject row = kind.toObject();
      const QString heading = QString::fromUtf8("4.%1 %2: эпизодов %3").arg(++number).arg(row["kindText"].toString())
                                  .arg(row["episodeCount"].toInt());
      const qsizetype at = text.indexOf(heading);
      QVERIFY2(at >= 0, qPrintable(heading));
      // A kind with no episodes must be followed directly by the no-remarks text.
      if (row["episodeCount"].toInt() == 0) {
        QVERIFY2(text.mid(at + heading.size()).trimmed().startsWith(Q(reports::dossier::kNoRemarks)),
                 qPrintable(heading));
        continue;
      }
      // The first of a kind in the listing, worst first, is its worst; an
      // overload holding a worse one is listed with it instead.
      if (row["kind"].toString() == "overload") continue;
      // The first episode of the kind in the listing is its worst; its peak frame must appear
      // within 2000 characters after the heading. The surrounding blanks keep it from matching
      // inside a longer number.
      for (const QJsonValue episode : episodes) {
        if (episode["kind"] != row["kind"]) continue;
        const QString peak = QString::number(episode["peakFrame"].toInteger());
        QVERIFY2(text.mid(at, 2000).contains(" " + peak + " "), qPrintable(heading + ": " + peak));
        break;
      }
    }

    QStringList valid;
    // Records 0 to 2187 are 2188 in all, the total the dossier states.
    for (const QJsonValue record : json({"overloads", "--from", "0", "--to", "2187"}).array()) {
      if (!record["valid"].toBool()) continue;
      QStringList line;
      const QJsonArray rows = record["rows"].toArray();
      // The last row of each record is left out of the line to search for.
      for (qsizetype i = 0; i + 1 < rows.size(); ++i) line << rows[i].toString();
      valid << line.join(' ');
    }
    QVERIFY(!valid.isEmpty());
    // The number of valid records in the dossier must equal the count from the listing.
    QVERIFY(text.contains(QString::fromUtf8("годных записей %1 из 2188").arg(valid.size())));
    for (const QString& line : {valid.constFirst(), valid.constLast()}) QVERIFY2(text.contains(line), qPrintable(line));
    QVERIFY(text.contains(Q(reports::dossier::kConclusionHeading)));
  }

  void reportListsTheRangesValidFramesUnderItsTitle() {
    samples::SampleOptions options{.seed = 6, .form = samples::SampleForm::Archive, .damage = {}};
    const QString good = writeSample("good.bin", options);
    // Only the image's sum is spoilt, which makes the file not accepted.
    options.damage.sum = true;
    const QString damaged = writeSample("поврежден.bin", options);
    // Expected frames come from this image for both dumps, so the check holds only as long as
    // frames 100 to 199 are the same in both.
    const RecorderImage image = samples::MakeSampleImage(options);

    for (const QString& dump : {good, damaged}) {
      const QString pdf = folder_.filePath("report.pdf");
      QCOMPARE(RunProgram(EM5_CLI_PATH, {"report", dump, "--from", "100", "--to", "199", "-o", pdf, "--locale",
                                         "ru_RU"}).exitCode,
               dump == good ? 0 : 1);
      const QString text = PdfText(pdf);
      // The range is inclusive, and frames that fail their check are not listed, so they are
      // skipped.
      for (std::uint32_t n = 100; n <= 199; ++n) {
        if (!FrameIsValid(FrameAt(image, n))) continue;
        // pdftotext reads the narrow blank inside "3 4" as no blank at all.
        QStringList line;
        for (const std::string& cell : PrintedFrameTexts(n, DecodeFrame(FrameAt(image, n)), ",")) {
          line << Q(cell).remove(' ');
        }
        QVERIFY2(text.contains(line.join(' ')), qPrintable(line.join(' ')));
      }
      QVERIFY(text.contains("Страница"));
      const bool accepted = dump == good;
      // The report's heading names the file and its state when the file is not accepted, and the
      // usual heading otherwise.
      QCOMPARE(text.contains("Оперативная информация из файла поврежден.bin (файл поврежден или изменен)"), !accepted);
      QCOMPARE(text.contains("Оперативная информация о работе крана"), accepted);
    }
  }

  // A document of a file that is not accepted (damaged, empty, a single
  // byte) is written all the same, each page marked, and ends with code 1
  // as verify and summary do: it was 0, with only a line on stderr, and the
  // remarks page listed the episodes under a blank crane.
  void documentsOfAFileNotAcceptedAreMarkedOnEveryPage_data() {
    // Each command runs on three files: one with a spoilt sum, an empty one, and a single byte.
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("mark");
    samples::SampleOptions options{.seed = 9, .form = samples::SampleForm::Archive, .damage = {}};
    options.damage.sum = true;
    const QString damaged = writeSample("повреждён.bin", options);
    const QString empty = folder_.filePath("empty.bin");
    const QString oneByte = folder_.filePath("one.bin");
    QVERIFY(QFile(empty).open(QIODevice::WriteOnly));
    QFile one(oneByte);
    QVERIFY(one.open(QIODevice::WriteOnly) && one.write("x", 1) == 1);
    one.close();
    const std::pair<const char*, QStringList> commands[] = {
        {"card", {"card"}},
        {"report", {"report", "--to", "999"}},
        {"remarks", {"remarks"}},
        {"dossier", {"dossier"}},
    };
    for (const auto& [name, command] : commands) {
      for (const QString& file : {damaged, empty, oneByte}) {
        const QString fileName = QFileInfo(file).fileName();
        // The report marks its pages with its own heading; the other documents use kPageMarkStart
        // and the file name. Both end with kNotAcceptedMark.
        const QString mark = QString(name) == "report" ? "Оперативная информация из файла " + fileName
                                                       : Q(reports::kPageMarkStart) + fileName;
        QTest::addRow("%s %s", name, qPrintable(fileName))
            << command << file << mark + Q(messages::kNotAcceptedMark);
      }
    }
  }
  void documentsOfAFileNotAcceptedAreMarkedOnEveryPage() {
    QFETCH(QStringList, command);
    QFETCH(QString, file);
    QFETCH(QString, mark);
    const QString pdf = folder_.filePath("marked.pdf");
    // Removing the old output keeps a PDF from an earlier row from passing this one.
    QFile::remove(pdf);
    const Run run = RunProgram(EM5_CLI_PATH, command + QStringList{file, "-o", pdf, "--locale", "ru_RU"});
    // The run must end with code 1 and name the damage on stderr, and yet still write a document.
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(Q(messages::kFileDamaged)), qPrintable(run.err));
    const QStringList pages = PdfPages(pdf);
    QVERIFY(!pages.isEmpty());
    // Every page must carry the mark, not only the first.
    for (const QString& page : pages) QVERIFY2(page.contains(mark), qPrintable(page.left(300)));
  }

  void refusedRangesEndWithTheirMessage_data() {
    QTest::addColumn<QStringList>("range");
    QTest::addColumn<QString>("message");
    // Refused ranges: a start after the end, an end of 262144, a negative start, and a start that
    // is not a number.
    QTest::newRow("200-100") << QStringList{"--from", "200", "--to", "100"} << Q(range_dialog::kWrongRange);
    QTest::newRow("0-262144") << QStringList{"--to", "262144"} << Q(range_dialog::kWrongRange);
    QTest::newRow("-1-10") << QStringList{"--from", "-1", "--to", "10"} << Q(range_dialog::kWrongRange);
    QTest::newRow("abc") << QStringList{"--from", "abc"} << Q(range_dialog::NotAnIntegerMessage("abc"));
  }

  void refusedRangesEndWithTheirMessage() {
    QFETCH(QStringList, range);
    QFETCH(QString, message);
    // Each row rewrites the same dump, so every row sees an identical file.
    const QString dump = writeSample("any.bin", {.seed = 7, .form = samples::SampleForm::Archive, .damage = {}});
    const QString pdf = folder_.filePath("refused.pdf");
    const Run run = RunProgram(EM5_CLI_PATH, QStringList{"report", dump, "-o", pdf} + range);
    // Code 2 marks a refused argument. The PDF must not exist, so the range is checked before
    // anything is written.
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(!QFile::exists(pdf));
  }

  void plotDrawsAPngOfTheAskedSize() {
    const QString dump = writeSample("plot.bin", {.seed = 8, .form = samples::SampleForm::Archive, .damage = {}});
    const QString png = folder_.filePath("plot.png");
    // Both the size and the traces are given, so the load trace's colour can be counted below.
    const Run run = RunProgram(EM5_CLI_PATH, {"plot", dump, "-o", png, "--width", "640", "--height", "360",
                                              "--traces", "load,wind", "--locale", "ru_RU"});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QImageReader reader(png);
    QCOMPARE(reader.format(), QByteArray("png"));
    const QImage image = reader.read();
    QCOMPARE(image.size(), QSize(640, 360));
    // The load trace in its own colour, and more than the white page and the axes.
    const QRgb load = qRgb(0xC0, 0x00, 0x00);
    int loadPixels = 0;
    int coloured = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QRgb pixel = image.pixel(x, y);
        loadPixels += pixel == load;
        // A pixel counts as coloured when its three channels differ, so white, black and greys do
        // not count.
        coloured += qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel);
      }
    }
    QVERIFY2(loadPixels > 500, qPrintable(QString::number(loadPixels)));
    // For 640 × 360 the share needed is 640 * 360 / 20 = 11520 coloured pixels.
    QVERIFY2(coloured > image.width() * image.height() / 20, qPrintable(QString::number(coloured)));
  }

  // A size that leaves no room for the traces or cuts the legend is
  // refused before any file is written; a PDF is an A4 landscape sheet
  // under the crane's title and the span, traced at its foot.
  void plotRefusesSizesWithoutRoomAndSheetsItsPdf() {
    const QString dump = writeSample("sheet.bin", {.seed = 8, .form = samples::SampleForm::Archive, .damage = {}});
    const QString png = folder_.filePath("small.png");
    // Both sizes are too small for a PNG: code 2 with the text "слишком мал", and no file left
    // behind.
    for (const QStringList& size : {QStringList{"200", "200"}, QStringList{"400", "300"}}) {
      const Run run = RunProgram(EM5_CLI_PATH, {"plot", dump, "-o", png, "--width", size[0], "--height", size[1]});
      QCOMPARE(run.exitCode, 2);
      QVERIFY2(run.err.contains(QString::fromUtf8("слишком мал")), qPrintable(run.err));
      QVERIFY(!QFile::exists(png));
    }
    const QString pdf = folder_.filePath("sheet.pdf");
    // The same 200 × 200 is accepted for a PDF, which is laid out on its sheet.
    QCOMPARE(RunProgram(EM5_CLI_PATH, {"plot", dump, "-o", pdf, "--width", "200", "--height", "200", "--locale",
                                       "ru_RU"}).exitCode,
             0);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A MediaBox 842 points wide is an A4 sheet in landscape.
    QVERIFY(file.readAll().contains("/MediaBox [0 0 842"));
    MainScreen screen(",");
    test::RecordingDialogs dialogs;
    QCOMPARE(OpenImageFile(screen, dump.toStdString(), dialogs).outcome, OpenOutcome::Accepted);
    const QString text = PdfText(pdf);
    // The text must begin with the plot's title, followed by the span's caption.
    QVERIFY2(text.startsWith(Q(reports::PlotTitle(screen)) + QString::fromUtf8(" Кадры с ")), qPrintable(text.left(200)));
    // The foot names the file and the image sum, and it shows page 1 of 1.
    QVERIFY2(text.contains(QString::fromUtf8("Файл sheet.bin · сумма образа 0x")) &&
                 text.endsWith(QString::fromUtf8("стр. 1 из 1")),
             qPrintable(text.right(200)));
  }

  // Drawn alike by rsvg-convert and a browser: the size in pixels, the
  // generic font family CSS knows, and the title the PDF carries.
  void plotDrawsAnSvgOfTheAskedSizeUnderThePdfsTitle() {
    // Damage keeps its default, so the file is accepted when opened below.
    samples::SampleOptions options;
    options.seed = 9;
    options.form = samples::SampleForm::Archive;
    const QString dump = writeSample("svg.bin", options);
    const QString svg = folder_.filePath("plot.svg");
    const QString pdf = folder_.filePath("plot.pdf");
    // The SVG and the PDF are drawn from the same dump at the same size, so their titles can be
    // compared.
    for (const QString& output : {svg, pdf}) {
      const Run run = RunProgram(EM5_CLI_PATH, {"plot", dump, "-o", output, "--width", "1234", "--height", "567"});
      QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    }

    QFile file(svg);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QVERIFY(xml.readNextStartElement());
    QCOMPARE(xml.name(), QString("svg"));
    // Width, height and viewBox all match the asked size in pixels, with no units.
    QCOMPARE(xml.attributes().value("width"), QString("1234"));
    QCOMPARE(xml.attributes().value("height"), QString("567"));
    QCOMPARE(xml.attributes().value("viewBox"), QString("0 0 1234 567"));
    QString title;
    QStringList families;
    // Every element's font-family is gathered, along with the text of a title element.
    while (!xml.atEnd()) {
      if (xml.readNext() != QXmlStreamReader::StartElement) continue;
      if (xml.attributes().hasAttribute("font-family")) families << xml.attributes().value("font-family").toString();
      if (xml.name() == QString("title")) title = xml.readElementText();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // Only the set of families matters, so duplicates are dropped before comparing.
    families.removeDuplicates();
    QCOMPARE(families, QStringList{"sans-serif"});

    MainScreen screen(",");
    test::RecordingDialogs dialogs;
    QCOMPARE(OpenImageFile(screen, dump.toStdString(), dialogs).outcome, OpenOutcome::Accepted);
    QCOMPARE(title, Q(reports::PlotTitle(screen)));
    QByteArray info;
    QCOMPARE(RunProgram(QStandardPaths::findExecutable("pdfinfo"), {pdf}, &info).exitCode, 0);
    // pdfinfo prints the document's Title on a line of its own; the title is escaped to match
    // literally.
    QVERIFY2(QString::fromUtf8(info).contains(QRegularExpression("^Title: +" + QRegularExpression::escape(title) + "$",
                                                                 QRegularExpression::MultilineOption)),
             info.constData());

    const QString drawn = folder_.filePath("svg.png");
    // rsvg-convert draws the SVG at its own size, which must come out as the asked 1234 × 567.
    QCOMPARE(RunProgram(QStandardPaths::findExecutable("rsvg-convert"), {svg, "--output", drawn}).exitCode, 0);
    QCOMPARE(QImage(drawn).size(), QSize(1234, 567));
  }

  void plotArgumentsRefusedEndWithTheirMessage_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    // Each row pairs the arguments with a part of the message stderr must hold.
    QTest::newRow("no output") << QStringList{} << "Не указан файл рисунка (-o ФАЙЛ).";
    QTest::newRow("gif") << QStringList{"-o", "plot.gif"} << ".png, .pdf или .svg";
    QTest::newRow("no suffix") << QStringList{"-o", "plot"} << ".png, .pdf или .svg";
    QTest::newRow("trace") << QStringList{"-o", "plot.png", "--traces", "load,speed"}
                           << "неизвестный график «speed»; можно: load, mass, radius, length, angle, wind, temp.";
    QTest::newRow("no such day") << QStringList{"-o", "plot.png", "--from-date", "30.02.2017"}
                                 << "--from-date: нужна дата ДД.ММ.ГГГГ или ДД.ММ.ГГГГ ЧЧ:ММ, а не «30.02.2017».";
    QTest::newRow("iso date") << QStringList{"-o", "plot.png", "--to-date", "2017-03-05"} << "а не «2017-03-05»";
    QTest::newRow("hour 24") << QStringList{"-o", "plot.png", "--to-date", "05.03.2017 24:00"} << "--to-date:";
    QTest::newRow("no frames") << QStringList{"-o", "plot.png", "--from-date", "01.01.2030"}
                               << "В заданном промежутке времени нет ни одного годного кадра.";
    QTest::newRow("reversed") << QStringList{"-o", "plot.png", "--from-date", "05.03.2017 12:00", "--to-date",
                                             "05.03.2017 11:00"}
                              << "В заданном промежутке времени нет ни одного годного кадра.";
    QTest::newRow("narrow") << QStringList{"-o", "plot.png", "--width", "10"}
                            << "--width: нужно целое число от 200 до 10000, а не «10».";
    // An output in a folder that does not exist is refused with the file message.
    QTest::newRow("unwritable") << QStringList{"-o", "no-such-folder/plot.png"} << "Файл не удалось открыть для записи! (папка не найдена)";
  }

  void plotArgumentsRefusedEndWithTheirMessage() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const QString dump = writeSample("refused.bin", {.seed = 8, .form = samples::SampleForm::Archive, .damage = {}});
    // Outputs are named relative to a folder of their own, which must stay empty.
    const QTemporaryDir work;
    QProcess process;
    process.setWorkingDirectory(work.path());
    process.start(EM5_CLI_PATH, QStringList{"plot", dump} + arguments);
    QVERIFY(process.waitForFinished(120'000));
    const QString err = QString::fromUtf8(process.readAllStandardError());
    // Every refusal ends with code 2.
    QCOMPARE(process.exitCode(), 2);
    QVERIFY2(err.contains(message), qPrintable(err));
    QVERIFY(QDir(work.path()).isEmpty());
  }
};

}  // namespace em5

// The test runs under QCoreApplication, with no GUI application or display.
QTEST_GUILESS_MAIN(em5::DocumentsTest)
#include "documents_test.moc"
