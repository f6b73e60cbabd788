// em5-cli fleet with its index on a PostgreSQL server of the test's own:
// the same rows as the local index, one reading however many files and
// scanners hold it, scanners killed or cut off by the server keeping what
// they committed, and another program's schema and the password left alone.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <array>
#include <csignal>
#include <memory>

#include "support/private_postgres.h"
#include "support/process_run.h"

namespace em5 {

namespace {

// Files of the big folder that are not dumps: each of its own bytes, each
// a reading with the verdict of its size. Named to be read before the
// sample archives, so that the scan commits them early and reads the
// archives after.
constexpr int kSmallFiles = 900;
constexpr int kArchives = 100;
constexpr int kReadings = kSmallFiles + kArchives;

}  // namespace

class FleetServerTest : public QObject {
  Q_OBJECT

  using Run = test::ProcessRun;

  QProcessEnvironment Environment(const QString& password) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CACHE_HOME", dir_.filePath("cache"));
    environment.insert("PGPASSWORD", password);
    environment.insert("PGCONNECT_TIMEOUT", "10");
    return environment;
  }

  Run Cli(const QStringList& arguments, const QString& password = {}) const {
    return test::RunProcess(EM5_CLI_PATH, arguments, Environment(password.isNull() ? server_->password() : password));
  }

  // em5-cli fleet --json of the folder through the index.
  Run Fleet(const QString& index, const QString& folder, const QStringList& more = {}) const {
    return Cli(QStringList{"fleet", "--json", "--jobs", "2", "--index", index} + more + QStringList{folder});
  }

  void Start(QProcess& process, const QString& index, const QString& folder, const QStringList& more = {}) const {
    process.setProcessEnvironment(Environment(server_->password()));
    process.start(EM5_CLI_PATH, QStringList{"fleet", "--json", "--index", index} + more + QStringList{folder});
    QVERIFY(process.waitForStarted());
  }

  // A database of the role em5, new for the test.
  QString NewDatabase(const QString& name) const {
    if (!server_->sql("postgres", {QString("CREATE DATABASE %1 OWNER em5").arg(name)})) return {};
    return server_->address(name);
  }

  // A number the statement gives in the database; -1 when it fails (no
  // schema em5 yet).
  qlonglong Number(const QString& database, const QString& statement) const {
    bool number = false;
    const qlonglong value = server_->query(database, {statement}).toLongLong(&number);
    return number ? value : -1;
  }

  qlonglong Readings(const QString& database) const {
    return Number(database, "SELECT count(*) FROM em5.contents");
  }

  // Waits until the scanner has committed at least `rows` readings; what was
  // committed then, or -1 when the scanner ended before.
  qlonglong WaitForCommitted(const QString& database, QProcess& scanner, qlonglong rows) const {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60'000 && scanner.state() == QProcess::Running) {
      const qlonglong committed = Readings(database);
      if (committed >= rows) return committed;
      QThread::msleep(10);
    }
    return -1;
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    server_ = std::make_unique<test::PrivatePostgres>();
    QVERIFY2(server_->started(), qPrintable(server_->failure()));
    // Four readings of two cranes, a copy of one under another name, a file
    // of neither size and a link to itself, which cannot be read.
    fleet_ = dir_.filePath("fleet");
    QCOMPARE(Cli({"sample", "--fleet", "2", "--readings", "2", "-o", fleet_}).exitCode, 0);
    QVERIFY(QFile::copy(fleet_ + "/РПК_1001_1.bin", fleet_ + "/copy.bin"));
    QFile small(fleet_ + "/small.bin");
    QVERIFY(small.open(QIODevice::WriteOnly) && small.write("not a dump") > 0);
    small.close();
    QVERIFY(QFile::link("loop.bin", fleet_ + "/loop.bin"));

    big_ = dir_.filePath("big");
    QCOMPARE(Cli({"sample", "--fleet", QString::number(kArchives), "--readings", "1", "-o", big_}).exitCode, 0);
    for (int i = 0; i < kSmallFiles; ++i) {
      QFile file(big_ + QString("/%1.bin").arg(i, 4, 10, QChar('0')));
      QVERIFY(file.open(QIODevice::WriteOnly) && file.write(QByteArray::number(i)) > 0);
    }
  }

  // Every member of every row, a first scan and a scan again, as the local
  // index gives them; the view has one row per reading, however many files
  // hold it, and a file that could not be read is none.
  void rowsAreTheLocalIndexsRows() {
    const QString database = NewDatabase("same");
    QVERIFY(!database.isEmpty());
    const QString local = dir_.filePath("same.sqlite");
    for (const char* scan : {"first", "again"}) {
      const Run server = Fleet(database, fleet_);
      QCOMPARE(server.err, QString());
      QCOMPARE(server.exitCode, 1);  // the file of neither size and the link are not accepted
      QCOMPARE(server.out, Fleet(local, fleet_).out);
      QVERIFY2(server.out.count("\"path\"") == 7, scan);
    }
    QCOMPARE(Fleet(database, fleet_, {"--by-crane"}).out, Fleet(local, fleet_, {"--by-crane"}).out);
    // Four dumps (one of them in two files) and the file of neither size.
    QCOMPARE(server_->query("same", {"SELECT count(*), sum(files), max(files) FROM em5.readings"}),
             QString("5|6|2"));
  }

  // The office's table by crane shows the readings others scanned, though
  // none of their files is in the folder it names.
  void byCraneShowsEveryReadingInTheDatabase() {
    const QString database = NewDatabase("office");
    QVERIFY(!database.isEmpty());
    QCOMPARE(Fleet(database, fleet_).exitCode, 1);
    const QString empty = dir_.filePath("office");
    QVERIFY(QDir().mkpath(empty));
    const Run office = Cli({"fleet", "--by-crane", "--jsonl", "--index", database, empty});
    QCOMPARE(office.err, QString());
    QCOMPARE(office.exitCode, 0);
    QCOMPARE(office.out.count("\"craneSerial\":1001"), 1);
    QCOMPARE(office.out.count("\"craneSerial\":1002"), 1);
    QCOMPARE(office.out.count("\"readings\":2"), 2);
  }

  // The same dumps under other names in another folder, scanned at once by
  // two processes: one reading each, seen twice.
  void twoScannersOfTheSameDumpsMakeOneReadingEach() {
    const QString database = NewDatabase("renamed");
    QVERIFY(!database.isEmpty());
    const QString renamed = dir_.filePath("renamed");
    QVERIFY(QDir().mkpath(renamed));
    for (const QString& name : QDir(fleet_).entryList({"РПК_*.bin"})) {
      QVERIFY(QFile::copy(fleet_ + "/" + name, renamed + "/copy of " + name));
    }
    QProcess first;
    QProcess second;
    Start(first, database, fleet_);
    Start(second, database, renamed);
    for (QProcess* scanner : {&first, &second}) {
      QVERIFY(scanner->waitForFinished(120'000));
      QCOMPARE(scanner->readAllStandardError(), QByteArray());
    }
    QCOMPARE(server_->query("renamed", {"SELECT count(*) FROM em5.readings WHERE craneModel <> ''"}), QString("4"));
    QCOMPARE(server_->query("renamed", {"SELECT min(files), max(files) FROM em5.readings WHERE craneModel <> ''"}),
             QString("2|3"));  // one dump is in the first folder twice
    QCOMPARE(Number("renamed", "SELECT count(*) FROM em5.sightings"), 7 + 4);
  }

  void fourScannersAtOnceKeepEveryReadingOnce() {
    const QString database = NewDatabase("four");
    QVERIFY(!database.isEmpty());
    std::array<QProcess, 4> scanners;
    for (QProcess& scanner : scanners) Start(scanner, database, big_);
    for (QProcess& scanner : scanners) {
      QVERIFY(scanner.waitForFinished(300'000));
      QCOMPARE(scanner.readAllStandardError(), QByteArray());
      QCOMPARE(scanner.exitCode(), 1);  // the small files are not accepted
    }
    QCOMPARE(Readings("four"), kReadings);
    QCOMPARE(Number("four", "SELECT count(*) FROM em5.sightings"), kReadings);
  }

  // A scanner killed while it writes leaves what it committed; scanning
  // again completes the rest, row for row as a scan that was never cut.
  void killedScannerThenScanAgainEqualsAnUncutScan() {
    const QString database = NewDatabase("killed");
    const QString uncut = NewDatabase("uncut");
    QVERIFY(!database.isEmpty() && !uncut.isEmpty());
    QProcess scanner;
    Start(scanner, database, big_, {"--jobs", "1"});
    const qlonglong committed = WaitForCommitted("killed", scanner, 1);
    QVERIFY2(committed > 0 && committed < kReadings, qPrintable(QString::number(committed)));
    ::kill(static_cast<pid_t>(scanner.processId()), SIGKILL);
    QVERIFY(scanner.waitForFinished());
    QVERIFY(Readings("killed") < kReadings);

    const Run again = Fleet(database, big_);
    QCOMPARE(again.err, QString());
    QCOMPARE(again.out, Fleet(uncut, big_).out);
    QCOMPARE(Readings("killed"), kReadings);
  }

  // The server going away mid-scan ends the scan with its reason; what was
  // committed stays, and the next scan completes the rest.
  void serverGoneMidScanIsAnErrorKeepingWhatWasCommitted() {
    const QString database = NewDatabase("stopped");
    QVERIFY(!database.isEmpty());
    QProcess scanner;
    Start(scanner, database, big_, {"--jobs", "1"});
    const qlonglong committed = WaitForCommitted("stopped", scanner, 1);
    QVERIFY(committed > 0);
    QVERIFY(server_->stop());
    QVERIFY(scanner.waitForFinished(120'000));
    const QString error = QString::fromUtf8(scanner.readAllStandardError());
    QCOMPARE(scanner.exitCode(), 2);
    QVERIFY2(error.contains("Общий указатель " + database + " не удалось") &&
                 error.contains("Записанное до сбоя сохранено"),
             qPrintable(error));
    QVERIFY(server_->start());
    const qlonglong kept = Readings("stopped");
    QVERIFY2(kept >= committed && kept < kReadings, qPrintable(QString::number(kept)));
    QCOMPARE(Fleet(database, big_).err, QString());
    QCOMPARE(Readings("stopped"), kReadings);
  }

  // A schema em5 with another program's tables is refused and left as it
  // was; an empty one made for em5 by the database's owner, or em5's own
  // of an earlier identity, becomes the index.
  void schemaOfAnotherProgramIsRefusedUntouched_data() {
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<bool>("refused");
    QTest::newRow("another program's tables")
        << QStringList{"CREATE SCHEMA em5 AUTHORIZATION em5", "CREATE TABLE em5.parts (id int)",
                       "INSERT INTO em5.parts VALUES (7)"}
        << true;
    QTest::newRow("empty, made for em5") << QStringList{"CREATE SCHEMA em5 AUTHORIZATION em5"} << false;
    QTest::newRow("em5's, of another identity")
        << QStringList{"CREATE SCHEMA em5 AUTHORIZATION em5", "CREATE TABLE em5.contents (contentSha256 text)",
                       "ALTER TABLE em5.contents OWNER TO em5", "COMMENT ON SCHEMA em5 IS 'em5 fleet index 1'"}
        << false;
  }

  void schemaOfAnotherProgramIsRefusedUntouched() {
    QFETCH(QStringList, statements);
    QFETCH(bool, refused);
    static int made = 0;
    const QString name = QString("schema%1").arg(++made);
    const QString database = NewDatabase(name);
    QVERIFY(!database.isEmpty());
    QVERIFY(server_->sql(name, statements));
    const Run run = Fleet(database, fleet_);
    if (refused) {
      QCOMPARE(run.exitCode, 2);
      QVERIFY2(run.err.contains("схема em5 этой базы данных принадлежит другой программе"), qPrintable(run.err));
      QCOMPARE(server_->query(name, {"SELECT string_agg(relname, ',') FROM pg_class "
                                     "WHERE relnamespace = 'em5'::regnamespace",
                                     "SELECT id FROM em5.parts", "SELECT obj_description('em5'::regnamespace)"}),
               QString("parts\n7"));
    } else {
      QCOMPARE(run.err, QString());
      QCOMPARE(Number(name, "SELECT count(*) FROM em5.readings"), 5);
    }
  }

  // Neither a wrong password nor one written into the address shows in what
  // em5 says.
  void passwordIsNeverShown_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("reason");
    QTest::newRow("wrong password") << QString() << QString("wrong-s3cret")
                                    << QString("сервер недоступен или не принял вход");
    QTest::newRow("password in the address") << QString("postgresql://em5:s3cret-in-url@127.0.0.1:1/em5")
                                             << QString() << QString("пароль в адресе указателя не принимается");
  }

  void passwordIsNeverShown() {
    QFETCH(QString, address);
    QFETCH(QString, password);
    QFETCH(QString, reason);
    const Run run = Cli({"fleet", "--index", address.isEmpty() ? server_->address() : address, fleet_},
                        password.isEmpty() ? server_->password() : password);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(reason), qPrintable(run.err));
    for (const QString& secret : {password, QString("s3cret-in-url"), server_->password()}) {
      if (!secret.isEmpty()) QVERIFY2(!run.err.contains(secret), qPrintable(run.err));
    }
    QVERIFY(run.out.isEmpty());
  }

  void cleanupTestCase() { server_.reset(); }

 private:
  QTemporaryDir dir_;
  std::unique_ptr<test::PrivatePostgres> server_;
  QString fleet_;
  QString big_;
};

}  // namespace em5

QTEST_GUILESS_MAIN(em5::FleetServerTest)
#include "fleet_server_test.moc"
