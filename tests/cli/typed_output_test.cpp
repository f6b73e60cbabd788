// em5-cli's data for programs: every --jsonl record and summary's typed
// values read back as JSON, the same under Russian and English settings,
// agreeing with the texts the window shows for the same file.
#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include "samples/sample_image.h"
#include "support/process_run.h"

namespace em5 {

namespace {

// Runs the built em5-cli at EM5_CLI_PATH and returns its exit code and output.
test::ProcessRun RunCli(const QStringList& arguments) { return test::RunProcess(EM5_CLI_PATH, arguments); }

// Reads JSON Lines output into objects. The empty piece after the last newline is skipped. Any
// line that is not a JSON object gives an empty list, so size checks fail instead of comparing a
// partial list.
QList<QJsonObject> Records(const QByteArray& lines) {
  QList<QJsonObject> records;
  for (const QByteArray& line : lines.split('\n')) {
    if (line.isEmpty()) continue;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
      qWarning() << "not a JSON object:" << line.left(200);
      return {};
    }
    records << document.object();
  }
  return records;
}

// A screen text in the form a JSON number takes: the decimal comma a point.
double ScreenNumber(const QJsonValue& text) { return text.toString().replace(',', '.').toDouble(); }

}  // namespace

// initTestCase makes the inputs once for every slot: a sample archive, and a fleet folder of three
// samples written by em5-cli plus a crane-damaged archive beside them, four files in all. Each
// slot then runs em5-cli on these files and compares its JSON with itself under other settings or
// with the window's texts.
class TypedOutputTest : public QObject {
  Q_OBJECT

 private:
  // Holds every file the slots read, and is removed when the test object is destroyed.
  QTemporaryDir folder_;
  QString archive_;
  QString fleet_;

 private slots:
  void initTestCase() {
    QVERIFY(folder_.isValid());
    archive_ = folder_.filePath("archive.bin");
    samples::SampleOptions options;
    options.form = samples::SampleForm::Archive;
    QVERIFY(samples::WriteSampleFile(samples::MakeSampleImage(options), options.form, archive_.toStdString())
                .written());
    fleet_ = folder_.filePath("fleet");
    // The fleet must be written before the damaged file is added to its folder.
    QCOMPARE(RunCli({"sample", "--fleet", "3", "--readings", "1", "-o", fleet_}).exitCode, 0);
    // The same archive options again, now with the crane damage, so the damaged file differs from
    // the first archive only by it.
    options.damage = *samples::ParseDamage("crane").damage;
    QVERIFY(samples::WriteSampleFile(samples::MakeSampleImage(options), options.form,
                                     (fleet_ + "/crane-damaged.bin").toStdString())
                .written());
  }

  // One row per listing command; the slot appends the locale and the archive to each.
  void recordsDoNotChangeWithTheLocale_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("frames") << QStringList{"frames", "--jsonl", "--from", "1000", "--to", "1100"};
    QTest::newRow("overloads") << QStringList{"overloads", "--jsonl", "--to", "50"};
    QTest::newRow("cycles") << QStringList{"cycles", "--jsonl"};
    QTest::newRow("remarks") << QStringList{"remarks", "--jsonl"};
    QTest::newRow("search") << QStringList{"search", "--kind", "loadAbove110", "--jsonl"};
  }

  // The same bytes under any regional settings; an invalid record its index
  // and "valid" alone. (Their types are the schemas', tests/cli/schema_test.)
  void recordsDoNotChangeWithTheLocale() {
    QFETCH(QStringList, arguments);
    const test::ProcessRun russian = RunCli(arguments + QStringList{"--locale", "ru_RU", archive_});
    const test::ProcessRun english = RunCli(arguments + QStringList{"--locale", "en_US", archive_});
    QCOMPARE(russian.exitCode, 0);
    // Whole standard outputs are compared, so any locale-dependent byte fails the row.
    QCOMPARE(russian.out, english.out);
    const QList<QJsonObject> records = Records(russian.out);
    // More than one record, so empty output or a lone line cannot pass.
    QVERIFY(records.size() > 1);
    for (const QJsonObject& record : records) {
      // QJsonObject::keys returns the keys sorted, so an invalid record must hold exactly "index"
      // and "valid", in that order.
      if (record.contains("valid") && !record["valid"].toBool()) QCOMPARE(record.keys(), (QStringList{"index", "valid"}));
    }
  }

  // The typed numbers are the screen's texts of the same frames and records.
  void recordsAgreeWithTheScreensTexts() {
    // Frames 1000 to 1019 in both outputs, typed without a locale and screen texts under Russian
    // settings. The two lists are matched by position, so their sizes must agree.
    const QList<QJsonObject> typed = Records(RunCli({"frames", "--jsonl", "--from", "1000", "--to", "1019", archive_}).out);
    const QJsonArray screen =
        QJsonDocument::fromJson(RunCli({"frames", "--json", "--locale", "ru_RU", "--from", "1000", "--to", "1019", archive_}).out)
            .array();
    QCOMPARE(typed.size(), screen.size());
    for (qsizetype i = 0; i < typed.size(); ++i) {
      const QJsonObject& record = typed[i];
      const QJsonArray rows = screen[i].toObject()["screen"].toArray();
      // An invalid frame has no typed values to compare.
      if (!record["valid"].toBool()) continue;
      // The screen rows: 1 date, 2 time, 3 boom angle, 7 load mass, 9 wind, 16 load.
      QCOMPARE(record["time"].toString(), QDate::fromString(rows[1].toString(), "dd.MM.yyyy").toString(Qt::ISODate) +
                                              "T" + rows[2].toString());
      QCOMPARE(record["boomAngleDeg"].toDouble(), ScreenNumber(rows[3]));
      QCOMPARE(record["massT"].toDouble(), ScreenNumber(rows[7]));
      QCOMPARE(record["windMps"].toDouble(), ScreenNumber(rows[9]));
      QCOMPARE(record["loadPercent"].toDouble(), rows[16].toString().toDouble());
      // setupMode is true exactly when screen row 11 reads "НАСТРОЙКА".
      QCOMPARE(record["setupMode"].toBool(), rows[11].toString() == QString::fromUtf8("НАСТРОЙКА"));
    }
  }

  void summaryValuesAreTheLabelsTyped() {
    // The typed values must not depend on the locale, while the labels are the window's texts
    // under Russian settings.
    const QJsonObject summary = QJsonDocument::fromJson(RunCli({"summary", "--json", "--locale", "ru_RU", archive_}).out).object();
    const QJsonObject english = QJsonDocument::fromJson(RunCli({"summary", "--json", "--locale", "en_US", archive_}).out).object();
    QCOMPARE(summary["values"], english["values"]);
    const QJsonObject labels = summary["labels"].toObject();
    const QJsonObject values = summary["values"].toObject();
    QCOMPARE(values["crane"]["craneModel"].toString(), labels["Label_MKran"].toString());
    // Counts and serials are compared as numbers read from the label text; the total mass text
    // needs its decimal comma turned into a point first.
    QCOMPARE(values["crane"]["craneSerial"].toDouble(), labels["Label_NKran"].toString().toDouble());
    QCOMPARE(values["limiter"]["limiterSerial"].toString(), labels["Label_NLMR"].toString());
    QCOMPARE(values["counters"]["cycles"].toDouble(), labels["Label31"].toString().toDouble());
    QCOMPARE(values["counters"]["totalMassT"].toDouble(), ScreenNumber(labels["Label_Sum_Q"]));
    QCOMPARE(values["counters"]["overloadsOver125"].toDouble(), labels["Label_K_P_125"].toString().toDouble());
    QCOMPARE(values["classification"]["currentGroup"].toString(), labels["Label_GroupA"].toString());
    QCOMPARE(values["operator"]["readingDate"].toString(),
             QDate::fromString(labels["Label_DataSch"].toString(), "dd.MM.yyyy").toString(Qt::ISODate));
    // The intact archive reads without any failure.
    QCOMPARE(summary["failures"].toArray().size(), 0);
  }

  // A record failing in both copies: a typed failure with its code, and
  // null where the record's values would be.
  void failuresCarryStableCodes() {
    const QString damaged = fleet_ + "/crane-damaged.bin";
    // The damaged file is summarised with no locale given.
    const QJsonObject summary = QJsonDocument::fromJson(RunCli({"summary", "--json", damaged}).out).object();
    const QJsonArray failures = summary["failures"].toArray();
    QCOMPARE(failures.size(), 1);
    QCOMPARE(failures[0].toObject()["code"].toString(), "crane-identification");
    // The crane block lies at 0x801022 in the primary copy.
    QCOMPARE(failures[0].toObject()["where"].toObject(),
             (QJsonObject{{"place", "both-copies"}, {"offset", 0x801022}, {"file", QJsonValue::Null}}));
    QCOMPARE(failures[0].toObject()["text"].toString(), QString::fromUtf8("Сбой данных идентификации крана"));
    // Only the crane block is null; the limiter values still come through.
    QVERIFY(summary["values"]["crane"].isNull());
    QVERIFY(summary["values"]["limiter"].isObject());

    QTemporaryDir cache;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A fresh, empty cache folder for this run alone, so em5-cli uses no cache from an earlier
    // run; it is removed when the slot ends.
    environment.insert("XDG_CACHE_HOME", cache.path());
    const test::ProcessRun fleet = test::RunProcess(EM5_CLI_PATH, {"fleet", "--jsonl", fleet_}, environment);
    QCOMPARE(fleet.exitCode, 0);
    const QList<QJsonObject> rows = Records(fleet.out);
    // Three generated samples plus the crane-damaged file.
    QCOMPARE(rows.size(), 4);
    for (const QJsonObject& row : rows) {
      QVERIFY(QDateTime::fromString(row["modified"].toString(), Qt::ISODateWithMs).isValid());
      QVERIFY(!row.contains("modifiedNs") && !row.contains("reason") && !row.contains("powerOnTime"));
      // A SHA-256 sum in hexadecimal is 64 characters.
      QCOMPARE(row["contentSha256"].toString().size(), 64);
      QVERIFY(row["powerOnSeconds"].isDouble());
      // Only the damaged file carries a failure; every other row has none and real dates.
      if (row["path"].toString().endsWith("crane-damaged.bin")) {
        QCOMPARE(row["failures"].toArray()[0].toObject()["code"].toString(), "crane-identification");
      } else {
        QCOMPARE(row["failures"].toArray().size(), 0);
        QVERIFY(QDate::fromString(row["readingDate"].toString(), Qt::ISODate).isValid());
        QVERIFY(QDateTime::fromString(row["newestFrameTime"].toString(), Qt::ISODate).isValid());
      }
    }
  }
};

}  // namespace em5

// Builds a main without a GUI application. The moc include that follows is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(em5::TypedOutputTest)
#include "typed_output_test.moc"
