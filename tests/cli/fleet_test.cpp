// em5-cli fleet run as a user runs it on a folder written by em5-cli sample:
// JSON Lines parsed back, CSV, exit codes, the fleet by crane, and what it
// does when a folder or the index cannot be used. Its index lies in the
// test's own folder, and the cache folder points there too, so that no run
// touches the user's.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <filesystem>

#include "samples/sample_fleet.h"
#include "support/deep_folder.h"
#include "support/process_run.h"

namespace em5 {

class FleetCommandTest : public QObject {
  Q_OBJECT

  using Run = test::ProcessRun;

  // em5-cli with its cache folder in the test's own, or where it is told.
  Run Cli(const QStringList& arguments, const QString& caches = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CACHE_HOME", caches.isEmpty() ? dir_.filePath("cache") : caches);
    return test::RunProcess(EM5_CLI_PATH, arguments, environment);
  }

  Run Fleet(const QStringList& arguments) {
    return Cli(QStringList{"fleet", "--index", dir_.filePath("index.sqlite")} + arguments);
  }

  // Each line of the output as a JSON object.
  static QList<QJsonObject> Lines(const QByteArray& out) {
    QList<QJsonObject> objects;
    for (const QByteArray& line : out.split('\n')) {
      if (line.isEmpty()) continue;
      QJsonParseError error;
      const QJsonDocument document = QJsonDocument::fromJson(line, &error);
      if (error.error != QJsonParseError::NoError || !document.isObject()) return {};
      objects << document.object();
    }
    return objects;
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    fleet_ = dir_.filePath("fleet");
    QCOMPARE(Cli({"sample", "--fleet", "2", "--readings", "2", "-o", fleet_}).exitCode, 0);
  }

  void jsonLinesHoldOneObjectPerFileWithTheRowsMembers() {
    const Run run = Fleet({"--jsonl", "--jobs", "2", fleet_});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    const QList<QJsonObject> lines = Lines(run.out);
    QCOMPARE(lines.size(), 4);
    QStringList names;
    for (const QJsonObject& line : lines) {
      names << QFileInfo(line["path"].toString()).fileName();
      QVERIFY(line["accepted"].toBool());
      QCOMPARE(line["form"].toString(), QString("archive"));
      QCOMPARE(line["size"].toInteger(), 8'421'596);
      QVERIFY(line["resourcePercent"].toDouble() > 0);
      QVERIFY(line["imageSum"].isDouble());
    }
    QCOMPARE(names, (QStringList{"РПК_1001_1.bin", "РПК_1001_2.bin", "РПК_1002_1.bin", "РПК_1002_2.bin"}));
    QCOMPARE(lines[0]["craneSerial"].toInt(), 1001);
    QCOMPARE(lines[1]["craneSerial"].toInt(), 1001);
    // The second reading, a quarter later, has counted more.
    QVERIFY(lines[1]["cycles"].toInteger() > lines[0]["cycles"].toInteger());
    QVERIFY(lines[1]["readingSeconds"].toInteger() > lines[0]["readingSeconds"].toInteger());

    // --json is one document: the same records as an array.
    const Run document = Fleet({"--json", fleet_});
    QCOMPARE(document.exitCode, 0);
    const QJsonArray records = QJsonDocument::fromJson(document.out).array();
    QCOMPARE(records.size(), lines.size());
    for (qsizetype i = 0; i < records.size(); ++i) QCOMPARE(records[i].toObject(), lines[i]);
  }

  void damagedFileGivesExitOneAndItsReasonInCsvAndText() {
    const QString folder = dir_.filePath("mixed");
    QVERIFY(QDir().mkpath(folder));
    QCOMPARE(Cli({"sample", "--archive", "--seed", "3", "-o", folder + "/good.bin"}).exitCode, 0);
    QCOMPARE(Cli({"sample", "--archive", "--seed", "4", "--damage", "sum", "-o", folder + "/bad.bin"}).exitCode, 0);

    const QList<QJsonObject> lines = Lines(Fleet({"--jsonl", folder}).out);
    QCOMPARE(lines.size(), 2);
    QVERIFY(!lines[0]["accepted"].toBool());
    QCOMPARE(lines[0]["failures"][0]["code"].toString(), QString("image-sum"));
    QCOMPARE(lines[0]["failures"][0]["text"].toString(), QString::fromUtf8("Файл поврежден или изменен"));
    QVERIFY(lines[0]["craneModel"].toString().isEmpty());
    QVERIFY(lines[0]["cycles"].isNull());

    const Run csv = Fleet({"--csv", "--locale", "ru_RU", folder});
    QCOMPARE(csv.exitCode, 1);
    const QList<QByteArray> rows = csv.out.trimmed().split('\n');
    QCOMPARE(rows.size(), 3);
    QVERIFY(rows[0].startsWith("\xEF\xBB\xBF" "Файл;\"Размер, байт\";"));
    QVERIFY(rows[2].contains(";archive;1;;"));

    const Run table = Fleet({folder});
    QCOMPARE(table.exitCode, 1);
    QVERIFY(QString::fromUtf8(table.out).contains(QString::fromUtf8("Файл поврежден или изменен")));
  }

  // A stray file of another size (notes beside the dumps) has no form and
  // its own verdict, not that of a damaged archive.
  void aFileOfNoFormsSizeHasTheVerdictSize() {
    const QString folder = dir_.filePath("stray");
    QVERIFY(QDir().mkpath(folder));
    QCOMPARE(Cli({"sample", "--archive", "-o", folder + "/good.bin"}).exitCode, 0);
    QFile notes(folder + "/notes.txt");
    QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("notes\n") == 6);
    notes.close();
    const Run run = Fleet({"--jsonl", folder});
    QCOMPARE(run.exitCode, 1);
    const QList<QJsonObject> records = Lines(run.out);
    QCOMPARE(records.size(), 2);
    QCOMPARE(records[1]["form"].toString(), QString());
    QVERIFY(!records[1]["accepted"].toBool());
    const QJsonArray failures = records[1]["failures"].toArray();
    QCOMPARE(failures.size(), 1);
    QCOMPARE(failures[0]["code"].toString(), QString("size"));
    QCOMPARE(failures[0]["reason"].toString(), QString::fromUtf8("6 байт"));
    QCOMPARE(failures[0]["text"].toString(), QString::fromUtf8("размер не совпадает ни с дампом, ни с архивом (6 байт)"));
  }

  // The default index lies where the XDG rules put caches: a relative
  // XDG_CACHE_HOME is ignored (it put the index into the folder the command
  // ran in), and without a home there is no index, said on stderr, rather
  // than one under "//.cache". "--index -" names no file "-".
  void theIndexLiesWhereTheXdgRulesPutCaches_data() {
    QTest::addColumn<QString>("caches");      // XDG_CACHE_HOME; "-" unset
    QTest::addColumn<QString>("home");        // HOME; "-" unset
    QTest::addColumn<QStringList>("index");   // the option, if any
    QTest::addColumn<QString>("made");        // the index made, relative to the test's folder; empty: none
    QTest::addColumn<int>("exitCode");
    QTest::newRow("absolute caches") << dir_.filePath("xdg/caches") << "-" << QStringList{}
                                     << "xdg/caches/em5/fleet-index.sqlite" << 0;
    QTest::newRow("relative caches") << "caches" << dir_.filePath("xdg/home") << QStringList{}
                                     << "xdg/home/.cache/em5/fleet-index.sqlite" << 0;
    QTest::newRow("no home") << "-" << "-" << QStringList{} << "" << 0;
    QTest::newRow("relative home") << "-" << "home" << QStringList{} << "" << 0;
    QTest::newRow("index -") << "-" << dir_.filePath("xdg/home") << QStringList{"--index", "-"} << "" << 2;
  }
  void theIndexLiesWhereTheXdgRulesPutCaches() {
    QFETCH(QString, caches);
    QFETCH(QString, home);
    QFETCH(QStringList, index);
    QFETCH(QString, made);
    QVERIFY(QDir(dir_.filePath("xdg")).removeRecursively());
    QVERIFY(QDir().mkpath(dir_.filePath("xdg/home")) && QDir().mkpath(dir_.filePath("xdg/work")));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("XDG_CACHE_HOME");
    environment.remove("HOME");
    if (caches != "-") environment.insert("XDG_CACHE_HOME", caches);
    if (home != "-") environment.insert("HOME", home);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(dir_.filePath("xdg/work"));
    process.start(EM5_CLI_PATH, QStringList{"fleet", "--jsonl"} + index + QStringList{fleet_});
    QVERIFY(process.waitForFinished(120'000));
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QTEST(process.exitCode(), "exitCode");
    QCOMPARE(QDir(dir_.filePath("xdg/work")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
    if (!made.isEmpty()) {
      QVERIFY2(QFile::exists(dir_.filePath(made)), qPrintable(err));
    } else if (process.exitCode() == 0) {
      QVERIFY2(err.contains(QString::fromUtf8("Указателю нет места")) &&
                   err.contains(QString::fromUtf8("Файлы прочитаны без указателя.")),
               qPrintable(err));
      QCOMPARE(Lines(process.readAllStandardOutput()).size(), 4);
      QCOMPARE(QDir(dir_.filePath("xdg/home")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
               QStringList());
    }
  }

  void byCraneOneLinePerCraneAReplacedLimiterAsALowerBound() {
    // Crane 1012 of a generated fleet: its second reading comes from a new limiter.
    const QString folder = dir_.filePath("replaced");
    QVERIFY(QDir().mkpath(folder));
    for (const samples::FleetFile& file : samples::SampleFleetFiles({.cranes = 12, .readings = 2, .seed = 1})) {
      if (!file.name.starts_with("РПК_1012_")) continue;
      QVERIFY(samples::WriteSampleFile(samples::MakeSampleImage(file.options), file.options.form,
                                       std::filesystem::path(folder.toStdString()) / file.name)
                  .written());
    }
    const QList<QJsonObject> files = Lines(Fleet({"--jsonl", folder}).out);
    QCOMPARE(files.size(), 2);
    const Run run = Fleet({"--jsonl", "--by-crane", folder});
    QCOMPARE(run.exitCode, 0);
    const QList<QJsonObject> cranes = Lines(run.out);
    QCOMPARE(cranes.size(), 1);
    const QJsonObject& crane = cranes[0];
    QCOMPARE(crane["craneSerial"].toInt(), 1012);
    QCOMPARE(crane["readings"].toInt(), 2);
    QVERIFY(crane["resourceAtLeast"].toBool());
    const double whole = files[0]["resourcePercent"].toDouble() + files[1]["resourcePercent"].toDouble();
    QVERIFY(std::abs(crane["resourcePercent"].toDouble() - whole) < 1e-9);
    QCOMPARE(crane["earlierLimiterSerials"].toArray().size(), 1);
    QCOMPARE(crane["earlierLimiterSerials"].toArray()[0].toString(), files[0]["limiterSerial"].toString());
    QCOMPARE(crane["path"].toString(), files[1]["path"].toString());
    QCOMPARE(crane["stateCodes"].toArray(), (QJsonArray{"accepted", "counters-went-back"}));

    const QString table = QString::fromUtf8(Fleet({"--by-crane", "--locale", "ru_RU", folder}).out);
    QVERIFY(table.startsWith(QString::fromUtf8("Марка крана  Зав. №  Владелец")));
    QVERIFY(table.contains(QString::fromUtf8("не менее ")));
    const QList<QByteArray> csv = Fleet({"--by-crane", "--csv", "--locale", "ru_RU", folder}).out.trimmed().split('\n');
    QCOMPARE(csv.size(), 2);
    QVERIFY(csv[1].contains(";\"не менее "));  // quoted: it holds the decimal comma
    // For programs the newest reading's date in ISO 8601.
    const QList<QJsonObject> records = Lines(Fleet({"--jsonl", "--by-crane", folder}).out);
    QCOMPARE(records.size(), 1);
    QCOMPARE(records[0]["readingDate"].toString().size(), 10);
    QCOMPARE(records[0]["readingDate"].toString()[4], QChar('-'));
  }

  // Neither a usage error nor a folder that cannot be read prints a table's
  // heading; each says why on stderr.
  void usageErrorsAndUnreadableFoldersGiveExitTwoAndNoTable() {
    const QList<QStringList> cases = {
        {"--json", "--csv", fleet_},           {"--jobs", "0", fleet_}, {"--jobs", "257", fleet_}, {},
        {dir_.filePath("missing")},            {fleet_ + "/РПК_1001_1.bin"},
    };
    for (const QStringList& arguments : cases) {
      const Run run = Fleet(arguments);
      QCOMPARE(run.exitCode, 2);
      QVERIFY2(!run.err.isEmpty(), qPrintable(arguments.join(' ')));
      QCOMPARE(run.out, QByteArray());
    }
    const Run empty = Cli({"fleet", "--index", "", fleet_});
    QCOMPARE(empty.exitCode, 2);
    QVERIFY(empty.err.contains("--index"));
    QVERIFY(Fleet({dir_.filePath("missing")})
                .err.endsWith(QString::fromUtf8(": папку не удалось прочитать (такой папки нет)\n")));
    QVERIFY(Fleet({"--jobs", "0", fleet_}).err.contains(QString::fromUtf8("от 1 до 256")));
  }

  // A subfolder too deep to be listed (the superuser passes any mode, not a
  // path too long) is named on stderr and gives exit 1; the rest is listed.
  void aSubfolderThatCannotBeListedIsNamedWithExitOne() {
    const QString folder = dir_.filePath("deep");
    QVERIFY(QDir().mkpath(folder));
    QCOMPARE(Cli({"sample", "--archive", "-o", folder + "/good.bin"}).exitCode, 0);
    const test::DeepFolder deep(folder.toStdString());
    QVERIFY(deep.made());
    const Run run = Fleet({"--recursive", "--jsonl", folder});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QString::fromUtf8("папку не удалось прочитать (слишком длинное имя)")),
             qPrintable(run.err));
    QCOMPARE(Lines(run.out).size(), 1);
    QVERIFY(Lines(run.out)[0]["accepted"].toBool());
    QCOMPARE(Fleet({folder}).exitCode, 0);
  }

  // When the index cannot be opened (a cache folder that is a file) or is a
  // database of another program, the files are read without it: the table
  // is printed, stderr says so, the exit code is that of the files.
  void withoutTheIndexTheTableIsStillPrinted_data() {
    QTest::addColumn<bool>("foreign");
    QTest::newRow("cache folder unusable") << false;
    QTest::newRow("not an index") << true;
  }
  void withoutTheIndexTheTableIsStillPrinted() {
    QFETCH(bool, foreign);
    QFile blocker(dir_.filePath("blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly) && blocker.write("SQLite? no") > 0);
    blocker.close();
    const Run run = foreign ? Cli({"fleet", "--jsonl", "--index", blocker.fileName(), fleet_})
                            : Cli({"fleet", "--jsonl", fleet_}, blocker.fileName());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(Lines(run.out).size(), 4);
    QVERIFY2(run.err.contains(QString::fromUtf8("Файлы прочитаны без указателя.")), qPrintable(run.err));
    QCOMPARE(run.err.contains(QString::fromUtf8("его можно удалить")), !foreign);
    QFile kept(blocker.fileName());
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("SQLite? no"));
  }

 private:
  QTemporaryDir dir_;
  QString fleet_;
};

}  // namespace em5

QTEST_GUILESS_MAIN(em5::FleetCommandTest)
#include "fleet_test.moc"
