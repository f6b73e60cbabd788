// "Файл" → "Открыть папку..." driven as a user drives it, on a folder of a
// generated fleet: the tab "Парк", its filter and sorting, a double click
// that opens a file, and a crane's history. The index lives under a
// temporary data folder.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <qcustomplot.h>

#include <algorithm>
#include <atomic>
#include <filesystem>

#include "fleet/crane_history.h"
#include "fleet/crane_table.h"
#include "fleet/fleet_tab.h"
#include "fleet/fleet_table.h"
#include "fleet/history_window.h"
#include "fleet_index/fleet_index.h"
#include "samples/sample_fleet.h"
#include "screens/main_window.h"
#include "support/deep_folder.h"
#include "support/private_postgres.h"
#include "support/typing.h"
#include "support/window_fixture.h"
#include "toolkit/qt_text.h"
#include "ui/fleet_tab.h"
#include "ui/paths.h"

namespace em5::ui {

namespace {

namespace fs = std::filesystem;

// Of a fleet of twelve cranes read twice: an ordinary crane, one near the
// end of its resource, one whose newest reading is a raw dump, one whose
// newest reading is damaged, and one whose limiter was replaced.
constexpr std::array kFleetFiles = {"РПК_1001_1.bin", "РПК_1006_1.bin", "РПК_1006_2.bin", "РПК_1008_2.bin",
                                    "РПК_1010_1.bin", "РПК_1010_2.bin", "РПК_1012_1.bin", "РПК_1012_2.bin"};
// The tests look these two files up by name: kDamaged is the one row that must carry a background
// and a tooltip in the state column, and kRaw the one row the filter "дамп" keeps and the one
// whose opening asks for the operator and offers a save.
constexpr std::string_view kDamaged = "РПК_1010_2.bin";
constexpr std::string_view kRaw = "РПК_1008_2.bin";

// The column's index in the fleet table, found by name; a name not in kFleetColumns gives the
// table's size, one past its last column.
int ColumnNamed(std::string_view name) {
  return static_cast<int>(std::ranges::find(fleet::kFleetColumns, name, &fleet::FleetColumn::name) -
                          fleet::kFleetColumns.begin());
}

// The same search over the table by crane, used once "По кранам" is checked.
int CraneColumnNamed(std::string_view name) {
  return static_cast<int>(std::ranges::find(fleet::kCraneColumns, name, &fleet::CraneColumn::name) -
                          fleet::kCraneColumns.begin());
}

// The history window's column found by its visible heading.
int HistoryColumnHeaded(std::string_view heading) {
  return static_cast<int>(std::ranges::find(history_window::kColumns, heading, &history_window::HistoryColumn::heading) -
                          history_window::kColumns.begin());
}

// Rows keep a file's full path in the "file" column; the tests compare on the file name alone.
QString FileName(const QString& path) { return ToQString(fs::path(ToPath(path)).filename().string()); }

}  // namespace

// Each test builds its own Fixture and window; the fleet's folder and the settings are made once
// for the whole run, the cache folder, and with it the index, afresh for each test.
class FleetTabTest : public QObject {
  Q_OBJECT

 private slots:
  // The sample fleet is generated in full with a fixed seed, so the same bytes are written every
  // run, but only the eight files of kFleetFiles are written out.
  void initTestCase() {
    QVERIFY(dir_.isValid());
    // Settings never the user's own (Qt reads where they lie once).
    qputenv("XDG_CONFIG_HOME", dir_.filePath("settings").toUtf8());
    folder_ = dir_.filePath("парк");
    QVERIFY(QDir().mkpath(folder_));
    for (const samples::FleetFile& file : samples::SampleFleetFiles({.cranes = 12, .readings = 2, .seed = 1})) {
      if (std::ranges::find(kFleetFiles, file.name) == kFleetFiles.end()) continue;
      QVERIFY(samples::WriteSampleFile(samples::MakeSampleImage(file.options), file.options.form,
                                       ToPath(folder_) / file.name).written());
    }
  }

  // Replacing caches_ deletes the previous test's temporary folder and its index; it also undoes
  // the blocked cache that withoutAnIndexTheFilesAreStillRead sets.
  void init() {
    // A fresh index and fresh settings for each test, never the user's own.
    caches_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CACHE_HOME", caches_->path().toUtf8());
  }

  // After the scan the fleet tab is current, only the damaged file's state cell has a background
  // and a tooltip and a text other than the accepted one, the progress bar is hidden, and the
  // status counts one file not accepted.
  void openingAFolderListsItsFilesAndMarksTheDamagedOne() {
    Fixture fixture;
    const QTableView& table = openFolder(fixture);
    QCOMPARE(table.model()->rowCount(), static_cast<int>(kFleetFiles.size()));
    QCOMPARE(fixture.window().findChild<QTabWidget*>("PageControl1")->currentWidget(), fleetTab(fixture));
    for (int row = 0; row < table.model()->rowCount(); ++row) {
      const QModelIndex state = table.model()->index(row, ColumnNamed("state"));
      const bool damaged = FileName(path(table, row)) == ToQString(kDamaged);
      QCOMPARE(state.data(Qt::BackgroundRole).isValid(), damaged);
      QCOMPARE(state.data(Qt::ToolTipRole).toString().isEmpty(), !damaged);
      if (damaged) QVERIFY(state.data().toString() != ToQString(fleet::kAcceptedText));
    }
    QVERIFY(!fixture.window().findChild<QWidget*>(ToQString(fleet_tab::kProgress))->isVisible());
    QVERIFY(fixture.window().findChild<QLabel*>(ToQString(fleet_tab::kStatus))->text().contains("не принято: 1"));
  }

  // The filters mix upper and lower case, Cyrillic included; each expected list is in the order
  // the table shows the rows, since the comparison is by order.
  void theFilterKeepsRowsWithTheTextInAnyColumnWhateverItsCase_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("files");
    // The owner of cranes 1006 and 1012, the files of crane 1006, a form, and nothing.
    QTest::newRow("owner") << "мУп «гОРСТРОЙ"
                           << QStringList{"РПК_1006_1.bin", "РПК_1006_2.bin", "РПК_1012_1.bin", "РПК_1012_2.bin"};
    QTest::newRow("file") << "рпк_1006" << QStringList{"РПК_1006_1.bin", "РПК_1006_2.bin"};
    QTest::newRow("form") << "дамп" << QStringList{ToQString(kRaw)};
    QTest::newRow("none") << "нет такого" << QStringList{};
  }
  // Rows stand in the table as they are read, before the scan ends.
  void rowsAreShownAsTheyAreRead() {
    Fixture fixture;
    fixture.dialogs().folderAnswers.push_back(folder_);
    fixture.window().N10Click();
    auto* tab = fixture.window().findChild<FleetTab*>();
    auto* table = fixture.window().findChild<QTableView*>(ToQString(fleet_tab::kTable));
    QSignalSpy inserted(table->model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy shown(tab, &FleetTab::scanShown);
    QVERIFY(shown.wait(60'000));
    QVERIFY(inserted.count() > 0);
    QCOMPARE(table->model()->rowCount(), int(QDir(folder_).entryList(QDir::Files).size()));
  }

  // TypeText sends one key press per character, so the filter applies as a user types it, not from
  // a single setText.
  void theFilterKeepsRowsWithTheTextInAnyColumnWhateverItsCase() {
    QFETCH(QString, filter);
    QFETCH(QStringList, files);
    Fixture fixture;
    const QTableView& table = openFolder(fixture);
    TypeText(fixture.window().findChild<QLineEdit*>(ToQString(fleet_tab::kFilter.name)), filter);
    QStringList shown;
    for (int row = 0; row < table.model()->rowCount(); ++row) shown << FileName(path(table, row));
    QCOMPARE(shown, files);
  }

  // The expected order is computed from the cells themselves: "H:MM:SS" becomes seconds, an empty
  // cell INT64_MAX so it sorts last, and stable_sort keeps equal times in table order.
  void aNumericColumnSortsByNumber() {
    Fixture fixture;
    QTableView& table = openFolder(fixture);
    const int column = ColumnNamed("powerOnTime");
    // The hours as the files give them, in the order of their seconds; the
    // files without them last.
    std::vector<std::pair<std::int64_t, QString>> expected;
    QStringList byText;
    for (int row = 0; row < table.model()->rowCount(); ++row) {
      const QString text = table.model()->index(row, column).data().toString();
      const QStringList parts = text.split(':');
      const std::int64_t seconds =
          text.isEmpty() ? INT64_MAX : parts[0].toLongLong() * 3600 + parts[1].toLongLong() * 60 + parts[2].toLongLong();
      expected.emplace_back(seconds, text);
      if (!text.isEmpty()) byText << text;
    }
    std::ranges::stable_sort(expected, {}, &std::pair<std::int64_t, QString>::first);
    QStringList byNumber;
    for (const auto& [seconds, text] : expected) {
      if (!text.isEmpty()) byNumber << text;
    }
    byText.sort();
    // Guards the test's meaning: if text order equalled numeric order (for example "9:00:00"
    // against "10:00:00" would differ, "10" sorting first as text), a text sort would pass
    // unnoticed.
    QVERIFY2(byText != byNumber, "the sample's hours sort alike as text and as numbers");

    // Sorts through the header as a click on the heading does; the last row must then be one
    // without hours.
    table.horizontalHeader()->setSortIndicator(column, Qt::AscendingOrder);
    QStringList sorted;
    for (int row = 0; row < table.model()->rowCount(); ++row) {
      const QString text = table.model()->index(row, column).data().toString();
      if (!text.isEmpty()) sorted << text;
    }
    QCOMPARE(sorted, byNumber);
    QVERIFY(table.model()->index(table.model()->rowCount() - 1, column).data().toString().isEmpty());
  }

  // Per file: how many operator dialogs and save dialogs the opening must show, and whether a
  // message box appears.
  void aDoubleClickOpensTheFileAsOpenDoes_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("operatorDialogs");
    QTest::addColumn<int>("saveDialogs");
    QTest::addColumn<bool>("message");
    QTest::newRow("archive") << "РПК_1001_1.bin" << 0 << 0 << false;
    QTest::newRow("raw dump") << ToQString(kRaw) << 1 << 1 << false;
    QTest::newRow("damaged") << ToQString(kDamaged) << 0 << 0 << true;
  }
  // The window is shown and exposed so the cell has a real position on screen; a single click
  // precedes the double click as with a real mouse.
  void aDoubleClickOpensTheFileAsOpenDoes() {
    QFETCH(QString, file);
    QFETCH(int, operatorDialogs);
    QFETCH(int, saveDialogs);
    QFETCH(bool, message);
    Fixture fixture;
    QTableView& table = openFolder(fixture);
    fixture.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.window()));
    const int row = rowOf(table, file);
    const QModelIndex index = table.model()->index(row, ColumnNamed("owner"));
    table.scrollTo(index);
    const QPoint at = table.visualRect(index).center();
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, at);

    // An opening switches to the first tab, puts the file's path in the status bar, and for an
    // accepted file shows the crane's serial as the fleet table has it.
    const TForm1& window = fixture.window();
    QCOMPARE(window.findChild<QTabWidget*>("PageControl1")->currentIndex(), 0);
    QCOMPARE(window.findChild<QStatusBar*>("StatusBar1")->findChild<QLabel*>()->text(), path(table, row));
    QCOMPARE(fixture.dialogs().operatorDialogs, operatorDialogs);
    QCOMPARE(fixture.dialogs().offeredNames.size(), saveDialogs);
    QCOMPARE(!fixture.dialogs().messages.isEmpty(), message);
    if (!message) {
      QCOMPARE(window.findChild<QLabel*>("Label_NKran")->text(),
               table.model()->index(row, ColumnNamed("craneSerial")).data().toString());
    }
  }

  // Crane 1006's two readings grow normally; crane 1012's limiter was replaced, so its second
  // reading's counters are lower than its first.
  void aCraneHistoryShowsGrowthAndACounterThatWentBack_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("wentBack");
    QTest::newRow("ordinary") << "РПК_1006_2.bin" << false;
    QTest::newRow("limiter replaced") << "РПК_1012_1.bin" << true;
  }
  // The history is opened with the button after checking that the table's context action is
  // enabled for the selected row.
  void aCraneHistoryShowsGrowthAndACounterThatWentBack() {
    QFETCH(QString, file);
    QFETCH(bool, wentBack);
    Fixture fixture;
    QTableView& table = openFolder(fixture);
    table.setCurrentIndex(table.model()->index(rowOf(table, file), 0));
    const auto* context = table.findChild<QAction*>(ToQString(fleet_tab::kHistoryItem.name));
    QVERIFY(context->isEnabled());
    fixture.window().findChild<QPushButton*>(ToQString(fleet_tab::kHistoryButton.name))->click();

    const auto* history = fixture.window().findChild<QTableWidget*>(ToQString(history_window::kTable));
    QVERIFY(history != nullptr && history->isVisible());
    QCOMPARE(history->rowCount(), 2);
    // The second reading against the fleet table's rows of both files.
    const int first = rowOf(table, history->item(0, HistoryColumnHeaded("Файл"))->text());
    const int second = rowOf(table, history->item(1, HistoryColumnHeaded("Файл"))->text());
    const auto fleetCell = [&table](int row, std::string_view column) {
      return table.model()->index(row, ColumnNamed(column)).data().toString();
    };
    // The second row shows its overload count followed by the growth from the first row, computed
    // from the fleet table's cells: for 40 and then 52 overloads, CountGrowthText(12); the first
    // row shows the bare count.
    const int overloads = HistoryColumnHeaded("Перегрузки");
    const qlonglong before = fleetCell(first, "overloads").toLongLong();
    const qlonglong after = fleetCell(second, "overloads").toLongLong();
    QCOMPARE(history->item(1, overloads)->text(),
             ToQString(history_window::WithGrowth(fleetCell(second, "overloads").toStdString(),
                                                  fleet::CountGrowthText(after - before))));
    QCOMPARE(history->item(0, overloads)->text(), fleetCell(first, "overloads"));
    // Every cell whole in its column.
    for (int row = 0; row < history->rowCount(); ++row) {
      for (int column = 0; column < history->columnCount(); ++column) {
        const QString text = history->item(row, column)->text();
        QVERIFY2(history->columnWidth(column) > history->fontMetrics().horizontalAdvance(text), qPrintable(text));
      }
    }

    // A counter that went back is marked in four places, each checked both ways: the text
    // "(уменьшился на ", the tooltip, the colour 0xC00000, and the limiter serial's tooltip, with
    // the window's label visible only then.
    const QTableWidgetItem* hours = history->item(1, HistoryColumnHeaded("Наработка, ч"));
    QCOMPARE(hours->text().contains("(уменьшился на "), wentBack);
    QCOMPARE(hours->toolTip(), wentBack ? ToQString(fleet::kCounterWentBackText) : QString());
    QCOMPARE(hours->foreground().color() == QColor(0xC0, 0x00, 0x00), wentBack);
    QCOMPARE(history->item(1, HistoryColumnHeaded("Зав. № ОГП"))->toolTip().isEmpty(), !wentBack);
    QCOMPARE(fixture.window().findChild<QLabel*>(ToQString(history_window::kWentBackLabel))->isVisible(), wentBack);

    // The plot's two points follow the readings: the second lies below the first only when the
    // counter went back, and equals the fleet table's resource, shown with a decimal comma, to
    // within 0.01.
    const auto* plot = fixture.window().findChild<QCustomPlot*>(ToQString(history_window::kPlot));
    QCOMPARE(plot->graph(0)->dataCount(), 2);
    const auto percent = [&](int row) { return fleetCell(row, "resourcePercent").replace(',', '.').toDouble(); };
    QCOMPARE(plot->graph(0)->data()->at(1)->value < plot->graph(0)->data()->at(0)->value, wentBack);
    QVERIFY(std::abs(plot->graph(0)->data()->at(1)->value - percent(second)) < 0.01);

    // The whole life as "По кранам" gives it.
    const auto* window = fixture.window().findChild<QWidget*>(ToQString(history_window::kName));
    const QString wholeLife = window->findChild<QLabel*>(ToQString(history_window::kWholeLifeLabel))->text();
    QCOMPARE(wholeLife.contains(ToQString(fleet::kAtLeastText)), wentBack);
    fixture.window().findChild<QCheckBox*>(ToQString(fleet_tab::kByCrane.name))->setChecked(true);
    const QString serial = file.section('_', 1, 1);
    QString byCrane;
    for (int row = 0; row < table.model()->rowCount(); ++row) {
      if (table.model()->index(row, CraneColumnNamed("craneSerial")).data().toString() == serial) {
        byCrane = table.model()->index(row, CraneColumnNamed("resourcePercent")).data().toString();
      }
    }
    QVERIFY(!byCrane.isEmpty());
    QVERIFY2(wholeLife.startsWith("Ресурс за весь срок, %: " + byCrane), qPrintable(wholeLife + " / " + byCrane));
    // Within the screen, whatever its size.
    QVERIFY(window->screen()->availableGeometry().contains(window->frameGeometry()));
  }

  // The resource is read through Qt::UserRole, the number behind the shown text, so the sums below
  // compare numbers and not formatting.
  void byCraneEachCraneIsOneRowAndAReplacedLimiterGivesALowerBoundOverTheWholeLife() {
    Fixture fixture;
    QTableView& table = openFolder(fixture);
    // What a fleet manager asks first to the left, the file last.
    const QStringList first = {"Марка крана", "Зав. №", "Владелец"};
    for (int column = 0; column < first.size(); ++column) {
      QCOMPARE(table.model()->headerData(column, Qt::Horizontal).toString(), first[column]);
    }
    QCOMPARE(ColumnNamed("resourcePercent"), 3);
    QCOMPARE(ColumnNamed("state"), 5);
    QCOMPARE(ColumnNamed("file"), int(fleet::kFleetColumns.size()) - 1);
    const auto resourceOf = [&table](const QString& file) {
      return table.model()->index(rowOf(table, file), ColumnNamed("resourcePercent")).data(Qt::UserRole).toDouble();
    };
    const double beforeReplacement = resourceOf("РПК_1012_1.bin");
    const double newLimiter = resourceOf("РПК_1012_2.bin");
    QVERIFY(newLimiter < beforeReplacement);

    // Five cranes remain: 1001, 1006, 1008, 1010 and 1012, one row each.
    fixture.window().findChild<QCheckBox*>(ToQString(fleet_tab::kByCrane.name))->click();
    // 1001, 1006, 1008 (a raw dump), 1010 (its damaged newest file left out) and 1012.
    QCOMPARE(table.model()->rowCount(), 5);
    const auto cell = [&table](int row, std::string_view column, int role = Qt::DisplayRole) {
      return table.model()->index(row, CraneColumnNamed(column)).data(role);
    };
    int replaced = -1;
    for (int row = 0; row < table.model()->rowCount(); ++row) {
      if (cell(row, "craneSerial").toString() == "1012") replaced = row;
    }
    QVERIFY(replaced >= 0);
    // Crane 1012's resource over the whole life is the sum of both readings (for example 30.5
    // before the replacement and 4.0 after give 34.5), shown after kAtLeastText, with the reason
    // as tooltip and in the state column, and its row names the newest file.
    QCOMPARE(cell(replaced, "readings").toString(), QString("2"));
    QVERIFY(std::abs(cell(replaced, "resourcePercent", Qt::UserRole).toDouble() - (beforeReplacement + newLimiter)) <
            1e-9);
    QVERIFY(cell(replaced, "resourcePercent").toString().startsWith(ToQString(fleet::kAtLeastText) + " "));
    const QString why = cell(replaced, "resourcePercent", Qt::ToolTipRole).toString();
    QVERIFY(why.startsWith(ToQString(fleet::kCounterWentBackText)));
    QVERIFY(cell(replaced, "state").toString().contains(ToQString(fleet::kCounterWentBackText)));
    QVERIFY(cell(replaced, "resourcePercent", Qt::BackgroundRole).isValid());
    QVERIFY(cell(replaced, "limiterSerials").toString().contains("(ранее "));
    QCOMPARE(FileName(cell(replaced, "file").toString()), QString("РПК_1012_2.bin"));

    // Sorted by resource, most used first.
    table.sortByColumn(CraneColumnNamed("resourcePercent"), Qt::DescendingOrder);
    for (int row = 1; row < table.model()->rowCount(); ++row) {
      QVERIFY(cell(row - 1, "resourcePercent", Qt::UserRole).toDouble() >=
              cell(row, "resourcePercent", Qt::UserRole).toDouble());
    }
    table.setCurrentIndex(table.model()->index(0, 0));
    QVERIFY(fixture.window().findChild<QPushButton*>(ToQString(fleet_tab::kHistoryButton.name))->isEnabled());

    // Switching back restores all eight files and keeps the sort indicator on the resource column.
    fixture.window().findChild<QCheckBox*>(ToQString(fleet_tab::kByCrane.name))->click();
    QCOMPARE(table.model()->rowCount(), static_cast<int>(kFleetFiles.size()));
    QCOMPARE(table.horizontalHeader()->sortIndicatorSection(), ColumnNamed("resourcePercent"));
  }

  // A damaged file has no readings to show, so the history button is disabled on its row and
  // enabled again on an ordinary one.
  void noHistoryForADamagedFile() {
    Fixture fixture;
    QTableView& table = openFolder(fixture);
    table.setCurrentIndex(table.model()->index(rowOf(table, ToQString(kDamaged)), 0));
    QVERIFY(!fixture.window().findChild<QPushButton*>(ToQString(fleet_tab::kHistoryButton.name))->isEnabled());
    table.setCurrentIndex(table.model()->index(rowOf(table, "РПК_1001_1.bin"), 0));
    QVERIFY(fixture.window().findChild<QPushButton*>(ToQString(fleet_tab::kHistoryButton.name))->isEnabled());
  }

  // Cancel is pressed right after the scan starts, so fewer than eight rows are kept.
  void aCancelledScanKeepsWhatItReadForTheNext() {
    Fixture fixture;
    fixture.dialogs().folderAnswers.push_back(folder_);
    fixture.window().N10Click();
    FleetTab* tab = fleetTab(fixture);
    QSignalSpy shown(tab, &FleetTab::scanShown);
    fixture.window().findChild<QPushButton*>(ToQString(fleet_tab::kCancelButton.name))->click();
    QVERIFY(shown.wait(60'000));
    const auto* status = fixture.window().findChild<QLabel*>(ToQString(fleet_tab::kStatus));
    QVERIFY(status->text().startsWith("Просмотр прерван."));
    const auto* table = fixture.window().findChild<QTableView*>(ToQString(fleet_tab::kTable));
    const int kept = table->model()->rowCount();
    QVERIFY(kept < static_cast<int>(kFleetFiles.size()));

    // The same spy waits for the next scanShown; the status counts only files read this time: with
    // 3 kept, "прочитано сейчас: 5)".
    tab->scanFolder(folder_);
    QVERIFY(shown.wait(60'000));
    QCOMPARE(table->model()->rowCount(), static_cast<int>(kFleetFiles.size()));
    QVERIFY(status->text().contains(QString("прочитано сейчас: %1)").arg(kFleetFiles.size() - kept)));
  }

  void withoutAnIndexTheFilesAreStillRead() {
    // The cache folder is a file: no index can be made under it.
    QFile blocker(caches_->filePath("blocked"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    qputenv("XDG_CACHE_HOME", blocker.fileName().toUtf8());
    Fixture fixture;
    const QTableView& table = openFolder(fixture);
    QCOMPARE(table.model()->rowCount(), static_cast<int>(kFleetFiles.size()));
    const QString status = fixture.window().findChild<QLabel*>(ToQString(fleet_tab::kStatus))->text();
    QVERIFY2(status.startsWith(QString::fromUtf8("Указатель ") + blocker.fileName() + "/em5/"), qPrintable(status));
    QVERIFY(status.contains(QString::fromUtf8("Файлы прочитаны без указателя. Файлов: 8")));
  }

  // The index's field is remembered for the next window; a shared index
  // that cannot be reached ends the scan with its reason, and the files are
  // not read without it.
  void theIndexIsRememberedAndAnUnreachableServerEndsTheScan() {
    // Port 1 on loopback, which no server listens on in this test run.
    const QString address = "postgresql://em5@127.0.0.1:1/em5";
    {
      Fixture fixture;
      openFolder(fixture);
      auto* field = fixture.window().findChild<QLineEdit*>(ToQString(fleet_tab::kIndexField));
      QSignalSpy shown(fleetTab(fixture), &FleetTab::scanShown);
      // setText does not emit editingFinished, so it is emitted by hand as leaving the field
      // would.
      field->setText(address);
      emit field->editingFinished();
      QVERIFY(shown.wait(60'000));
      const QString status = fixture.window().findChild<QLabel*>(ToQString(fleet_tab::kStatus))->text();
      QVERIFY2(status.startsWith(QString::fromUtf8("Общий указатель ") + address + QString::fromUtf8(" не удалось открыть")),
               qPrintable(status));
      QVERIFY(!status.contains(QString::fromUtf8("без указателя")));
      QCOMPARE(fixture.window().findChild<QTableView*>(ToQString(fleet_tab::kTable))->model()->rowCount(), 0);
    }
    // A second window, after the first is destroyed, reads the field back from the settings under
    // XDG_CONFIG_HOME, which initTestCase set for the whole run.
    Fixture again;
    openFolder(again);
    auto* field = again.window().findChild<QLineEdit*>(ToQString(fleet_tab::kIndexField));
    QCOMPARE(field->text(), address);
    // Emptied, the index is the cache's file again, for the tests that follow.
    QSignalSpy shown(fleetTab(again), &FleetTab::scanShown);
    // The settings are shared by every later test; clearing the field returns the index to the
    // cache's file and rescans all eight files.
    field->clear();
    emit field->editingFinished();
    QVERIFY(shown.wait(60'000));
    QCOMPARE(again.window().findChild<QTableView*>(ToQString(fleet_tab::kTable))->model()->rowCount(),
             static_cast<int>(kFleetFiles.size()));
  }

  // On a shared index the table by crane and a crane's history show every
  // reading in the database, though the folder scanned holds none of them.
  void aSharedIndexShowsEveryReadingByCrane() {
    // The role em5's password reaches the index through PGPASSWORD, unset at the end of the test.
    test::PrivatePostgres server;
    QVERIFY2(server.started(), qPrintable(server.failure()));
    qputenv("PGPASSWORD", server.password().toUtf8());
    {
      // Another index fills the database from the fleet's folder with two jobs before the window
      // is opened.
      const std::atomic<bool> goOn{false};
      fleet::FleetIndex elsewhere(server.address());
      QVERIFY2(elsewhere.isOpen(), qPrintable(elsewhere.errorText()));
      QCOMPARE(elsewhere.scan({ToPath(folder_)}, {.jobs = 2}, {}, goOn).read, kFleetFiles.size());
    }
    // The window scans an empty folder, so every row the table by crane shows must come from the
    // database.
    const QString empty = caches_->filePath("empty");
    QVERIFY(QDir().mkpath(empty));
    Fixture fixture;
    fixture.dialogs().folderAnswers.push_back(empty);
    fixture.window().findChild<QAction*>(ToQString(main_window::kOpenFolderItem.name))->trigger();
    QSignalSpy shown(fleetTab(fixture), &FleetTab::scanShown);
    QVERIFY(shown.wait(60'000));
    auto* field = fixture.window().findChild<QLineEdit*>(ToQString(fleet_tab::kIndexField));
    field->setText(server.address());
    emit field->editingFinished();
    QVERIFY(shown.wait(60'000));
    auto* table = fixture.window().findChild<QTableView*>(ToQString(fleet_tab::kTable));
    QCOMPARE(table->model()->rowCount(), 0);
    fixture.window().findChild<QCheckBox*>(ToQString(fleet_tab::kByCrane.name))->click();
    QCOMPARE(table->model()->rowCount(), 5);  // as the folder's own table by crane
    int replaced = -1;
    for (int row = 0; row < table->model()->rowCount(); ++row) {
      if (table->model()->index(row, CraneColumnNamed("craneSerial")).data().toString() == "1012") replaced = row;
    }
    QVERIFY(replaced >= 0);
    table->setCurrentIndex(table->model()->index(replaced, 0));
    fixture.window().findChild<QPushButton*>(ToQString(fleet_tab::kHistoryButton.name))->click();
    const auto* history = fixture.window().findChild<QTableWidget*>(ToQString(history_window::kTable));
    QVERIFY(history != nullptr && history->isVisible());
    QCOMPARE(history->rowCount(), 2);

    // Leaves the tab as the other tests expect it: by file, on the cache's index.
    fixture.window().findChild<QCheckBox*>(ToQString(fleet_tab::kByCrane.name))->click();
    field->clear();
    emit field->editingFinished();
    QVERIFY(shown.wait(60'000));
    qunsetenv("PGPASSWORD");
  }

  // A subfolder that cannot be listed (too deep for its path, which stops
  // the superuser too) is named in the status line; the rest is shown.
  void aSubfolderThatCannotBeListedIsNamedInTheStatusLine() {
    // The deep chain is made inside the fleet's folder after the first scan; checking "recursive"
    // starts a new scan that reaches it.
    Fixture fixture;
    const QTableView& table = openFolder(fixture);
    const test::DeepFolder deep(ToPath(folder_));
    QVERIFY(deep.made());
    QSignalSpy shown(fleetTab(fixture), &FleetTab::scanShown);
    fixture.window().findChild<QCheckBox*>(ToQString(fleet_tab::kRecursive.name))->click();
    QVERIFY(shown.wait(60'000));
    QCOMPARE(table.model()->rowCount(), static_cast<int>(kFleetFiles.size()));
    const QString status = fixture.window().findChild<QLabel*>(ToQString(fleet_tab::kStatus))->text();
    // The status line names the chain's first folder, the one that could not be listed, and still
    // counts all eight files.
    QVERIFY2(status.startsWith(ToQString(deep.top().string())), qPrintable(status));
    QVERIFY(status.contains(QString::fromUtf8(": папку не удалось прочитать (слишком длинное имя). Файлов: 8")));
  }

 private:
  FleetTab* fleetTab(Fixture& fixture) {
    return fixture.window().findChild<FleetTab*>(ToQString(main_window::kFleetTab.name));
  }

  // "Открыть папку..." on the fleet's folder, until its rows are shown.
  QTableView& openFolder(Fixture& fixture) {
    fixture.dialogs().folderAnswers.push_back(folder_);
    fixture.window().findChild<QAction*>(ToQString(main_window::kOpenFolderItem.name))->trigger();
    FleetTab* tab = fleetTab(fixture);
    if (tab == nullptr) qFatal("no tab");
    QSignalSpy shown(tab, &FleetTab::scanShown);
    if (!shown.wait(60'000)) qFatal("the scan did not end");
    return *fixture.window().findChild<QTableView*>(ToQString(fleet_tab::kTable));
  }

  static QString path(const QTableView& table, int row) {
    return table.model()->index(row, ColumnNamed("file")).data().toString();
  }

  // The first row whose file has that name; qFatal when none, since the function must return a
  // row.
  static int rowOf(const QTableView& table, const QString& file) {
    for (int row = 0; row < table.model()->rowCount(); ++row) {
      if (FileName(path(table, row)) == file) return row;
    }
    qFatal("no row of %s", qPrintable(file));
  }

  // dir_ holds the settings and the fleet's folder for the whole run; caches_ holds the index of
  // the current test.
  QTemporaryDir dir_;
  QString folder_;
  std::unique_ptr<QTemporaryDir> caches_;
};

}  // namespace em5::ui

// QTEST_MAIN makes a QApplication, which the window and its widgets need.
QTEST_MAIN(em5::ui::FleetTabTest)
#include "fleet_tab_test.moc"
