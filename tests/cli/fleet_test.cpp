// em5-cli fleet run as a user runs it on a folder written by em5-cli sample:
// JSON Lines parsed back, CSV, exit codes, and what it does when a folder or
// the index cannot be used. Its index lies in the test's own folder, and the
// cache folder points there too, so that no run touches the user's.
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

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
    const Run run = Fleet({"--json", "--jobs", "2", fleet_});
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
  }

  void damagedFileGivesExitOneAndItsReasonInCsvAndText() {
    const QString folder = dir_.filePath("mixed");
    QVERIFY(QDir().mkpath(folder));
    QCOMPARE(Cli({"sample", "--archive", "--seed", "3", "-o", folder + "/good.bin"}).exitCode, 0);
    QCOMPARE(Cli({"sample", "--archive", "--seed", "4", "--damage", "sum", "-o", folder + "/bad.bin"}).exitCode, 0);

    const QList<QJsonObject> lines = Lines(Fleet({"--json", folder}).out);
    QCOMPARE(lines.size(), 2);
    QVERIFY(!lines[0]["accepted"].toBool());
    QCOMPARE(lines[0]["reason"].toString(), QString::fromUtf8("Файл поврежден или изменен"));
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
    const Run run = Fleet({"--recursive", "--json", folder});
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
    const Run run = foreign ? Cli({"fleet", "--json", "--index", blocker.fileName(), fleet_})
                            : Cli({"fleet", "--json", fleet_}, blocker.fileName());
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
