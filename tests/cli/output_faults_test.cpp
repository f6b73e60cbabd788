// Every kind of file em5-cli writes, under the faults a user meets: a full
// disk, a write-protected target, a FIFO in its place, a symbolic link, a
// program killed while it writes. A failure ends with exit code 2 and its
// reason, the old file byte for byte and nothing left beside it.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "samples/sample_image.h"
#include "support/process_run.h"

namespace em5 {

namespace {

const QByteArray kOldBytes(1000, 0x33);

QStringList Names(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteOld(const QString& path) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(kOldBytes), kOldBytes.size());
}

}  // namespace

class OutputFaultsTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir folder_;
  QString raw_;
  QString archive_;
  int row_ = 0;

  // em5-cli's arguments for one kind of output, OUT standing for the target.
  QStringList argumentsFor(const QString& output, const QString& target) const {
    if (output == "archive") return {"archive", raw_, "-o", target};
    if (output == "sample") return {"sample", "-o", target};
    if (output == "card") return {"card", archive_, "-o", target};
    if (output == "report") return {"report", archive_, "--to", "99", "-o", target};
    if (output == "remarks") return {"remarks", archive_, "-o", target};
    if (output == "frames") return {"frames", archive_, "-o", target};
    return {"plot", archive_, "-o", target};
  }

 private slots:
  void initTestCase() {
    QVERIFY(folder_.isValid());
    raw_ = folder_.filePath("raw.bin");
    archive_ = folder_.filePath("archive.bin");
    QVERIFY(samples::WriteSampleFile(samples::MakeSampleImage({}), samples::SampleForm::RawDump, raw_.toStdString())
                .written());
    samples::SampleOptions options;
    options.form = samples::SampleForm::Archive;
    QVERIFY(samples::WriteSampleFile(samples::MakeSampleImage(options), options.form, archive_.toStdString())
                .written());
  }

  void faultsKeepTheOldFile_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");  // empty: written
    const std::pair<const char*, const char*> outputs[] = {
        {"archive", "old.bin"}, {"sample", "old.bin"},  {"card", "old.pdf"},    {"report", "old.pdf"},
        {"plot", "old.png"},    {"plot", "old.pdf"},    {"plot", "old.svg"},    {"frames", "old.csv"},
        {"frames", "old.xlsx"}, {"remarks", "old.pdf"},
    };
    const std::pair<const char*, const char*> faults[] = {
        {"full disk", "(нет места на устройстве)"},
        {"write-protected", "Файл не удалось открыть для записи! (файл защищён от записи)"},
        {"FIFO", "Файл не удалось открыть для записи! (это не обычный файл)"},
        {"symbolic link", ""},
    };
    for (const auto& [output, name] : outputs) {
      for (const auto& [fault, reason] : faults) {
        QTest::addRow("%s %s, %s", output, name, fault) << output << name << fault << QString::fromUtf8(reason);
      }
    }
  }

  void faultsKeepTheOldFile() {
    QFETCH(QString, output);
    QFETCH(QString, name);
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    const QString folder = folder_.filePath(QString::number(++row_));
    QVERIFY(QDir().mkpath(folder));
    QString target = folder + "/" + name;
    if (fault == "full disk") {
      if (::geteuid() != 0) QSKIP("mounting a small tmpfs needs the superuser");
      if (::mount("tmpfs", folder.toLocal8Bit().constData(), "tmpfs", 0, "size=256k") != 0) {
        QSKIP("mounting a small tmpfs failed");
      }
      // Leaves a few pages free: less than any document takes.
      QFile filler(folder + "/filler");
      QVERIFY(filler.open(QIODevice::WriteOnly));
      filler.write(QByteArray(256 * 1024 - 16 * 1024, 0));
    }
    if (fault == "FIFO") {
      QCOMPARE(::mkfifo(target.toLocal8Bit().constData(), 0666), 0);
    } else {
      WriteOld(target);
    }
    if (fault == "write-protected") QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup));
    if (fault == "symbolic link") {
      QVERIFY(QFile::link(name, folder + "/link-" + name));
      target = folder + "/link-" + name;
    }
    const QStringList before = Names(folder);

    const test::ProcessRun run = test::RunProcess(EM5_CLI_PATH, argumentsFor(output, target));
    const QStringList after = Names(folder);
    // A FIFO is never opened: that would wait for a writer.
    const QByteArray kept = fault == "FIFO" ? QByteArray() : Contents(target);
    struct stat status {};
    const bool stillThere = ::stat(target.toLocal8Bit().constData(), &status) == 0;
    ::umount2(folder.toLocal8Bit().constData(), MNT_DETACH);

    const bool written = reason.isEmpty();
    QCOMPARE(run.exitCode, written ? 0 : 2);
    QVERIFY2(run.err.contains(reason), qPrintable(run.err));
    QCOMPARE(after, before);
    QVERIFY(stillThere);
    if (fault == "FIFO") {
      QVERIFY(S_ISFIFO(status.st_mode));
    } else if (written) {
      QVERIFY(QFileInfo(target).isSymLink());
      QVERIFY(kept.size() > kOldBytes.size());
    } else {
      QCOMPARE(kept, kOldBytes);
    }
  }

  // No command writes over the file it reads, whatever name leads there:
  // `card a.bin -o a.bin` turned the only dump into a PDF.
  void theInputIsNeverTheOutput_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("link");
    for (const char* output : {"card", "report", "remarks", "plot", "archive", "frames"}) {
      for (const char* link : {"none", "symbolic", "hard"}) {
        QTest::addRow("%s, %s link", output, link) << output << link;
      }
    }
  }
  void theInputIsNeverTheOutput() {
    QFETCH(QString, output);
    QFETCH(QString, link);
    const QString folder = folder_.filePath(QString::number(++row_));
    QVERIFY(QDir().mkpath(folder));
    const QString input = folder + "/input.bin";
    QVERIFY(QFile::copy(output == "archive" ? raw_ : archive_, input));
    const QByteArray before = Contents(input);
    QString target = input;
    if (link == "symbolic") {
      target = folder + "/link.bin";
      QVERIFY(QFile::link("input.bin", target));
    } else if (link == "hard") {
      target = folder + "/hard.bin";
      QCOMPARE(::link(input.toLocal8Bit().constData(), target.toLocal8Bit().constData()), 0);
    }
    QStringList arguments = argumentsFor(output, target);
    arguments[arguments.indexOf(output == "archive" ? raw_ : archive_)] = input;
    if (output == "plot") arguments << "--format" << "png";
    const QStringList names = Names(folder);
    const test::ProcessRun run = test::RunProcess(EM5_CLI_PATH, arguments);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(QString::fromUtf8("(это файл, который команда читает)")), qPrintable(run.err));
    QCOMPARE(Contents(input), before);
    QCOMPARE(Names(folder), names);
  }

  // A sample replaces a dump or an archive only when told to; it replaced a
  // real archive silently.
  void sampleReplacesADumpOnlyWithForce() {
    const QString folder = folder_.filePath("sample-over-a-dump");
    QVERIFY(QDir().mkpath(folder));
    const QString real = folder + "/real.bin";
    QVERIFY(QFile::copy(archive_, real));
    QVERIFY(QFile::link("real.bin", folder + "/link.bin"));
    const QByteArray before = Contents(real);
    for (const char* name : {"/real.bin", "/link.bin"}) {
      const test::ProcessRun refused = test::RunProcess(EM5_CLI_PATH, {"sample", "-o", folder + name});
      QCOMPARE(refused.exitCode, 2);
      QVERIFY2(refused.err.contains("--force"), qPrintable(refused.err));
      QCOMPARE(Contents(real), before);
    }
    QCOMPARE(test::RunProcess(EM5_CLI_PATH, {"sample", "-o", real, "--force"}).exitCode, 0);
    QCOMPARE(Contents(real).size(), 8'421'376);
    QCOMPARE(Names(folder), (QStringList{"link.bin", "real.bin"}));
  }

  // Started with standard input or output closed, a command gets /dev/null
  // there: else Qt's own descriptors took those numbers, the archive was
  // written and the command still ended with 2, and reading standard input
  // gave "системная ошибка".
  void closedStandardStreamsAreNotTakenForFiles() {
    const QString folder = folder_.filePath("closed");
    QVERIFY(QDir().mkpath(folder));
    const auto closed = [](const QString& redirections, const QStringList& arguments) {
      return test::RunProcess("/bin/sh", QStringList{"-c", "exec \"$0\" \"$@\" " + redirections, EM5_CLI_PATH} +
                                             arguments);
    };
    const test::ProcessRun archive = closed(">&-", {"archive", raw_, "-o", folder + "/archive.bin"});
    QCOMPARE(archive.exitCode, 0);
    QCOMPARE(archive.err, QString());
    QCOMPARE(Contents(folder + "/archive.bin").size(), 8'421'596);
    const test::ProcessRun verify = closed("<&- >&-", {"verify", "-"});
    QCOMPARE(verify.exitCode, 1);
    QVERIFY2(!verify.err.contains(QString::fromUtf8("системная ошибка")), qPrintable(verify.err));
    const test::ProcessRun card = closed("<&-", {"card", archive_, "-o", folder + "/card.pdf"});
    QCOMPARE(card.exitCode, 0);
    QVERIFY(Contents(folder + "/card.pdf").startsWith("%PDF"));
  }

  // A full standard output says why, as a full disk does.
  void aFullStandardOutputSaysWhy() {
    const test::ProcessRun run = test::RunProcess(
        "/bin/sh", {"-c", "exec \"$0\" \"$@\" >/dev/full", EM5_CLI_PATH, "frames", "--jsonl", archive_});
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(QString::fromUtf8("стандартный вывод: Файл не удалось записать! (нет места на устройстве)")),
             qPrintable(run.err));
  }

  // "-o -" is standard output wherever a file is written: an archive and a
  // sample go down a pipe, no file named "-" is made.
  void dashIsStandardOutputForEveryOutput() {
    const QString folder = folder_.filePath("dash");
    QVERIFY(QDir().mkpath(folder));
    const auto inFolder = [&folder](const QString& program, const QStringList& arguments) {
      QProcess process;
      process.setWorkingDirectory(folder);
      process.start(program, arguments);
      process.waitForFinished(60'000);
      return process.readAllStandardOutput();
    };
    QCOMPARE(inFolder(EM5_CLI_PATH, {"archive", raw_, "-o", "-"}).size(), 8'421'596);
    QCOMPARE(inFolder(EM5_CLI_PATH, {"sample", "-o", "-"}).size(), 8'421'376);
    QVERIFY(inFolder(EM5_CLI_PATH, {"frames", "--to", "1", "--jsonl", archive_, "-o", "-"}).startsWith("{\"index\":0"));
    QCOMPARE(Names(folder), QStringList());
  }

  // Killed while it writes the report of the whole ring: the PDF it was to
  // replace is whole, and nothing is left beside it.
  void killedWhileWritingKeepsTheOldFile() {
    const QString folder = folder_.filePath("killed");
    QVERIFY(QDir().mkpath(folder));
    const QString target = folder + "/old.pdf";
    WriteOld(target);
    QProcess process;
    process.start(EM5_CLI_PATH, {"report", archive_, "-o", target});
    QVERIFY(process.waitForStarted());
    QTest::qWait(1500);
    QCOMPARE(process.state(), QProcess::Running);
    process.kill();
    QVERIFY(process.waitForFinished());
    QCOMPARE(Contents(target), kOldBytes);
    QCOMPARE(Names(folder), QStringList{"old.pdf"});
  }
};

}  // namespace em5

QTEST_GUILESS_MAIN(em5::OutputFaultsTest)
#include "output_faults_test.moc"
