// The main window driven as a user drives it: "Файл" → "Открыть...", the
// operator dialog, the save dialog and the message boxes answered by the
// test, the tabs checked by their controls' objectNames.
#include <QDate>
#include <QDir>
#include <QScreen>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "files/archive_name.h"
#include "image/integrity.h"
#include "samples/record_writer.h"
#include "samples/sample_image.h"
#include "screens/load_ranges_tab.h"
#include "support/window_fixture.h"
#include "support/typing.h"
#include "ui/bar_gauge.h"
#include "ui/command_line.h"
#include "ui/main_window.h"
#include "ui/paths.h"

namespace em5::ui {

namespace {

using samples::SampleForm;

// Everything the summary and load spectrum tabs show.
struct TabTexts {
  // Keyed by each summary label's objectName, as the tests look values up with names such as
  // Label_Name or Label_Qn.
  QMap<QString, QString> summary;
  // One text per entry of kLoadSpectrumRows, in that table's order; a window before any file gives
  // 15 of them.
  QStringList counts;
  // The gauge values, in the same row order as counts, so counts[k] and bars[k] belong to the same
  // load range.
  QList<std::uint32_t> bars;
  // The defaulted equality compares all three members. This lets a test assert that two windows,
  // or one window before and after a failed open, show exactly the same thing.
  friend bool operator==(const TabTexts&, const TabTexts&) = default;
};

// Finds each count field and gauge by the objectName its kLoadSpectrumRows entry gives. A control
// renamed in the window must therefore be renamed in that table too.
TabTexts ShownTexts(const TForm1& window) {
  TabTexts shown{SummaryTexts(window), {}, {}};
  for (const LoadSpectrumRow& row : kLoadSpectrumRows) {
    shown.counts << window.findChild<QLineEdit*>(ToQString(row.countField))->text();
    shown.bars << window.findChild<BarGauge*>(ToQString(row.gauge))->value();
  }
  return shown;
}

// The path shown in the status bar is the text of the first QLabel under StatusBar1. The tests
// expect it to show the last path opened, even one that failed.
QString StatusPath(const TForm1& window) {
  return window.findChild<QStatusBar*>("StatusBar1")->findChild<QLabel*>()->text();
}

// Uses the system locale's short format, the same form the tests expect in Label_DataSch and in
// the default archive name offered by the save dialog.
QString ShortDateToday() { return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat); }

// The text each value label of the summary tab last painted on screen.
class PaintedTexts final : public QObject {
 public:
  // Installs this object as an event filter on every label listed in kSummaryLabels. The map
  // therefore fills only when those labels are actually painted, not when their text is merely
  // set.
  explicit PaintedTexts(const QWidget& window) {
    for (const SummaryLabel& label : kSummaryLabels) window.findChild<QLabel*>(ToQString(label.name))->installEventFilter(this);
  }
  // Label objectName to the text it held at its latest paint; a label that has not been painted
  // has no entry.
  QMap<QString, QString> texts;

 protected:
  // The static_cast relies on the constructor installing the filter only on QLabels. Returning
  // false lets every paint go on as usual, so recording never changes what is drawn.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) texts[watched->objectName()] = static_cast<QLabel*>(watched)->text();
    return false;
  }
};

// Fails with qFatal, which ends the whole run. QVERIFY cannot be used here because it only works
// in functions that return void.
QString WriteImage(const QTemporaryDir& folder, const QString& name, const RecorderImage& image, SampleForm form) {
  const QString path = folder.filePath(name);
  if (!samples::WriteSampleFile(image, form, ToPath(path)).written()) qFatal("cannot write %s", qPrintable(path));
  return path;
}

// The seed selects the sample's contents and form selects the file layout; every other option
// keeps its default, and the form defaults to Archive.
samples::SampleOptions Sample(std::uint64_t seed, SampleForm form = SampleForm::Archive) {
  samples::SampleOptions options;
  options.seed = seed;
  options.form = form;
  return options;
}

// Writes the image in the form named by the options, so a caller sets form in one place only.
QString WriteSample(const QTemporaryDir& folder, const QString& name, const samples::SampleOptions& options) {
  return WriteImage(folder, name, samples::MakeSampleImage(options), options.form);
}

}  // namespace

// Qt Test builds one object and runs each private slot on it in turn. folder_ is therefore shared
// by every test and data row, and each test picks its own file names.
class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each test function and each data row, so no test writes into a folder that could
  // not be made.
  void init() { QVERIFY(folder_.isValid()); }

  void startsWithTheDesignTexts() {
    Fixture fixture;
    TForm1& window = fixture.window();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), QStringLiteral("Анализ данных регистратора параметров ЭМ-5"));
    // At its design size and place where the screen has room, else moved
    // and shrunk into it.
    const QRect available = window.screen()->availableGeometry();
    QVERIFY(available.contains(window.geometry()));
    // Where the screen has room the central widget keeps its 958 design width; otherwise it takes
    // the available width less 8. For example, an available width of 800 gives 792.
    QCOMPARE(window.centralWidget()->width(), std::min(958, available.width() - 8));

    auto* file = window.findChild<QMenu*>("N1");
    QCOMPARE(file->title(), QStringLiteral("Файл"));
    QStringList items;
    for (QAction* action : file->actions()) {
      // Separators are recorded as "-", so the expected list also pins down where they fall.
      items << (action->isSeparator() ? QStringLiteral("-") : action->text());
      // Every item, including print, is enabled before any file is open.
      QVERIFY(action->isEnabled());
    }
    QCOMPARE(items, QStringList({"Открыть...", "Открыть папку...", "Печать", "-", "Выход"}));
    QStringList printItems;
    for (QAction* action : window.findChild<QMenu*>("N5")->actions()) {
      printItems << action->text();
      QVERIFY(action->isEnabled());
    }
    QCOMPARE(printItems,
             QStringList({"Информационная карта", "Оперативная информация", "Замечания по данным регистратора",
                          "Досье для инспектора"}));
    QCOMPARE(window.findChild<QAction*>("N2")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    QCOMPARE(window.findChild<QAction*>("N7")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));

    auto* pages = window.findChild<QTabWidget*>("PageControl1");
    const QStringList tabs = {"Основная", "Наработка", "Оперативная", "Перегрузки", "График", "Циклы", "Замечания"};
    // The tab count must match exactly, and the pages must be named TabSheet1 to TabSheet7 in tab
    // order.
    QCOMPARE(pages->count(), int(tabs.size()));
    for (int i = 0; i < pages->count(); ++i) {
      QCOMPARE(pages->tabText(i), tabs[i]);
      QCOMPARE(pages->widget(i)->objectName(), QStringLiteral("TabSheet%1").arg(i + 1));
    }
    QCOMPARE(pages->currentIndex(), 0);

    const TabTexts shown = ShownTexts(window);
    for (const SummaryLabel& label : kSummaryLabels) QCOMPARE(shown.summary[ToQString(label.name)], ToQString(label.initialText));
    // Before any file is read, each of the 15 count fields shows eight zeros and the gauges show
    // fixed design values rather than zero.
    QCOMPARE(shown.counts, QStringList(15, QStringLiteral("00000000")));
    QCOMPARE(shown.bars, QList<std::uint32_t>({90, 80, 70, 60, 50, 40, 30, 20, 10, 5, 4, 3, 2, 2, 1}));
    QCOMPARE(StatusPath(window), QString());
  }

  void rawDumpIsArchivedAndTheArchiveShowsTheSame() {
    const QString raw = WriteSample(folder_, "dump.bin", Sample(3, SampleForm::RawDump));
    const QString archive = folder_.filePath("archive.bin");

    Fixture reading;
    // Runs when the operator dialog opens for the raw dump: it types into the three fields, then
    // clicks Button1.
    reading.dialogs().fillOperator = [](TForm2& dialog) {
      TypeOver(dialog.findChild<QLineEdit*>("Edit_Name"), QStringLiteral("Петров А.В."));
      TypeOver(dialog.findChild<QLineEdit*>("Edit_Org"), QStringLiteral("ООО «Кран-Сервис»"));
      TypeOver(dialog.findChild<QLineEdit*>("Edit1"), QStringLiteral("АО «Стройтрест»"));
      QTest::mouseClick(dialog.findChild<QPushButton*>("Button1"), Qt::LeftButton);
    };
    // Queues one answer, for the single save dialog a raw dump brings up.
    reading.dialogs().saveAnswers.push_back(archive);
    reading.open(raw);

    QCOMPARE(reading.dialogs().operatorDialogs, 1);
    // Exactly one name was offered: DefaultArchiveName built from today's short date.
    QCOMPARE(reading.dialogs().offeredNames,
             QStringList(ToQString(DefaultArchiveName(ShortDateToday().toStdString()))));
    QCOMPARE(reading.dialogs().messages, QStringList());
    // The saved archive is a whole image of kImageSize bytes.
    QCOMPARE(QFileInfo(archive).size(), qint64(layout::kImageSize));
    // The status bar shows the raw dump that was read, not the archive that was written.
    QCOMPARE(StatusPath(reading.window()), raw);
    const TabTexts shown = ShownTexts(reading.window());
    QCOMPARE(shown.summary["Label_Name"], QStringLiteral("Петров А.В."));
    QCOMPARE(shown.summary["Label_Org"], QStringLiteral("ООО «Кран-Сервис»"));
    QCOMPARE(shown.summary["Label_Vlad"], QStringLiteral("АО «Стройтрест»"));
    QCOMPARE(shown.summary["Label_NUd"], QStringLiteral("000000"));
    QCOMPARE(shown.summary["Label_DataSch"], ShortDateToday());

    // A fresh window opens the archive. It must show no operator or save dialog and no message,
    // yet show the same texts, so the operator's entries reached the file.
    Fixture later;
    later.open(archive);
    QCOMPARE(later.dialogs().messages, QStringList());
    QCOMPARE(later.dialogs().operatorDialogs, 0);
    QCOMPARE(later.dialogs().offeredNames, QStringList());
    QCOMPARE(ShownTexts(later.window()), shown);
    QCOMPARE(StatusPath(later.window()), archive);
  }

  void numberTextsUseTheRegionalSeparator() {
    RecorderImage image = samples::MakeSampleImage(Sample(4));
    CraneIdentification crane;
    crane.ratedCapacity = 1250;
    crane.group = 4;
    for (auto copy : {samples::Copy::Primary, samples::Copy::Backup}) samples::WriteCraneIdentification(image, copy, crane);
    // Recomputes the stored sum after the edit, so the image still passes the check that the
    // damaged-archive test trips.
    StoreImageSum(image);
    Fixture fixture;
    fixture.open(WriteImage(folder_, "capacity.bin", image, SampleForm::Archive));
    // A ratedCapacity of 1250 is shown as 12, then the locale's decimal point, then 5, for example
    // "12,5" or "12.5".
    QCOMPARE(ShownTexts(fixture.window()).summary["Label_Qn"], QStringLiteral("12") + QLocale::system().decimalPoint() + "5");
  }

  void damagedArchiveIsReportedAndTheTabsStay() {
    const QString good = WriteSample(folder_, "good.bin", Sample(5));
    QFile::copy(good, folder_.filePath("changed.bin"));
    QFile changed(folder_.filePath("changed.bin"));
    QVERIFY(changed.open(QIODevice::ReadWrite));
    // Overwrites one byte inside the operator record without storing a new sum, so the copy fails
    // the integrity check.
    changed.seek(layout::kOperatorRecordOffset + 20);
    changed.write("X", 1);
    changed.close();

    Fixture fixture;
    fixture.open(good);
    const TabTexts before = ShownTexts(fixture.window());
    fixture.open(changed.fileName());
    QCOMPARE(fixture.dialogs().messages, QStringList("Файл поврежден или изменен"));
    QVERIFY(!fixture.window().screenModel().session.validImage());
    // The failed open leaves every tab showing the good file's texts, while the session reports no
    // valid image and the status bar names the damaged file.
    QCOMPARE(ShownTexts(fixture.window()), before);
    QCOMPARE(StatusPath(fixture.window()), changed.fileName());
  }

  void craneFailureIsShownBeforeAnyLabelOfItsImage_data() {
    QTest::addColumn<bool>("earlierImage");
    QTest::newRow("first image after start") << false;
    QTest::newRow("after another image") << true;
  }

  void craneFailureIsShownBeforeAnyLabelOfItsImage() {
    QFETCH(bool, earlierImage);
    samples::SampleOptions failing = Sample(7);
    // Both the primary and backup copies of the crane record are damaged, so neither can stand in
    // for the other.
    failing.damage.primary.set(std::size_t(samples::CopiedRecord::Crane));
    failing.damage.backup.set(std::size_t(samples::CopiedRecord::Crane));
    const RecorderImage failingImage = samples::MakeSampleImage(failing);
    const QString failingPath = WriteImage(folder_, "crane-failing.bin", failingImage, SampleForm::Archive);

    Fixture fixture;
    if (earlierImage) fixture.open(WriteSample(folder_, "earlier.bin", Sample(6)));
    const TabTexts before = ShownTexts(fixture.window());
    // Drops what the earlier open recorded, so front() below refers to this open's message.
    fixture.dialogs().messages.clear();
    fixture.dialogs().summaryAtMessage.clear();
    fixture.open(failingPath);

    QCOMPARE(fixture.dialogs().messages, QStringList("Сбой данных идентификации крана"));
    // When the message appeared, the summary still matched what was shown before, so no label of
    // the failing image had yet been set.
    QCOMPARE(fixture.dialogs().summaryAtMessage.front(), before.summary);
    const TabTexts after = ShownTexts(fixture.window());
    // After the message, each crane label shows kBlank, while the operator labels are still filled
    // from the image's operator record.
    for (const char* crane : {"Label_NKran", "Label_GodIzgot", "Label_Qn", "Label_Group", "Label_MKran",
                              "Label_IzgotKran", "Label_DataUst"}) {
      QCOMPARE(after.summary[crane], ToQString(kBlank));
    }
    const OperatorTexts stored = ReadOperatorRecord(failingImage);
    QCOMPARE(after.summary["Label_Montag"], ToQString(stored.commissioningOrganisation));
    QCOMPARE(after.summary["Label_Name"], ToQString(stored.name));
  }

  void labelsSetBeforeAMessageAreOnScreenWhileItIsOpen() {
    samples::SampleOptions failing = Sample(13);
    failing.damage.primary.set(std::size_t(samples::CopiedRecord::Limiter));
    failing.damage.backup.set(std::size_t(samples::CopiedRecord::Limiter));
    const QString path = WriteSample(folder_, "limiter-failing.bin", failing);
    Fixture fixture;
    TForm1& window = fixture.window();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Created after the window is exposed, so it sees the paints that happen while the file loads.
    PaintedTexts painted(window);
    QMap<QString, QString> onScreen;
    // Copies what was painted at the moment the message is shown. Comparing that with
    // summaryAtMessage shows the earlier labels were drawn on screen, not merely given text.
    fixture.dialogs().duringMessage = [&] { onScreen = painted.texts; };
    fixture.open(path);

    QCOMPARE(fixture.dialogs().messages, QStringList("Сбой данных идентификации ограничителя"));
    // The crane and operator labels come before the limiter's.
    const QMap<QString, QString>& shown = fixture.dialogs().summaryAtMessage.front();
    for (const char* label : {"Label_NKran", "Label_MKran", "Label_Name", "Label_Montag"}) {
      // Not blank, so these labels were set before the limiter failure was reported.
      QVERIFY(shown[label] != ToQString(kBlank));
      QCOMPARE(onScreen[label], shown[label]);
    }
  }

  void loadSpectrumShowsCountsAndShares_data() {
    QTest::addColumn<std::uint32_t>("total");
    QTest::addColumn<QList<std::uint32_t>>("counters");
    QTest::addColumn<QList<std::uint32_t>>("drawn");
    // Builds a row of 15 zero counters and sets the given indexes, so each data row lists only its
    // non-zero ranges.
    auto row = [](std::initializer_list<std::pair<int, std::uint32_t>> values) {
      QList<std::uint32_t> all(15, 0);
      for (auto [k, value] : values) all[k] = value;
      return all;
    };
    // A total of 0 is taken as 1. Counter 5 gives 5*100/1 = 500, which is drawn as a full 100.
    QTest::newRow("total 0 divides by 1") << 0u << row({{3, 5}}) << row({{3, 100}});
    // 999*100/1000 = 99.9 is drawn as 99, and 1*100/1000 = 0.1 is drawn as 0.
    QTest::newRow("shares truncate") << 1000u << row({{0, 999}, {14, 1}}) << row({{0, 99}});
    // Each 1*100/3 = 33.3 is drawn as 33, so the three shares sum to 99, not 100.
    QTest::newRow("thirds") << 3u << row({{0, 1}, {1, 1}, {2, 1}}) << row({{0, 33}, {1, 33}, {2, 33}});
    // 300*100/200 = 150 is drawn as a full 100.
    QTest::newRow("counter above total is full") << 200u << row({{5, 300}}) << row({{5, 100}});
    // The count field shows 42, not the eight-digit zero-padded form the window starts with.
    QTest::newRow("no leading zeros") << 100u << row({{7, 42}}) << row({{7, 42}});
  }

  void loadSpectrumShowsCountsAndShares() {
    QFETCH(std::uint32_t, total);
    QFETCH(QList<std::uint32_t>, counters);
    QFETCH(QList<std::uint32_t>, drawn);
    RecorderImage image = samples::MakeSampleImage(Sample(8));
    std::array<std::uint32_t, kLoadRangeCount> spectrum{};
    std::copy(counters.begin(), counters.end(), spectrum.begin());
    // Writes both copies with the same spectrum and total, then re-stores the sum so the archive
    // is accepted.
    for (auto copy : {samples::Copy::Primary, samples::Copy::Backup}) samples::WriteLoadSpectrum(image, copy, spectrum, total);
    StoreImageSum(image);

    Fixture fixture;
    fixture.open(WriteImage(folder_, "spectrum.bin", image, SampleForm::Archive));
    const TabTexts shown = ShownTexts(fixture.window());
    QStringList counts;
    for (std::uint32_t counter : counters) counts << QString::number(counter);
    QCOMPARE(shown.counts, counts);
    QCOMPARE(shown.bars, drawn);
    // Label31 shows the stored total as a plain number.
    QCOMPARE(shown.summary["Label31"], QString::number(total));
  }

  void gaugeDrawsItsShareInItsColour_data() {
    QTest::addColumn<std::uint32_t>("value");
    QTest::addColumn<double>("filledTo");
    QTest::newRow("empty") << 0u << 0.0;
    QTest::newRow("half") << 50u << 0.5;
    QTest::newRow("above 100 is full") << 500u << 1.0;
  }

  void gaugeDrawsItsShareInItsColour() {
    QFETCH(std::uint32_t, value);
    QFETCH(double, filledTo);
    BarGauge gauge(BarColour::Red, nullptr);
    gauge.resize(225, 17);
    gauge.setValue(value);
    const QImage drawn = gauge.grab().toImage();
    // Samples the middle row at 5%, 45%, 55% and 95% of the width. A value of 50 fills to 0.5, so
    // the first two points are red and the last two have the button colour.
    for (double at : {0.05, 0.45, 0.55, 0.95}) {
      const QColor expected = at < filledTo ? QColor(Qt::red) : gauge.palette().color(QPalette::Button);
      QCOMPARE(drawn.pixelColor(int(at * drawn.width()), drawn.height() / 2), expected);
    }
  }

  void replacingAnExistingFileIsAsked_data() {
    QTest::addColumn<QList<bool>>("replies");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("declined, then the save dialog cancelled") << QList<bool>{false} << false;
    QTest::newRow("declined, then agreed") << QList<bool>{false, true} << true;
  }

  void replacingAnExistingFileIsAsked() {
    QFETCH(QList<bool>, replies);
    QFETCH(bool, replaced);
    const QString existing = folder_.filePath("first-crane.bin");
    QFile file(existing);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("the first crane's archive");
    file.close();

    Fixture fixture;
    // Each reply is queued with a save answer naming the existing file. With only {false}, no
    // second save answer is queued, which the row name describes as cancelling the save dialog.
    for (bool reply : replies) {
      fixture.dialogs().saveAnswers.push_back(existing);
      fixture.dialogs().replaceAnswers.push_back(reply);
    }
    fixture.open(WriteSample(folder_, "second-crane.bin", Sample(9, SampleForm::RawDump)));

    // One replace question per reply, each naming the existing file.
    QCOMPARE(fixture.dialogs().replaceQuestions, QStringList(replies.size(), existing));
    // Declining goes back to the save dialog, which then offers the declined name.
    QCOMPARE(fixture.dialogs().offeredNames.size(), 2);
    QCOMPARE(fixture.dialogs().offeredNames[1], existing);
    // The file was replaced exactly when it now holds a whole image instead of its short text.
    QCOMPARE(QFileInfo(existing).size() == qint64(layout::kImageSize), replaced);
    // Whether or not anything was saved, the image read is still valid and shown.
    QVERIFY(fixture.window().screenModel().session.validImage());
  }

  void failedSaveIsReportedAndTheImageShown() {
    Fixture fixture;
    fixture.dialogs().fillOperator = [](TForm2& dialog) {
      QTest::mouseClick(dialog.findChild<QPushButton*>("Button1"), Qt::LeftButton);
    };
    // The target folder does not exist, so the archive cannot be created.
    fixture.dialogs().saveAnswers.push_back(folder_.filePath("no-such-folder/archive.bin"));
    fixture.open(WriteSample(folder_, "dump.bin", Sample(10, SampleForm::RawDump)));
    QCOMPARE(fixture.dialogs().messages, QStringList("Файл не удалось открыть для записи! (папка не найдена)"));
    QVERIFY(fixture.window().screenModel().session.validImage());
    // The write failed, yet the read image and the operator's entries are still shown.
    QCOMPARE(ShownTexts(fixture.window()).summary["Label_Name"], QStringLiteral("ФИО"));
  }

  void openDialogKeepsOnlyTheNameOfAFailedFile() {
    const QString missing = folder_.filePath("missing.bin");
    const QString good = WriteSample(folder_, "good.bin", Sample(11));
    Fixture fixture;
    fixture.open(missing);
    QCOMPARE(fixture.dialogs().messages, QStringList("Файл не удалось открыть!"));
    QCOMPARE(StatusPath(fixture.window()), missing);

    fixture.window().N2Click();  // cancelled: nothing changes
    QCOMPARE(StatusPath(fixture.window()), missing);
    fixture.open(good);
    fixture.open(good);
    // The preset of each open dialog in turn: empty at first, the failed name after the failure
    // (twice, since the cancelled dialog changes nothing), and empty again once good opened.
    QCOMPARE(fixture.dialogs().openPresets, QStringList({"", missing, missing, ""}));
    // Only the missing file raised a message; opening good twice raised none.
    QCOMPARE(fixture.dialogs().messages.size(), 1);
  }

  // "em5 FILE": the name as given, relative to the working folder, opened
  // once the window is shown, with the dialogs and messages of "Открыть...".
  void fileNamedAtStartOpensAsTheOpenCommandDoes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("operatorDialogs");
    QTest::addColumn<bool>("accepted");
    // Files are written while the data table is built and later used by every row, since folder_
    // lasts for the whole test object.
    WriteSample(folder_, "start-archive.bin", Sample(13));
    WriteSample(folder_, "start-dump.bin", Sample(14, SampleForm::RawDump));
    QDir(folder_.path()).mkdir("start-folder");
    const QStringList cannotOpen{"Файл не удалось открыть!"};
    QTest::newRow("archive") << "start-archive.bin" << QStringList() << 0 << true;
    QTest::newRow("raw dump") << "start-dump.bin" << QStringList() << 1 << true;
    QTest::newRow("missing") << "start-missing.bin" << cannotOpen << 0 << false;
    // A folder given in place of a file brings the same message as a missing file.
    QTest::newRow("folder") << "start-folder" << cannotOpen << 0 << false;
  }

  void fileNamedAtStartOpensAsTheOpenCommandDoes() {
    QFETCH(QString, name);
    QFETCH(QStringList, messages);
    QFETCH(int, operatorDialogs);
    QFETCH(bool, accepted);
    const QString working = QDir::currentPath();
    // The working folder is switched so ReadCommandLine resolves the relative name against
    // folder_.
    QVERIFY(QDir::setCurrent(folder_.path()));
    const StartRequest request = ReadCommandLine({"em5", name});
    QCOMPARE(request.kind, StartRequest::Kind::Window);
    Fixture started;
    started.window().show();
    started.window().openWhenIdle(request.file);
    // The working folder is restored before the queued open runs, so the request must already
    // carry the resolved path that the status bar then shows.
    QVERIFY(QDir::setCurrent(working));
    QTRY_COMPARE(StatusPath(started.window()), folder_.filePath(name));
    QCOMPARE(started.dialogs().messages, messages);
    QCOMPARE(started.dialogs().operatorDialogs, operatorDialogs);
    QCOMPARE(started.window().screenModel().session.validImage(), accepted);

    // The same file is opened through the open command in a second window, so both paths can be
    // compared field by field.
    Fixture opened;
    opened.open(folder_.filePath(name));
    QCOMPARE(started.dialogs().messages, opened.dialogs().messages);
    QCOMPARE(started.dialogs().operatorDialogs, opened.dialogs().operatorDialogs);
    QCOMPARE(started.dialogs().offeredNames, opened.dialogs().offeredNames);
    QCOMPARE(ShownTexts(started.window()), ShownTexts(opened.window()));
    QCOMPARE(StatusPath(started.window()), StatusPath(opened.window()));
  }

  void droppedFileIsOpened() {
    const QString good = WriteSample(folder_, "dropped.bin", Sample(12));
    Fixture fixture;
    TForm1& window = fixture.window();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(good)});
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    // The window must accept the drag enter, or no drop would be delivered.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    QTRY_COMPARE(StatusPath(window), good);
    QVERIFY(window.screenModel().session.validImage());
    // A dropped file opens without showing the open dialog.
    QCOMPARE(fixture.dialogs().openPresets, QStringList());
  }

 private:
  // One temporary folder, removed with the test object, holding every file the tests write.
  QTemporaryDir folder_;
};

}  // namespace em5::ui

// Creates the application and runs every private slot of MainWindowTest, each _data slot first
// filling its test's rows.
QTEST_MAIN(em5::ui::MainWindowTest)
#include "main_window_test.moc"
