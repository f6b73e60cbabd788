// em5-cli run as a user runs it, on files written for the test and by
// "em5-cli sample": the JSON it prints, its exit codes and its error lines.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <fstream>

#include "files/operator_record.h"
#include "samples/record_writer.h"
#include "samples/sample_image.h"
#include "screens/load_ranges_tab.h"
#include "screens/summary_tab.h"
#include "support/process_run.h"

namespace em5 {

namespace {

using samples::Check;
using samples::Copy;

using Run = test::ProcessRun;

// Runs the program at EM5_CLI_PATH with the given arguments through test::RunProcess; the tests
// below read the result's exitCode, its stdout bytes as out and its stderr text as err.
Run RunCli(const QStringList& arguments) { return test::RunProcess(EM5_CLI_PATH, arguments); }

// em5-cli run by the shell, for names that are not UTF-8 and so cannot pass
// through QProcess: `names` are printf formats, each given as one argument
// after `command`; stdout only.
Run RunCliWithNames(const QString& folder, const QString& command, const QStringList& names) {
  // The folder goes inside single quotes, and each name becomes "$(printf '...')", so the shell
  // turns octal escapes such as \320 into raw bytes and \n into a newline. Command substitution
  // strips only trailing newlines, so "forged\n.bin" keeps its newline in the middle.
  QString line = "cd '" + folder + "' && " + EM5_CLI_PATH + " " + command;
  for (const QString& name : names) line += " \"$(printf '" + name + "')\"";
  // The pipe is opened for reading only, so the program's stderr is not captured and goes to the
  // test's own stderr. If popen fails, an empty Run is returned.
  std::FILE* pipe = ::popen(line.toUtf8().constData(), "r");
  if (!pipe) return {};
  QByteArray out;
  char buffer[4096];
  // Reads in 4096-byte chunks until fread returns 0, at end of stream or on error.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, static_cast<qsizetype>(n));
  // pclose gives a wait status rather than an exit code. A normal exit yields its code, and a
  // death by signal yields -1. The err part of the Run is always empty.
  const int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out, {}};
}

// On a parse error it logs the message and the first 200 bytes of stdout, then returns the null
// document. Callers then read empty arrays and objects, and their comparisons fail.
QJsonDocument Json(const Run& run) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(run.out, &error);
  if (error.error != QJsonParseError::NoError) qWarning() << error.errorString() << run.out.left(200);
  return document;
}

// A value that is not an array gives an empty list, and an element that is not a string gives an
// empty string.
QStringList Strings(const QJsonValue& array) {
  QStringList texts;
  for (const QJsonValue& value : array.toArray()) texts << value.toString();
  return texts;
}

// Passes the length explicitly, so a string_view without a terminating zero converts correctly.
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Every frame built here falls on year 17, month 3, day 5 at 07:05, which the tests expect to see
// as 05.03.2017. Only the second, the status byte and the load percent vary, and all other fields
// keep their defaults.
OperationalFrame Frame(std::uint8_t second, std::uint8_t status, std::uint8_t loadPercent) {
  OperationalFrame frame;
  frame.year = 17;
  frame.month = 3;
  frame.day = 5;
  frame.hour = 7;
  frame.minute = 5;
  frame.second = second;
  frame.status = status;
  frame.loadPercent = loadPercent;
  return frame;
}

constexpr std::uint8_t kCycle = 0x28;   // bit 5 (cycle) and bit 3 (out of setup mode)
// Has bit 3 without bit 5, so a frame with this status ends the working cycle before it: frame 104
// splits cycle 100–103 from 105.
constexpr std::uint8_t kNoCycle = 0x08;

// A raw dump whose every shown value is known: identification and counters
// in the primary copy only (the backup fails its checks, which gives no
// message), pointers at frame 1285 and after overload record 2, and a few
// frames and overload records.
RecorderImage KnownImage() {
  // The cycles, remarks and search tests expect the frames below to give these results: valid
  // frames 100, 101, 103 and 105, load peaks of 111 at 100 and 103, and 120 at 105.
  RecorderImage image;
  // The summary test expects these values to show as Label_NLMR "LMR-42", Label_Prog "3.1",
  // Label_NumCh "1.12", Label_VRP "2" and Label_IzgotLMR "Техносигнал".
  LimiterIdentification limiter{"LMR-42", {3, 1}, {1, 12}, 2, "Техносигнал"};
  samples::WriteLimiterIdentification(image, Copy::Primary, limiter);
  // The summary expects 1250 to show as "12,5" under ru_RU and "12.5" under en_US, and the
  // installation date to show as "03.11.2009".
  CraneIdentification crane{4321, 2009, 1250, 5, "КС-45717", 9, 11, 3, "Ивановский завод", "Наладка"};
  samples::WriteCraneIdentification(image, Copy::Primary, crane);

  AccumulatedCounters counters;
  // Divided by the normative 125000 shown in Label_NChNum, this gives resourcePercent 2000 /
  // 125000 × 100 = 1.6.
  counters.characteristicNumber = 2000.0f;
  // Edit_ON_10 is expected to read "8000" and its bar CGauge_10 to read 50, which is 8000 of the
  // 16000 totalCycles.
  counters.cycleCounters[0] = 8000;
  // The summary test expects Label_NOverLoad "10", the sum 1+2+3+4 of entries 11 to 14. Entry 14
  // appears as Edit_ON_b140 "4", and entry 12 appears as recorderCycles 2 of load range 12 in the
  // cycles listing.
  counters.cycleCounters[11] = 1;
  counters.cycleCounters[12] = 2;
  counters.cycleCounters[13] = 3;
  counters.cycleCounters[14] = 4;
  counters.totalCycles = 16000;
  // Shown as whole seconds: 10, 50, 7 and 3600 appear as "0:00:10", "0:00:50", "0:00:07" and
  // "1:00:00".
  counters.mechanismTimes = {10, 50, 7, 3600};
  // 3725 s = 1 h 2 min 5 s, which is expected as L_TimeAll "1:02:05". loadTime 59 is expected as
  // "0:00:59".
  counters.powerOnTime = 3725;
  counters.loadTime = 59;
  // Expected as Label_Sum_Q "16,25".
  counters.totalMass = 1625;
  // The current day is expected as Label18 "12.05.2017" with Label20 "5", and the previous day as
  // "11.05.2017" with Label23 "7".
  counters.currentDay = {500, 17, 5, 12};
  counters.previousDay = {700, 17, 5, 11};
  samples::WriteCounters(image, Copy::Primary, counters);
  // The summary expects framePosition 1282 and overloadPosition 2 from these two pointers.
  samples::WriteFramePointer(image, 1285);
  samples::WriteOverloadPointer(image, 3);

  // The frames test expects this frame to print boomAngle -1 as "-0,01", loadSensor 1234 as
  // "123,4" on screen and "12,34" in print, and temperature 0xF6 as "246". It expects modeTable
  // with reeving as "3 4" and message 1 as "ВКЛЮЧЕНИЕ". Status 0x28 prints as "00010100" and
  // outputs1 0x01 as "10000000", with bits listed from the lowest.
  OperationalFrame first = Frame(0, kCycle, 111);
  first.boomAngle = -1;
  first.loadSensor = 1234;
  first.temperature = 0xF6;
  first.modeTable = 3;
  first.reeving = 4;
  first.outputs1 = 0x01;
  first.message = 1;
  samples::WriteFrame(image, 100, first);
  // At 95 % this frame keeps cycle 100–103 going but is no overload. Its cycle column shows the
  // elapsed "0:00:05".
  samples::WriteFrame(image, 101, Frame(5, kCycle, 95));
  // Check::Wrong makes this frame invalid: it shows "БРАК", has no print line, and counts in no
  // overload episode.
  samples::WriteFrame(image, 102, Frame(8, kCycle, 111), Check::Wrong);
  samples::WriteFrame(image, 103, Frame(10, kCycle, 111));
  // At 80 % without bit 5, this frame sits between the two overload events found by search.
  samples::WriteFrame(image, 104, Frame(12, kNoCycle, 80));
  // The highest load of the ring, 120 %, makes it the single severe-overload episode and the worst
  // one listed first.
  samples::WriteFrame(image, 105, Frame(14, kCycle, 120));

  // Expected in the overloads listing as row "0", "117", "17.04.2017", "4,58", "10,46", "4",
  // "НОРМА".
  samples::WriteOverloadRecord(image, 0, OverloadRecord{1046, 458, 117, 17, 4, 17, 4, 0});
  // Stored with a wrong check, so the listing shows record 1 as blanks and "БРАК".
  samples::WriteOverloadRecord(image, 1, OverloadRecord{1046, 458, 117, 17, 4, 17, 4, 0}, Check::Wrong);
  return image;
}

}  // namespace

// One QtTest case that drives the built em5-cli binary as a separate process. initTestCase writes
// the shared input files into a temporary folder. Each test then runs commands on those files and
// checks the JSON, CSV or text the binary prints, its exit code and its stderr lines.
class EndToEndTest : public QObject {
  Q_OBJECT

 private:
  // Removed with everything in it when the test object is destroyed, so files made by single tests
  // need no cleanup.
  QTemporaryDir folder_;
  QString raw_;       // the known raw dump
  QString archive_;   // archived from it with operator texts
  QString sample_;    // a sample archive
  QString damaged_;   // the same with its image sum spoilt
  QString empty_;     // a file of no bytes

  // Joins a name onto the temporary folder. The name is not checked, so a name of PATH_MAX
  // characters still builds a path.
  QString path(const QString& name) const { return folder_.filePath(name); }

 private slots:
  // The data functions read these paths, so they depend on initTestCase having run first, and the
  // archive step needs raw_ to exist already.
  void initTestCase() {
    QVERIFY(folder_.isValid());
    raw_ = path("known-raw.bin");
    // Writes KnownImage as a bare raw dump, the only form the archive command accepts as input.
    QVERIFY(samples::WriteSampleFile(KnownImage(), samples::SampleForm::RawDump, raw_.toStdString()).written());
    archive_ = path("known.bin");
    // Each operator text given here is expected back, unchanged, on the summary labels of
    // archive_.
    QCOMPARE(RunCli({"archive", raw_, "-o", archive_, "--name", "Сидоров П.П.", "--org", "ООО «Ромашка»", "--cert",
                     "7777", "--owner", "Кран-Сервис", "--reg", "АБ-12", "--commissioning", "ПНО \"Наладка\"",
                     "--date", "01.02.2023"})
                 .exitCode,
             0);
    sample_ = path("sample.bin");
    damaged_ = path("damaged.bin");
    // Both files use seed 7, so damaged_ is the same archive as sample_ except for the damage
    // applied to its image sum.
    QCOMPARE(RunCli({"sample", "--archive", "--seed", "7", "-o", sample_}).exitCode, 0);
    QCOMPARE(RunCli({"sample", "--archive", "--seed", "7", "--damage", "sum", "-o", damaged_}).exitCode, 0);
    empty_ = path("empty.bin");
    // The temporary stream creates the file and closes it straight away, leaving a file of zero
    // bytes.
    std::ofstream(empty_.toStdString());
  }

  // The two archive-sized rows expect 8421596 bytes, 220 more than the raw row's 8421376. A file
  // whose size matches neither is reported as short of the archive size.
  void verifyReportsEachFile_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("sumsAgree");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("failures");
    // The end of its text line.
    QTest::addColumn<QString>("line");
    // For the raw dump, sumsAgree is true and the failure list is empty.
    QTest::newRow("raw dump") << raw_ << "raw" << 8421376 << true << true << 0 << QStringList{} << "принят";
    QTest::newRow("archive") << archive_ << "archive" << 8421596 << true << true << 0 << QStringList{} << "принят";
    QTest::newRow("sample") << sample_ << "archive" << 8421596 << true << true << 0 << QStringList{} << "принят";
    // Only the image sum is spoilt, so stored and computed sums differ and "image-sum" is the one
    // failure code; verify exits with 1.
    QTest::newRow("damaged") << damaged_ << "archive" << 8421596 << false << false << 1 << QStringList{"image-sum"}
                             << "Файл поврежден или изменен";
    // Its stored and computed sums are both 0, but it holds no whole archive,
    // nor is it an archive: no stray file counts as a damaged archive.
    QTest::newRow("empty") << empty_ << "" << 0 << true << false << 1 << QStringList{"size"}
                           << "размер не совпадает ни с дампом, ни с архивом: не хватает 8421596 байт до архива";
    // "notes\n" is 6 bytes long, and 8421596 − 6 = 8421590 is the shortfall that the text line
    // must name.
    const QString notes = path("notes.txt");
    std::ofstream(notes.toStdString()) << "notes\n";
    QTest::newRow("6-byte notes") << notes << "" << 6 << false << false << 1 << QStringList{"size"}
                                  << "размер не совпадает ни с дампом, ни с архивом: не хватает 8421590 байт до "
                                     "архива";
    // The open command accepts it, as its first 8,421,596 bytes are a good archive.
    const QString longer = path("longer.bin");
    // 8421596 bytes of the sample plus 10 appended bytes gives 8421606. The file is accepted with
    // exit 0, yet "size" still appears among its failures.
    QVERIFY(QFile::copy(sample_, longer));
    std::ofstream(longer.toStdString(), std::ios::app) << "0123456789";
    QTest::newRow("archive and 10 bytes") << longer << "" << 8421606 << true << true << 0 << QStringList{"size"}
                                          << "принят, лишние 10 байт после архива не прочитаны";
  }
  // Each row runs verify twice: once with --json to check the fields, once without it to check the
  // end of the text line.
  void verifyReportsEachFile() {
    QFETCH(QString, file);
    const Run run = RunCli({"verify", "--json", file});
    QTEST(run.exitCode, "exitCode");
    const QJsonObject verdict = Json(run).array().at(0).toObject();
    QCOMPARE(verdict["file"].toString(), file);
    QTEST(verdict["form"].toString(), "form");
    QTEST(verdict["size"].toInt(), "size");
    QTEST(verdict["accepted"].toBool(), "accepted");
    // Compares the two sums as doubles. Only their agreement is checked, not their values.
    QTEST(verdict["storedSum"].toDouble() == verdict["computedSum"].toDouble(), "sumsAgree");
    QStringList codes;
    // Only the code of each failure is kept, in the order the program lists them.
    for (const QJsonValue failure : verdict["failures"].toArray()) codes << failure["code"].toString();
    QTEST(codes, "failures");
    QFETCH(QString, line);
    const Run text = RunCli({"verify", file});
    // Trimming drops the final newline, so the row's text must end the line exactly.
    QVERIFY2(QString::fromUtf8(text.out).trimmed().endsWith(line), text.out.constData());
  }

  // The order damaged, missing, good shows that one unreadable file stops neither the listing nor
  // the files after it.
  void verifyGoesOnPastAFileThatCannotBeOpened() {
    const QString missing = path("missing.bin");
    const Run run = RunCli({"verify", "--json", damaged_, missing, sample_});
    // Exit 2 wins over the 1 that the damaged file alone would give.
    QCOMPARE(run.exitCode, 2);
    const QJsonArray verdicts = Json(run).array();
    QCOMPARE(verdicts.size(), 3);
    // The missing file's verdict has the same keys as a real one, with size and storedSum null.
    QCOMPARE(verdicts[1].toObject().keys(), verdicts[0].toObject().keys());
    QCOMPARE(verdicts[1]["file"].toString(), missing);
    QCOMPARE(verdicts[1]["error"].toString(), "Файл не удалось открыть! (файл не найден)");
    QVERIFY(verdicts[1]["size"].isNull() && verdicts[1]["storedSum"].isNull());
    const QJsonObject failure = verdicts[1]["failures"][0].toObject();
    QCOMPARE(failure["code"].toString(), "cannot-open");
    QCOMPARE(failure["cause"].toString(), "ENOENT");
    QCOMPARE(failure["where"]["file"].toString(), missing);
    QVERIFY(verdicts[2]["accepted"].toBool());
    QVERIFY2(run.err.contains(missing) && run.err.contains("Файл не удалось открыть!"), qPrintable(run.err));
    // Exactly one stderr line, the one for the missing file. The damaged file's verdict adds no
    // line there in JSON mode.
    QCOMPARE(run.err.count('\n'), 1);
  }

  void whatCannotBeOpenedSaysWhy_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");
    // A link that names itself, so following it never ends. Return values are not checked, so if
    // creation fails the row's comparison fails instead.
    const QString loop = path("loop");
    QFile::link(loop, loop);
    const QString pipe = path("pipe");
    ::mkfifo(pipe.toUtf8().constData(), 0600);
    QTest::newRow("missing") << path("missing.bin") << "файл не найден";
    QTest::newRow("folder") << folder_.path() << "это папка, а не файл";
    QTest::newRow("pipe") << pipe << "это не обычный файл";
    QTest::newRow("symbolic link loop") << loop << "слишком много символических ссылок";
    // Folder, slash and PATH_MAX characters together are longer than PATH_MAX.
    QTest::newRow("longer than PATH_MAX") << path(QString(PATH_MAX, 'x')) << "слишком длинное имя";
  }
  void whatCannotBeOpenedSaysWhy() {
    QFETCH(QString, file);
    // Each row must end with exit 2 and the error text "Файл не удалось открыть!" followed by the
    // row's reason in brackets.
    const Run run = RunCli({"verify", "--json", file});
    QCOMPARE(run.exitCode, 2);
    QFETCH(QString, reason);
    QCOMPARE(Json(run).array().at(0)["error"].toString(), "Файл не удалось открыть! (" + reason + ")");
  }

  // A name in code page 1251 opens as the bytes given; a name with a line
  // break cannot forge a line of the listing.
  void namesAreOpenedAsGivenAndShownEscaped() {
    // Copies under a UTF-8 name, then renames it by raw bytes, because QFile takes only QString
    // names.
    QVERIFY(QFile::copy(raw_, path("\u0420\u041F\u041A.bin")));
    std::rename(path("\u0420\u041F\u041A.bin").toUtf8().constData(),
                (folder_.path().toUtf8() + "/\xD0\xCF\xCA.bin").constData());
    // Octal 320, 317 and 312 are the bytes D0, CF and CA written into the file name above.
    const Run json = RunCliWithNames(folder_.path(), "verify --json", {"\\320\\317\\312.bin"});
    QCOMPARE(json.exitCode, 0);
    // Bytes that are not UTF-8 come back in JSON as literal \x escapes, so the file field is plain
    // text.
    QCOMPARE(Json(json).array().at(0)["file"].toString(), R"(\xD0\xCF\xCA.bin)");
    QVERIFY(Json(json).array().at(0)["accepted"].toBool());

    // A real newline inside the file name.
    QVERIFY(QFile::copy(raw_, path("forged\n.bin")));
    const Run text = RunCliWithNames(folder_.path(), "verify", {"forged\\n.bin"});
    QCOMPARE(text.exitCode, 0);
    // Exactly one newline in stdout: the newline of the name is printed as the two characters
    // backslash and n.
    QCOMPARE(text.out.count('\n'), 1);
    QVERIFY2(text.out.startsWith(R"(forged\n.bin: )"), text.out.constData());
  }

  // Runs on archive_, so its expectations combine the operator texts given in initTestCase with
  // the values of KnownImage.
  void summaryShowsTheKnownImageAsTheWindowDoes() {
    const Run run = RunCli({"summary", "--json", "--locale", "ru_RU", archive_});
    QCOMPARE(run.exitCode, 0);
    const QJsonObject summary = Json(run).object();
    QCOMPARE(summary["form"].toString(), "archive");
    QVERIFY(summary["accepted"].toBool());
    QCOMPARE(summary["messages"].toArray().size(), 0);
    const QJsonObject labels = summary["labels"].toObject();
    const std::pair<const char*, const char*> expected[] = {
        {"Label_Name", "Сидоров П.П."}, {"Label_Org", "ООО «Ромашка»"}, {"Label_NUd", "7777"},
        {"Label_DataSch", "01.02.2023"}, {"Label_RegNum", "АБ-12"}, {"Label_Vlad", "Кран-Сервис"},
        {"Label_Montag", "ПНО \"Наладка\""}, {"Label_NLMR", "LMR-42"}, {"Label_Prog", "3.1"},
        {"Label_NumCh", "1.12"}, {"Label_VRP", "2"}, {"Label_IzgotLMR", "Техносигнал"},
        {"Label_MKran", "КС-45717"}, {"Label_NKran", "4321"}, {"Label_GodIzgot", "2009"},
        {"Label_Qn", "12,5"}, {"Label_Group", "A5"}, {"Label_DataUst", "03.11.2009"},
        {"Label_NGroup", "A5"}, {"Label_NChNum", "125000"}, {"Label_ChNum", "2000"},
        {"Label_ClassUsage", "U0"}, {"Label_KNag", "0,13"}, {"Label_RegQ", "Q2"},
        {"Label_GroupA", "A1"}, {"Label31", "16000"}, {"L_TimeAll", "1:02:05"},
        {"Label_TimeLoad", "0:00:59"}, {"Label_Sum_Q", "16,25"}, {"Label_NOverLoad", "10"},
        {"Label_K_P_110_125", "3"}, {"Label_K_P_125", "7"}, {"Label18", "12.05.2017"},
        {"Label20", "5"}, {"Label19", "11.05.2017"}, {"Label23", "7"},
        {"Label12", "0:00:10"}, {"Label13", "0:00:50"}, {"Label14", "0:00:07"}, {"Label15", "1:00:00"},
    };
    // Forty label texts are checked by value, out of 41 labels present.
    QCOMPARE(labels.size(), 41);
    for (const auto& [name, text] : expected) QCOMPARE(labels[name].toString(), QString(text));
    // The labels in the order of the tab, as a reader of the JSON finds them.
    qsizetype at = -1;
    for (const SummaryLabel& label : kSummaryLabels) {
      const qsizetype found = run.out.indexOf("\"" + QByteArray(label.name.data(), label.name.size()) + "\"");
      QVERIFY2(found > at, label.name.data());
      at = found;
    }
    const QJsonObject counts = summary["counts"].toObject();
    const QJsonObject bars = summary["bars"].toObject();
    QCOMPARE(counts["Edit_ON_10"].toString(), "8000");
    QCOMPARE(counts["Edit_ON_b140"].toString(), "4");
    QCOMPARE(counts["Edit_ON_50"].toString(), "0");
    QCOMPARE(bars["CGauge_10"].toInt(), 50);
    QCOMPARE(bars["CGauge_b140"].toInt(), 0);
    // Two pointer values, 1285 and 3, appear as positions 1282 and 2.
    QCOMPARE(summary["framePosition"].toInt(), 1282);
    QCOMPARE(summary["overloadPosition"].toInt(), 2);
    // 2000 of 125000 counted from 03.11.2009 to the newest frame of 05.03.2017 07:05:14: at that rate
    // 62.5 times as long reaches the normative number on 25.04.2468 (Python's datetime).
    const QJsonObject resource = summary["resource"].toObject();
    // 2000 / 125000 × 100 = 1.6.
    QCOMPARE(resource["resourcePercent"].toDouble(), 1.6);
    QCOMPARE(resource["resourceYear"].toInt(), 2468);
  }

  // A raw dump has no operator record, so the operator labels are empty. Under en_US the capacity
  // uses a decimal point.
  void summaryOfARawDumpHasAnEmptyOperatorRecord() {
    const Run run = RunCli({"summary", "--json", "--locale", "en_US", raw_});
    QCOMPARE(run.exitCode, 0);
    const QJsonObject summary = Json(run).object();
    QCOMPARE(summary["form"].toString(), "raw");
    QCOMPARE(summary["labels"]["Label_Name"].toString(), "");
    QCOMPARE(summary["labels"]["Label_DataSch"].toString(), "");
    QCOMPARE(summary["labels"]["Label_Qn"].toString(), "12.5");
  }

  // Rejected by the image sum: exit 1, the one message, and every label, count and bar at its
  // initial value.
  void summaryOfADamagedFileShowsTheTabsAsAtStartUp() {
    const Run run = RunCli({"summary", "--json", damaged_});
    QCOMPARE(run.exitCode, 1);
    const QJsonObject summary = Json(run).object();
    QVERIFY(!summary["accepted"].toBool());
    QCOMPARE(Strings(summary["messages"]), QStringList{"Файл поврежден или изменен"});
    for (const SummaryLabel& label : kSummaryLabels) {
      QCOMPARE(summary["labels"][Q(label.name)].toString(), Q(label.initialText));
    }
    for (const LoadSpectrumRow& row : kLoadSpectrumRows) {
      // Every count is expected as "00000000" here, even where the spectrum row's initial bar is
      // not 0.
      QCOMPARE(summary["counts"][Q(row.countField)].toString(), "00000000");
      QCOMPARE(summary["bars"][Q(row.gauge)].toInt(), static_cast<int>(row.initialBar));
    }
    QCOMPARE(summary["framePosition"].toInt(), 0);
    QCOMPARE(summary["overloadPosition"].toInt(), 0);
  }

  void summaryListsDecodingFailuresInOrder() {
    const QString file = path("failing.bin");
    // Three damages are named in the order limiter, crane, mass.
    QCOMPARE(RunCli({"sample", "--archive", "--damage", "limiter,crane,mass", "-o", file}).exitCode, 0);
    const Run run = RunCli({"summary", "--json", file});
    // Decoding failures are reported as messages, yet the exit code stays 0, unlike a spoilt image
    // sum.
    QCOMPARE(run.exitCode, 0);
    const QJsonObject summary = Json(run).object();
    // The messages come in the program's own order, crane before limiter, not in the order the
    // damages were named.
    QCOMPARE(Strings(summary["messages"]),
             (QStringList{"Сбой данных идентификации крана", "Сбой данных идентификации ограничителя",
                          "Сбой данных суммарной массы поднятых грузов"}));
    // A failed crane block shows four spaces for the model, and a failed mass shows "0".
    QCOMPARE(summary["labels"]["Label_MKran"].toString(), "    ");
    QCOMPARE(summary["labels"]["Label_Sum_Q"].toString(), "0");
  }

  void archiveRefusesWhatItCannotStoreAsGiven_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("complaint");
    // Forty-one characters, one more than the row name implies the entry field takes.
    QTest::newRow("longer than the entry field") << QStringList{"--org", QString(41, QChar(u'ж'))} << "--org";
    QTest::newRow("dropped by the record") << QStringList{"--name", "Сидоров Пётр Петрович"} << "--name";
    QTest::newRow("cut by the record") << QStringList{"--reg", "1234567890123456"} << "--reg";
    QTest::newRow("outside code page 1251") << QStringList{"--owner", "日本"} << "--owner";
    QTest::newRow("control character") << QStringList{"--name", "Пе\x1b[2Jтров"} << "--name";
  }
  // Each refusal must exit with 2, name the offending option, and leave no output file behind.
  void archiveRefusesWhatItCannotStoreAsGiven() {
    QFETCH(QStringList, arguments);
    const QString output = path("refused.bin");
    const Run run = RunCli(QStringList{"archive", raw_, "-o", output} + arguments);
    QCOMPARE(run.exitCode, 2);
    // The stderr line has the form "em5-cli archive: <option>: ...". section(": ", 1, 1) takes the
    // text between the first two separators, which is the option.
    QTEST(run.err.section(": ", 1, 1), "complaint");
    QVERIFY(!QFile::exists(output));
  }

  // Under regional settings whose digits code page 1251 lacks, the default
  // date of reading is written with ASCII digits.
  void archiveWritesTheDefaultDateWithDigitsTheRecordHolds() {
    const QString output = path("arabic.bin");
    QCOMPARE(RunCli({"archive", raw_, "-o", output, "--locale", "ar_EG"}).exitCode, 0);
    const Run run = RunCli({"summary", "--json", output});
    // The expected date is today in the C locale with pattern "d/M/yyyy", so it always uses ASCII
    // digits.
    QCOMPARE(Json(run)["labels"]["Label_DataSch"].toString(), QLocale::c().toString(QDate::currentDate(), "d/M/yyyy"));
  }

  void archiveLeavesAWriteProtectedTargetAlone() {
    const QString output = path("protected.bin");
    {
      QFile file(output);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("old");
    }
    // Read-only for everyone, so the archive command cannot open it for writing.
    QVERIFY(QFile::setPermissions(output, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const Run run = RunCli({"archive", raw_, "-o", output});
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.err,
             "em5-cli archive: " + output + ": Файл не удалось открыть для записи! (файл защищён от записи)\n");
    QFile file(output);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The three old bytes must still be there, so a refused write must not truncate the target
    // first.
    QCOMPARE(file.readAll(), "old");
  }

  void archiveRefusesAFileThatIsNotARawDump() {
    const QString output = path("again.bin");
    // archive_ is already an archive, and only a raw dump is taken as input.
    const Run run = RunCli({"archive", archive_, "-o", output});
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(archive_), qPrintable(run.err));
    QVERIFY(!QFile::exists(output));
  }

  void framesShowTheViewerColumnsAndThePrintedLines() {
    // --from and --to are both inclusive: 100 to 105 gives six frames.
    const Run run = RunCli({"frames", "--json", "--from", "100", "--to", "105", "--locale", "ru_RU", archive_});
    QCOMPARE(run.exitCode, 0);
    const QJsonArray frames = Json(run).array();
    QCOMPARE(frames.size(), 6);
    QStringList cycleRow;
    for (const QJsonValue& frame : frames) cycleRow << frame["screen"][12].toString();
    // Row 12 of the screen shows "ЦИКЛ" on a cycle's first frame, the elapsed time on later
    // frames, and a space on an invalid or out-of-cycle frame.
    QCOMPARE(cycleRow, (QStringList{"ЦИКЛ", "0:00:05", " ", "0:00:10", " ", "ЦИКЛ"}));

    const QJsonObject first = frames[0].toObject();
    QCOMPARE(first["index"].toInt(), 100);
    QVERIFY(first["valid"].toBool());
    const QStringList screen = Strings(first["screen"]);
    QCOMPARE(screen.size(), 24);
    QCOMPARE(screen.mid(0, 4), (QStringList{"100", "05.03.2017", "07:05:00", "-0,01"}));
    QCOMPARE(screen[6], "123,4");
    QCOMPARE(screen[22], "ВКЛЮЧЕНИЕ");
    QCOMPARE(screen[23], "НОРМА");
    const QStringList print = Strings(first["print"]);
    QCOMPARE(print.size(), 20);
    QCOMPARE(print.mid(0, 4), (QStringList{"100", "05.03.17", "07:05:00", "-0,01"}));
    QCOMPARE(print[6], "12,34");
    QCOMPARE(print.mid(10, 5), (QStringList{"00010100", "246", "3 4", "111", "10000000"}));
    QCOMPARE(print[19], "1");

    // Frame 102 was written with a wrong check, so its print is null and its last screen rows are
    // blanks and "БРАК".
    const QJsonObject invalid = frames[2].toObject();
    QVERIFY(!invalid["valid"].toBool());
    QVERIFY(invalid["print"].isNull());
    QCOMPARE(Strings(invalid["screen"]).mid(21), (QStringList{" ", " ", "БРАК"}));
  }

  void framesAsCsvFollowTheRegionalSettings_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("loadSensor");
    // A decimal comma is quoted, so that an import trying both separators keeps it one field.
    QTest::newRow("Russian") << "ru_RU" << ";" << "\"12,34\"";
    QTest::newRow("English") << "en_US" << "," << "12.34";
  }
  void framesAsCsvFollowTheRegionalSettings() {
    QFETCH(QString, locale);
    QFETCH(QString, separator);
    const Run run = RunCli({"frames", "--csv", "--from", "100", "--to", "102", "--locale", locale, archive_});
    QCOMPARE(run.exitCode, 0);
    // Rows end in CRLF, and SkipEmptyParts drops the empty piece after the last row.
    const QStringList lines = QString::fromUtf8(run.out).split("\r\n", Qt::SkipEmptyParts);
    // A heading line and frames 100, 101 and 102.
    QCOMPARE(lines.size(), 4);
    // No field of these rows holds the separator.
    const QStringList first = lines[1].split(separator);
    QCOMPARE(lines[2].split(separator).size(), first.size());
    QCOMPARE(lines[3].split(separator).size(), first.size());
    // The status column reads "НОРМА" for a valid frame, and the date column uses yyyy-MM-dd
    // HH:mm:ss whatever the locale.
    QCOMPARE(first.mid(0, 3), (QStringList{"100", "НОРМА", "2017-03-05 07:05:00"}));
    QTEST(first[6], "loadSensor");
    QCOMPARE(lines[3].split(separator)[1], "БРАК");
    // The byte-order mark first; no heading holds a comma or a semicolon.
    QVERIFY(run.out.startsWith("\xEF\xBB\xBF"));
    QVERIFY(lines[0].startsWith("\xEF\xBB\xBFНомер кадра" + separator + "Контрольная сумма" + separator + "Дата и время" +
                                separator));
    // Both kinds of separator are counted together, so a heading holding the other separator would
    // push the total above the field count minus one.
    QCOMPARE(lines[0].count(',') + lines[0].count(';'), first.size() - 1);
    QVERIFY(lines[0].contains(separator + "Угол стрелы (гр)" + separator));
  }

  void overloadsShowTheViewerColumns() {
    // --to 1 with no --from starts at record 0, which gives two records.
    const Run run = RunCli({"overloads", "--json", "--to", "1", "--locale", "ru_RU", archive_});
    QCOMPARE(run.exitCode, 0);
    const QJsonArray records = Json(run).array();
    QCOMPARE(records.size(), 2);
    QCOMPARE(Strings(records[0]["rows"]), (QStringList{"0", "117", "17.04.2017", "4,58", "10,46", "4", "НОРМА"}));
    QVERIFY(!records[1]["valid"].toBool());
    QCOMPARE(Strings(records[1]["rows"]), (QStringList{"1", " ", " ", " ", " ", " ", "БРАК"}));
  }

  // Kind 0 finds frames 100 and 105. Frame 103 also carries 111 %, but frames 100 to 103 form one
  // event, since invalid frame 102 does not break it; 104 at 80 % closes it.
  void searchListsTheFirstFrameOfEachEvent() {
    const Run run = RunCli({"search", "--kind", "0", "--json", archive_});
    QCOMPARE(run.exitCode, 0);
    const QJsonObject found = Json(run).object();
    QCOMPARE(Strings(found["items"]), (QStringList{"100  05.03.2017", "105  05.03.2017"}));
    QCOMPARE(found["frames"].toArray(), (QJsonArray{100, 105}));
    QCOMPARE(found["count"].toString(), "Всего 2 записей");
  }

  void searchByNameGivesTypedRecords() {
    const Run run = RunCli({"search", "--kind", "loadAbove110", "--jsonl", archive_});
    QCOMPARE(run.exitCode, 0);
    // Each JSON Lines record is compared byte for byte, so key order, compact form and the null
    // timeRaw are all fixed.
    QCOMPARE(run.out,
             QByteArray("{\"kind\":\"loadAbove110\",\"frame\":100,\"time\":\"2017-03-05T07:05:00\",\"timeRaw\":null}\n"
                        "{\"kind\":\"loadAbove110\",\"frame\":105,\"time\":\"2017-03-05T07:05:14\",\"timeRaw\":null}\n"));
  }

  void cyclesListTheRingsCyclesInTimeOrder() {
    const Run run = RunCli({"cycles", "--json", "--locale", "ru_RU", archive_});
    QCOMPARE(run.exitCode, 0);
    const QJsonObject listing = Json(run).object();
    const QJsonArray cycles = listing["workingCycles"].toArray();
    QCOMPARE(cycles.size(), 2);
    // Frames 100 to 103 (102 invalid), then 105 after 104 without bit 5.
    const QJsonObject first = cycles[0].toObject();
    QCOMPARE(first["firstFrame"].toInt(), 100);
    QCOMPARE(first["lastFrame"].toInt(), 103);
    QCOMPARE(first["start"].toString(), "2017-03-05T07:05:00");
    QCOMPARE(first["durationSeconds"].toInt(), 10);
    QCOMPARE(first["peakLoadPercent"].toInt(), 111);
    QCOMPARE(cycles[1].toObject()["firstFrame"].toInt(), 105);
    const QJsonArray ranges = listing["loadRanges"].toArray();
    // Load range 12 has one ring cycle, while its recorderCycles 2 comes from
    // counters.cycleCounters[12].
    QCOMPARE(ranges.size(), 15);
    QCOMPARE(ranges[11].toObject()["ringCycles"].toInt(), 1);
    QCOMPARE(ranges[12].toObject()["ringCycles"].toInt(), 1);
    QCOMPARE(ranges[12].toObject()["recorderCycles"].toInt(), 2);

    const Run csv = RunCli({"cycles", "--csv", "--locale", "ru_RU", archive_});
    QCOMPARE(csv.exitCode, 0);
    const QList<QByteArray> rows = csv.out.split('\n');
    // split('\n') leaves an empty last element after the final newline.
    QCOMPARE(rows.size(), 4);  // headings, two cycles, the empty end
    // The row starts with the cycle number, first and last frame, start time, duration and peak
    // percent, separated by ";" under ru_RU.
    QVERIFY2(rows[1].startsWith("1;100;103;2017-03-05 07:05:00;0:00:10;111;"), rows[1].constData());
  }

  void remarksListTheEpisodesWorstFirst() {
    // Frames 100, 103 and 105 are overloads, 105 of 120 %: the severe one
    // first, then the overloads from the highest, then the earliest.
    const Run run = RunCli({"remarks", "--json", "--locale", "ru_RU", archive_});
    QCOMPARE(run.exitCode, 0);
    const QJsonObject listing = Json(run).object();
    QCOMPARE(listing["ring"]["first"].toString(), "2017-03-05T07:05:00");
    const QJsonArray kinds = listing["kinds"].toArray();
    // Every kind is listed, with or without episodes. kinds[1] has none, so its worst is null.
    QCOMPARE(kinds.size(), 7);
    QCOMPARE(kinds[0]["kind"].toString(), "severeOverload");
    QCOMPARE(kinds[0]["kindText"].toString(), "M > 125%");
    QCOMPARE(kinds[0]["episodeCount"].toInt(), 1);
    QCOMPARE(kinds[3]["kind"].toString(), "overload");
    QCOMPARE(kinds[3]["episodeCount"].toInt(), 3);
    QCOMPARE(kinds[3]["worst"].toString(), "120%");
    QCOMPARE(kinds[3]["firstDate"].toString(), "2017-03-05");
    QVERIFY(kinds[1]["worst"].isNull());
    const QJsonArray episodes = listing["episodes"].toArray();
    QCOMPARE(episodes.size(), 4);
    QList<int> peaks;
    for (const QJsonValue& episode : episodes) peaks << episode["peakFrame"].toInt();
    // Frame 105 is listed first as the severe episode and again as the 120 % overload. Then come
    // the 111 % overloads, with the earlier frame 100 before 103.
    QCOMPARE(peaks, (QList<int>{105, 105, 100, 103}));
    const QJsonObject worst = episodes[0].toObject();
    QCOMPARE(worst["rank"].toInt(), 1);
    QCOMPARE(worst["start"].toString(), "2017-03-05T07:05:14");
    QCOMPARE(worst["loadPercent"].toInt(), 120);
    // Frame() sets no mode table, so the worst episode reports 0.
    QCOMPARE(worst["modeTable"].toInt(), 0);
    QVERIFY(worst["voltageClass"].isNull());
    QCOMPARE(worst["inCycle"].toBool(), true);

    // summary --json counts the same episodes by the same keys.
    const QJsonObject counts = Json(RunCli({"summary", "--json", archive_})).object()["remarks"].toObject();
    QCOMPARE(counts.size(), kinds.size());
    for (const QJsonValue& kind : kinds) {
      QCOMPARE(counts[kind["kind"].toString() + "Episodes"].toInt(), kind["episodeCount"].toInt());
    }

    const Run lines = RunCli({"remarks", "--jsonl", archive_});
    QCOMPARE(lines.exitCode, 0);
    const QList<QByteArray> objects = lines.out.trimmed().split('\n');
    QCOMPARE(objects.size(), episodes.size());
    for (qsizetype i = 0; i < objects.size(); ++i) {
      // Each JSON Lines object equals the episode at the same index in the --json listing, so both
      // forms share order and fields.
      QCOMPARE(QJsonDocument::fromJson(objects[i]).object(), episodes[i].toObject());
    }

    const Run csv = RunCli({"remarks", "--csv", "--locale", "ru_RU", archive_});
    QCOMPARE(csv.exitCode, 0);
    const QList<QByteArray> rows = csv.out.split('\n');
    QCOMPARE(rows.size(), 6);  // headings, four episodes, the empty end
    // The duration is 0:00:00 because the episode starts and ends on frame 105.
    QVERIFY2(rows[1].startsWith("1;severeOverload;M > 125%;105;105;2017-03-05 07:05:14;2017-03-05 07:05:14;0:00:00;105;120;"),
             rows[1].constData());
  }

  void summaryOfADamagedFileCountsNoRemarks() {
    const Run run = RunCli({"summary", "--json", damaged_});
    QCOMPARE(run.exitCode, 1);
    // Nothing is counted for an image rejected by its sum, so remarks is null.
    QVERIFY(Json(run).object()["remarks"].isNull());
  }

  void listingsOfADamagedFileWarnButList() {
    // Without --strict the damaged image is still listed, with exit 0, and stderr carries the
    // damage message.
    const Run run = RunCli({"overloads", "--json", "--to", "0", damaged_});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(Json(run).array().size(), 1);
    QVERIFY2(run.err.contains("Файл поврежден или изменен"), qPrintable(run.err));
  }

  // With --strict a pipeline tells a damaged image by the exit code: the
  // listing is written all the same.
  void strictListingsOfADamagedFileEndWithOne_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("frames") << QStringList{"frames", "--jsonl", "--to", "9"};
    QTest::newRow("overloads") << QStringList{"overloads", "--csv", "--to", "9"};
    QTest::newRow("cycles") << QStringList{"cycles", "--jsonl"};
    QTest::newRow("remarks") << QStringList{"remarks", "--json"};
    QTest::newRow("search") << QStringList{"search", "--kind", "0", "--jsonl"};
  }
  void strictListingsOfADamagedFileEndWithOne() {
    QFETCH(QStringList, arguments);
    // The stdout with and without --strict must be byte for byte the same; only the exit code
    // changes.
    const Run damaged = RunCli(arguments + QStringList{"--strict", damaged_});
    QCOMPARE(damaged.exitCode, 1);
    QCOMPARE(damaged.out, RunCli(arguments + QStringList{damaged_}).out);
    // On the intact archive --strict changes nothing, and the exit code stays 0.
    QCOMPARE(RunCli(arguments + QStringList{"--strict", archive_}).exitCode, 0);
  }

  // Options every command shares may stand before it; an unknown option is
  // named as it was typed.
  void commonOptionsStandOnEitherSideAndUnknownOnesAsTyped() {
    // --locale before the command must give the same bytes as --locale after it, and ru_RU makes
    // the CSV use ";".
    const Run before = RunCli({"--locale", "ru_RU", "frames", "--csv", "--to", "3", archive_});
    QCOMPARE(before.exitCode, 0);
    QCOMPARE(before.out, RunCli({"frames", "--csv", "--to", "3", "--locale", "ru_RU", archive_}).out);
    QVERIFY(before.out.contains(";"));
    for (const QString& option : {QString("--bogus"), QString("-q")}) {
      const Run unknown = RunCli({"summary", option, archive_});
      QCOMPARE(unknown.exitCode, 2);
      // The unknown option is quoted in «» exactly as it was typed, for a long and a short form
      // alike.
      QVERIFY2(unknown.err.contains("«" + option + "»"), qPrintable(unknown.err));
    }
    QVERIFY(RunCli({"--bogus", "summary", archive_}).err.contains("«--bogus»"));
  }

  void usageErrorsEndWithCodeTwoAndOneLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no command") << QStringList{};
    QTest::newRow("unknown command") << QStringList{"check"};
    QTest::newRow("unknown option") << QStringList{"summary", "--verbose", "x.bin"};
    QTest::newRow("no file") << QStringList{"summary"};
    // The frame number 262144 is expected to be rejected as lying beyond the ring.
    QTest::newRow("frame beyond the ring") << QStringList{"frames", "--to", "262144", "x.bin"};
    QTest::newRow("range backwards") << QStringList{"overloads", "--from", "9", "--to", "8", "x.bin"};
    QTest::newRow("json and csv") << QStringList{"frames", "--json", "--csv", "x.bin"};
    QTest::newRow("no kind") << QStringList{"search", "x.bin"};
    QTest::newRow("unknown locale") << QStringList{"summary", "--locale", "xx_nowhere", "x.bin"};
    QTest::newRow("unknown damage") << QStringList{"sample", "-o", "x.bin", "--damage", "wheels"};
    QTest::newRow("archive without output") << QStringList{"archive", "x.bin"};
    QTest::newRow("empty output name") << QStringList{"archive", "x.bin", "-o", ""};
    QTest::newRow("output given twice") << QStringList{"sample", "-o", "x.bin", "--output", "y.bin"};
    QTest::newRow("range given twice") << QStringList{"frames", "--from", "1", "--from", "2", "x.bin"};
    QTest::newRow("remarks in two forms") << QStringList{"remarks", "--jsonl", "--csv", "x.bin"};
    QTest::newRow("remarks listed and printed") << QStringList{"remarks", "--json", "-o", "x.pdf", "x.bin"};
    QTest::newRow("a workbook and another form") << QStringList{"frames", "--csv", "-o", "x.xlsx", "x.bin"};
    QTest::newRow("a fleet of samples to standard output") << QStringList{"sample", "--fleet", "2", "-o", "-"};
  }
  // Each row must end with exit 2, nothing on stdout, and exactly one stderr line starting with
  // "em5-cli".
  void usageErrorsEndWithCodeTwoAndOneLine() {
    QFETCH(QStringList, arguments);
    const Run run = RunCli(arguments);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY2(run.err.startsWith("em5-cli"), qPrintable(run.err));
  }

  // "-" reads the dump from a pipe, as the same file by name reads: a raw
  // dump by its length alone, an archive with its image sum.
  void dashReadsTheDumpFromStandardInput() {
    // Each form is piped to stdin with "-" as the name, and the result must match the same file
    // given by name.
    for (const QString& file : {raw_, archive_, damaged_}) {
      QFile given(file);
      QVERIFY(given.open(QIODevice::ReadOnly));
      QProcess process;
      process.start(EM5_CLI_PATH, {"summary", "--json", "-"});
      QVERIFY(process.waitForStarted());
      // The whole file is written, and then the write channel is closed, so the program sees end
      // of input and can finish.
      process.write(given.readAll());
      process.closeWriteChannel();
      QVERIFY(process.waitForFinished());
      QJsonObject piped = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
      QJsonObject named = Json(RunCli({"summary", "--json", file})).object();
      // take() removes the file key while checking it, so after the other copy drops its own key,
      // the two objects can be compared whole.
      QCOMPARE(piped.take("file").toString(), "-");
      named.remove("file");
      QCOMPARE(piped, named);
      // Only the damaged archive ends with 1, whether it is read from a pipe or by name.
      QCOMPARE(process.exitCode(), file == damaged_ ? 1 : 0);
    }
  }

  // A file named like an option: the error says how to name it.
  void nameBeginningWithADashIsTakenAfterTwoDashes() {
    // A name starting with "-" is read as an option unless it comes after "--".
    const QString name = "-x.bin";
    QVERIFY(QFile::copy(raw_, folder_.filePath(name)));
    QProcess process;
    // The working directory is the folder, so the bare relative name finds the copied file.
    process.setWorkingDirectory(folder_.path());
    process.start(EM5_CLI_PATH, {"verify", name});
    QVERIFY(process.waitForFinished());
    QCOMPARE(process.exitCode(), 2);
    // Exit 2 and a hint in «» that shows how to pass the name.
    QVERIFY2(QString::fromUtf8(process.readAllStandardError()).contains("«-x.bin» — это файл? Имена, начинающиеся с «-», пишите после «--»."),
             "no hint");
    // The same QProcess is started again. The first run has finished, so this is allowed.
    process.start(EM5_CLI_PATH, {"verify", "--", name});
    QVERIFY(process.waitForFinished());
    QCOMPARE(process.exitCode(), 0);
  }

  void helpAndVersionSucceed() {
    // Each of these must exit with 0 and print something on stdout.
    for (const QStringList& arguments : {QStringList{"--help"}, QStringList{"--version"},
                                         QStringList{"frames", "--help"}}) {
      const Run run = RunCli(arguments);
      QCOMPARE(run.exitCode, 0);
      QVERIFY(!run.out.isEmpty());
    }
  }

  // A command's --version is the program's, in em5-cli and in
  // em5-cli-documents alike, whatever else is missing.
  void everyCommandGivesTheProgramsVersion() {
    const Run program = RunCli({"--version"});
    QVERIFY(program.out.startsWith("em5-cli "));
    // Each command's --version output must be byte for byte the same as the program's own, with
    // nothing on stderr.
    for (const QStringList& arguments : {QStringList{"verify", "--version"}, QStringList{"sample", "--version"},
                                         QStringList{"plot", "--version"}}) {
      const Run run = RunCli(arguments);
      QCOMPARE(run.exitCode, 0);
      QCOMPARE(run.out, program.out);
      QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    }
  }
};

}  // namespace em5

// Runs the test without a GUI application object. The moc include provides the Q_OBJECT code for a
// class declared in a .cpp file.
QTEST_GUILESS_MAIN(em5::EndToEndTest)
#include "end_to_end_test.moc"
