// em5-cli card and report: PDFs painted without a display, read back with
// pdftotext and pdffonts, and the ranges refused as the window refuses them.
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "image/frame.h"
#include "image/frame_texts.h"
#include "reports/information_card.h"
#include "samples/sample_image.h"
#include "screens/open_command.h"
#include "screens/range_dialog.h"
#include "support/recording_dialogs.h"

namespace em5 {

namespace {

struct Run {
  int exitCode = -1;
  QString err;
};

Run RunProgram(const QString& program, const QStringList& arguments, QByteArray* out = nullptr) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(120'000)) return {};
  if (out) *out = process.readAllStandardOutput();
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardError())};
}

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The PDF's text, runs of blanks made one.
QString PdfText(const QString& pdf) {
  QByteArray out;
  const Run run = RunProgram(QStandardPaths::findExecutable("pdftotext"), {"-layout", pdf, "-"}, &out);
  if (run.exitCode != 0) qWarning() << "pdftotext:" << run.err;
  return QString::fromUtf8(out).simplified();
}

}  // namespace

class DocumentsTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir folder_;

  QString writeSample(const QString& name, const samples::SampleOptions& options) {
    const QString path = folder_.filePath(name);
    if (!samples::WriteSampleFile(samples::MakeSampleImage(options), options.form, path.toStdString())) {
      qFatal("cannot write %s", qPrintable(path));
    }
    return path;
  }

 private slots:
  void initTestCase() {
    QVERIFY(folder_.isValid());
    QVERIFY2(!QStandardPaths::findExecutable("pdftotext").isEmpty(), "poppler-utils is part of the set-up");
  }

  void cardPrintsTheTabsTextsInLiberationFonts() {
    const QString dump = writeSample("card.bin", {.seed = 5, .form = samples::SampleForm::Archive, .damage = {}});
    const QString pdf = folder_.filePath("card.pdf");
    QCOMPARE(RunProgram(EM5_CLI_PATH, {"card", dump, "-o", pdf, "--locale", "ru_RU"}).exitCode, 0);

    MainScreen screen(",");
    test::RecordingDialogs dialogs;
    QCOMPARE(OpenImageFile(screen, dump.toStdString(), dialogs).outcome, OpenOutcome::Accepted);
    const QString text = PdfText(pdf);
    QCOMPARE(text.count(Q(reports::CardTitle(screen.summary))), 2);
    QCOMPARE(text.count(Q(reports::CardSubtitle(screen.summary))), 2);
    for (const reports::card::Row& row : reports::card::kRows) {
      QVERIFY2(text.contains(Q(row.caption) + " " + Q(screen.summary.text(row.source))), row.field.data());
    }
    QVERIFY(text.contains("125% < dP < 140% " + Q(screen.loadSpectrum.count(13))));
    QVERIFY(text.contains("Страница 1") && text.contains("Страница 2"));

    QByteArray fonts;
    QCOMPARE(RunProgram(QStandardPaths::findExecutable("pdffonts"), {pdf}, &fonts).exitCode, 0);
    QVERIFY2(fonts.contains("LiberationSerif") && fonts.contains("LiberationSans"), fonts.constData());
  }

  void reportListsTheRangesValidFramesUnderItsTitle() {
    samples::SampleOptions options{.seed = 6, .form = samples::SampleForm::Archive, .damage = {}};
    const QString good = writeSample("good.bin", options);
    options.damage.sum = true;
    const QString damaged = writeSample("поврежден.bin", options);
    const RecorderImage image = samples::MakeSampleImage(options);

    for (const QString& dump : {good, damaged}) {
      const QString pdf = folder_.filePath("report.pdf");
      QCOMPARE(RunProgram(EM5_CLI_PATH, {"report", dump, "--from", "100", "--to", "199", "-o", pdf, "--locale",
                                         "ru_RU"}).exitCode,
               0);
      const QString text = PdfText(pdf);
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
      QCOMPARE(text.contains("Оперативная информация из файла поврежден.bin (файл поврежден или изменен)"), !accepted);
      QCOMPARE(text.contains("Оперативная информация о работе крана"), accepted);
    }
  }

  void refusedRangesEndWithTheirMessage_data() {
    QTest::addColumn<QStringList>("range");
    QTest::addColumn<QString>("message");
    QTest::newRow("200-100") << QStringList{"--from", "200", "--to", "100"} << Q(range_dialog::kWrongRange);
    QTest::newRow("0-262144") << QStringList{"--to", "262144"} << Q(range_dialog::kWrongRange);
    QTest::newRow("-1-10") << QStringList{"--from", "-1", "--to", "10"} << Q(range_dialog::kWrongRange);
    QTest::newRow("abc") << QStringList{"--from", "abc"} << Q(range_dialog::NotAnIntegerMessage("abc"));
  }

  void refusedRangesEndWithTheirMessage() {
    QFETCH(QStringList, range);
    QFETCH(QString, message);
    const QString dump = writeSample("any.bin", {.seed = 7, .form = samples::SampleForm::Archive, .damage = {}});
    const QString pdf = folder_.filePath("refused.pdf");
    const Run run = RunProgram(EM5_CLI_PATH, QStringList{"report", dump, "-o", pdf} + range);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(!QFile::exists(pdf));
  }
};

}  // namespace em5

QTEST_GUILESS_MAIN(em5::DocumentsTest)
#include "documents_test.moc"
