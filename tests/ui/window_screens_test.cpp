// The window's viewers and search panel driven as a user drives them, and
// the window, the screen model and em5-cli showing one file alike.
#include <QComboBox>
#include <QHeaderView>
#include <QStyle>
#include <qcustomplot.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include "image/identification.h"
#include "printing/page_painter.h"
#include "reports/operational_report.h"
#include "reports/page_footer.h"
#include "toolkit/version.h"
#include "image/pointers.h"
#include "samples/record_writer.h"
#include "samples/sample_image.h"
#include "screens/cycle_table.h"
#include "screens/frame_viewer.h"
#include "screens/main_window.h"
#include "screens/overload_viewer.h"
#include "screens/plot_tab.h"
#include "plotting/frame_plot.h"
#include "screens/remarks_tab.h"
#include "support/frame_builders.h"
#include "support/window_fixture.h"
#include "toolkit/qt_text.h"
#include "ui/paths.h"

namespace em5::ui {

namespace {

// Writes the image into the temporary folder as an archive-form sample file and returns its path.
// qFatal ends the whole run when writing fails, because every later step of a test needs the file
// on disk.
QString WriteImage(const QTemporaryDir& folder, const QString& name, const RecorderImage& image) {
  const QString path = folder.filePath(name);
  if (!samples::WriteSampleFile(image, samples::SampleForm::Archive, ToPath(path)).written()) qFatal("cannot write");
  return path;
}

// Only the seed is set; every other sample option keeps its default. Several tests reuse seed 3,
// and seeds 4 to 10 give each remaining test its own image.
RecorderImage Sample(std::uint64_t seed) {
  samples::SampleOptions options;
  options.seed = seed;
  return samples::MakeSampleImage(options);
}

// Reads the display text through the view's model, so the helper sees what the table shows
// whatever model class backs it.
QString Cell(const QTableView* grid, int row, int column) {
  return grid->model()->index(row, column).data().toString();
}

// Every cell of the table is the cell of the screen model.
void ExpectMirrors(const QTableView* grid, const RecordViewer& viewer) {
  // Walks every row and column the view's model reports and converts each index to the screen
  // model's size_t form. A failing QCOMPARE returns only from this helper, but the failure is
  // still recorded against the calling test.
  for (int row = 0; row < grid->model()->rowCount(); ++row) {
    for (int column = 0; column < grid->model()->columnCount(); ++column) {
      QCOMPARE(Cell(grid, row, column), ToQString(viewer.cell(static_cast<std::size_t>(row), std::size_t(column))));
    }
  }
}

// The window, having opened the file, shown on the tab "График", its plot laid out.
QCustomPlot* OpenOnThePlot(Fixture& fixture, const QString& path) {
  // The tab is chosen before the window is shown, so the plot gets its real size on first
  // exposure. QVERIFY cannot be used in a function that returns a pointer, so a window that never
  // becomes exposed is reported as nullptr for the caller to check.
  fixture.open(path);
  TForm1& window = fixture.window();
  window.findChild<QTabWidget*>("PageControl1")->setCurrentWidget(window.findChild<QWidget*>("TabSheet5"));
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return nullptr;
  auto* plot = window.findChild<QCustomPlot*>("Plot_Frames");
  // A replot brings the axes' coordinate-to-pixel mapping up to date before callers convert frame
  // positions to pixels.
  plot->replot();
  return plot;
}

// A drag across the plot area from one x position to another, Shift held.
void ShiftDrag(QCustomPlot* plot, double from, double to) {
  // The vertical centre of the axis rect keeps every event inside the plot area; only x varies
  // along the drag.
  const int y = plot->axisRect()->center().y();
  const QPointF start(plot->xAxis->coordToPixel(from), y);
  const QPointF end(plot->xAxis->coordToPixel(to), y);
  // Each event is delivered synchronously with sendEvent and carries Shift, so the drag's effects
  // have happened by the time ShiftDrag returns.
  const auto send = [plot](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, at, plot->mapToGlobal(at), button, held, Qt::ShiftModifier);
    QApplication::sendEvent(plot, &event);
  };
  // A press, moves through the midpoint and the end with the left button still held, then the
  // release.
  send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseMove, (start + end) / 2, Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
}

// What em5-cli frames --csv writes for a range under the system's settings.
QByteArray CliFramesCsv(const QString& path, std::uint32_t first, std::uint32_t last) {
  // The system locale's name is passed so that the tool formats numbers the way the window does
  // under the same settings. On a 30-second timeout the result is empty, and the caller's size
  // check then fails.
  QProcess cli;
  cli.start(QStringLiteral(EM5_CLI_PATH), {"frames", "--csv", "--from", QString::number(first), "--to",
                                           QString::number(last), "--locale", QLocale::system().name(), path});
  if (!cli.waitForFinished(30000)) return {};
  return cli.readAllStandardOutput();
}

// em5-cli run on a file, its JSON document.
QJsonObject CliJson(const QStringList& arguments) {
  // Returns an empty object on a timeout and also when the output is not valid JSON, because
  // object() of a null document is empty.
  QProcess cli;
  cli.start(QStringLiteral(EM5_CLI_PATH), arguments);
  if (!cli.waitForFinished(30000)) return {};
  return QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
}

// The lines of a CSV after its byte-order mark and heading row.
QByteArray CsvRows(const QByteArray& csv) { return csv.mid(csv.indexOf("\r\n") + 2); }

// Every text of a document's pages, in order.
QStringList Texts(const reports::Document& document) {
  // Collects text items page by page, so two documents compare equal by their texts and order
  // alone, not by positions or fonts.
  QStringList texts;
  for (const reports::Page& page : document.pages) {
    for (const reports::TextItem& item : page.content.texts) texts << ToQString(item.text);
  }
  return texts;
}

}  // namespace

// Each slot builds its own Fixture and window. The only shared state is folder_, so files written
// by earlier slots stay there, and a name such as sample.bin is simply overwritten.
class WindowScreensTest : public QObject {
  Q_OBJECT

 private slots:
  // QtTest runs init before every test slot, so each test stops early if the temporary folder
  // could not be created.
  void init() { QVERIFY(folder_.isValid()); }

  void openingShowsBothViewersAtTheirOpeningPositions() {
    const RecorderImage image = Sample(3);
    Fixture fixture;
    TForm1& window = fixture.window();
    auto* frames = window.findChild<QTableView*>("StringGrid1");
    // Column 0 holds the row headings; column 1 holds the first shown frame, and it is still empty
    // here.
    QCOMPARE(Cell(frames, frame_row::kCycle, 0), QStringLiteral("Цикл"));
    // Only the headings before an image.
    QCOMPARE(Cell(frames, 0, 1), QString());

    fixture.open(WriteImage(folder_, "sample.bin", image));
    // The opening position comes from the voted frame pointer through FirstFrameToShow. Both the
    // scroll bar and row 0 of column 1 must show that number.
    const std::uint32_t framePosition = FirstFrameToShow(VoteFramePointer(image));
    QCOMPARE(window.findChild<QScrollBar*>("ScrollBar1")->value(), int(framePosition));
    QCOMPARE(Cell(frames, 0, 1), QString::number(framePosition));
    ExpectMirrors(frames, window.screenModel().frames);
    // The overload viewer gets its opening position the same way, from its own voted pointer.
    const std::uint32_t overloadPosition = FirstOverloadToShow(VoteOverloadPointer(image));
    QCOMPARE(window.findChild<QScrollBar*>("ScrollBar2")->value(), int(overloadPosition));
    ExpectMirrors(window.findChild<QTableView*>("StringGrid2"), window.screenModel().overloads);
  }

  void scrollBarKeysAndWheelPageThroughFrames() {
    Fixture fixture;
    TForm1& window = fixture.window();
    // The window is shown and exposed before the file is opened, so key and wheel events reach a
    // visible grid.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    fixture.open(WriteImage(folder_, "sample.bin", Sample(4)));
    auto* bar = window.findChild<QScrollBar*>("ScrollBar1");
    auto* grid = window.findChild<QTableView*>("StringGrid1");
    // Setting the bar also moves the grid; row 0 of column 1 then reads 1000.
    bar->setValue(1000);
    QCOMPARE(Cell(grid, 0, 1), QStringLiteral("1000"));

    // Each key's expected position follows from the one before: Right adds 1, PageDown adds 6
    // (1001 to 1007), Left takes 1, PageUp takes 6 (1006 to 1000). End lands on 262138, whose six
    // shown frames end at the last frame, 262143. Home goes to 0.
    const std::pair<Qt::Key, int> keys[] = {{Qt::Key_Right, 1001}, {Qt::Key_PageDown, 1007}, {Qt::Key_Left, 1006},
                                            {Qt::Key_PageUp, 1000}, {Qt::Key_End, 262'138},  {Qt::Key_Home, 0}};
    for (const auto& [key, position] : keys) {
      // Keys go to the grid, not the bar, and the bar must move with them.
      QTest::keyClick(grid, key);
      QCOMPARE(bar->value(), position);
      QCOMPARE(Cell(grid, 0, 1), QString::number(position));
    }
    // An angle delta of -120 is one wheel notch toward the end. Starting from Home at 0, the test
    // only checks that the bar moved forward and that the grid agrees with it.
    QWheelEvent wheel(QPointF(20, 20), grid->viewport()->mapToGlobal(QPointF(20, 20)), {}, QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid->viewport(), &wheel);
    QVERIFY(bar->value() > 0);
    QCOMPARE(Cell(grid, 0, 1), QString::number(bar->value()));
  }

  void afterADamagedFileTheTablesKeepTheirTexts() {
    Fixture fixture;
    TForm1& window = fixture.window();
    fixture.open(WriteImage(folder_, "good.bin", Sample(5)));
    auto* grid = window.findChild<QTableView*>("StringGrid1");
    const QString shown = Cell(grid, 0, 1);
    RecorderImage damaged = Sample(6);
    // Flipping the first byte damages the file, so the second opening is expected to fail.
    damaged.bytes()[0] ^= 0xFF;
    fixture.open(WriteImage(folder_, "damaged.bin", damaged));
    auto* bar = window.findChild<QScrollBar*>("ScrollBar1");
    // The bar is set to 7, or to 8 when it already reads 7, so its value surely changes. The cell
    // must still show the text from the good file.
    bar->setValue(bar->value() == 7 ? 8 : 7);
    QCOMPARE(Cell(grid, 0, 1), shown);
  }

  void findFillsTheResultBoxAndChoosingMovesTheViewer() {
    RecorderImage image = Sample(8);
    for (std::uint32_t n = 0; n < layout::kFrameCount; ++n) {
      OperationalFrame frame = test::FullFrame();
      // Frames with n % 4 == 1 (1, 5, 9, 13, …) get load 115 and all others 50, so only every
      // fourth frame exceeds 110%.
      frame.loadPercent = n % 4 == 1 ? 115 : 50;
      samples::WriteFrame(image, n, frame);
    }
    // The stored sum is recomputed after the frames are rewritten, because the image was changed
    // after it was made.
    StoreImageSum(image);
    Fixture fixture;
    TForm1& window = fixture.window();
    fixture.open(WriteImage(folder_, "overloads.bin", image));
    auto* bar = window.findChild<QScrollBar*>("ScrollBar1");
    const int opened = bar->value();
    auto* condition = window.findChild<QComboBox*>("ComboBox1");
    auto* results = window.findChild<QComboBox*>("ComboBox2");
    auto* count = window.findChild<QLabel*>("Label16");
    QCOMPARE(condition->currentText(), QStringLiteral("M > 110%"));
    QCOMPARE(condition->currentIndex(), 0);

    QTest::mouseClick(window.findChild<QPushButton*>("Button1"), Qt::LeftButton);
    // One result per fourth frame. The label's count of 65536 is that quarter of kFrameCount,
    // which gives kFrameCount as 262144.
    QCOMPARE(results->count(), int(layout::kFrameCount / 4));
    QCOMPARE(count->text(), QStringLiteral("Всего 65536 записей"));
    QCOMPARE(results->currentText(), QStringLiteral("1  05.03.2017"));
    // The first result is chosen without moving the viewer.
    QCOMPARE(bar->value(), opened);
    // "▶" then visits it first; "◀" has nowhere to go from the first result.
    auto* previous = window.findChild<QPushButton*>("ButtonPrevious");
    QVERIFY(!previous->toolTip().isEmpty());
    QTest::mouseClick(window.findChild<QPushButton*>("ButtonNext"), Qt::LeftButton);
    // The first result is frame 1, so Next moves the viewer to position 1. Previous is disabled
    // because nothing comes before the first result.
    QCOMPARE(bar->value(), 1);
    QVERIFY(!previous->isEnabled());

    // Result index 2 is the third matching frame: 1, 5, then 9.
    emit results->activated(2);
    QCOMPARE(bar->value(), 9);
    QTest::mouseClick(window.findChild<QPushButton*>("ButtonNext"), Qt::LeftButton);
    // Next after 9 steps to the following match, 13, and the result box follows it.
    QCOMPARE(bar->value(), 13);
    QCOMPARE(results->currentText(), QStringLiteral("13  05.03.2017"));

    // Enter in the condition box runs the search of the typed condition.
    condition->lineEdit()->selectAll();
    // No frame loads more than 115, so a search for M > 125% finds nothing. The condition list
    // still has its five entries, because typed text is not added to it.
    QTest::keyClicks(condition->lineEdit(), "M > 125%");
    QTest::keyClick(condition->lineEdit(), Qt::Key_Return);
    // A typed text is not added to the list.
    QCOMPARE(condition->count(), 5);
    QCOMPARE(count->text(), QStringLiteral("Всего 0 записей"));
    QCOMPARE(results->count(), 0);
  }

  void cyclesSortADoubleClickShowsTheCyclesPeakAndEnterItsFirstFrame() {
    const RecorderImage image = Sample(3);
    Fixture fixture;
    TForm1& window = fixture.window();
    fixture.open(WriteImage(folder_, "cycles.bin", image));
    auto* table = window.findChild<QTableView*>("Grid_Cycles");
    // The expected values come from the cycles of the session's last read, the same data the table
    // is built from.
    const auto cycles = window.screenModel().session.lastRead->timedCycles().cycles();
    QVERIFY(cycles.size() > 2);
    QCOMPARE(table->model()->rowCount(), int(cycles.size()));

    // Sorting descending by peak load puts the greatest peak in row 0.
    table->sortByColumn(int(cycle_column::kPeakLoad), Qt::DescendingOrder);
    const auto peak = std::ranges::max(cycles, {}, &WorkingCycle::peakLoadPercent).peakLoadPercent;
    QCOMPARE(Cell(table, 0, int(cycle_column::kPeakLoad)), QString::number(peak));

    // The cycle in row 1: its peak is shown, the frame with its peak load.
    const std::uint32_t first = Cell(table, 1, int(cycle_column::kFirstFrame)).toUInt();
    // After sorting, rows no longer follow the cycle list, so the row-1 cycle is found by its
    // first frame.
    const WorkingCycle& cycle = *std::ranges::find(cycles, first, &WorkingCycle::firstFrame);
    // The load stored in the frame at peakFrame must equal the peak shown for that cycle.
    QCOMPARE(int(FrameAt(window.screenModel().session.lastRead->image(), cycle.peakFrame)[frame_field::kLoadPercent]),
             Cell(table, 1, int(cycle_column::kPeakLoad)).toInt());
    auto* bar = window.findChild<QScrollBar*>("ScrollBar1");
    auto* tabs = window.findChild<QTabWidget*>("PageControl1");
    // A double click shows the peak kLeadIn positions into the viewer, clamped to
    // kLastFramePosition near the end, and switches to tab index 2.
    emit table->doubleClicked(table->model()->index(1, 0));
    QCOMPARE(bar->value(), int(std::min(cycle.peakFrame - RecordViewer::kLeadIn, kLastFramePosition)));
    QVERIFY(window.screenModel().frames.showsMarked(RecordViewer::kLeadIn + 1));
    QCOMPARE(tabs->currentIndex(), 2);

    // Switching to the last tab first shows that Enter also changes the tab. Enter goes to the
    // cycle's first frame, not its peak.
    tabs->setCurrentIndex(int(main_window::kTabs.size()) - 1);
    table->setCurrentIndex(table->model()->index(1, 0));
    QTest::keyClick(table, Qt::Key_Return);
    QCOMPARE(bar->value(), int(std::min(first - RecordViewer::kLeadIn, kLastFramePosition)));
    QCOMPARE(tabs->currentIndex(), 2);
    QCOMPARE(table->toolTip(), ToQString(cycle_tab::kHint));
  }

  void cycleHeadingsStayWholeWhenSorted() {
    Fixture fixture;
    TForm1& window = fixture.window();
    // The last tab is made current before showing, so Grid_Cycles is laid out with real section
    // widths.
    window.findChild<QTabWidget*>("PageControl1")->setCurrentIndex(int(main_window::kTabs.size()) - 1);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* table = window.findChild<QTableView*>("Grid_Cycles");
    QHeaderView* header = table->horizontalHeader();
    // Room for the sort indicator is taken from the style, because a sorted column draws its mark
    // next to the heading.
    const int mark = header->style()->pixelMetric(QStyle::PM_HeaderMarkSize);
    for (int column = 0; column < header->count(); ++column) {
      // Sorting by each column in turn puts the indicator on that column. Then every line of its
      // heading, plus the indicator's room, must fit within the section.
      table->sortByColumn(column, Qt::DescendingOrder);
      const QString heading = table->model()->headerData(column, Qt::Horizontal).toString();
      for (const QString& line : heading.split('\n')) {
        QVERIFY2(header->fontMetrics().horizontalAdvance(line) + mark < header->sectionSize(column), qPrintable(line));
      }
    }
  }

  void remarksShowTheNumbersOfEmCliAndADoubleClickMovesTheViewerToThePeak() {
    const QString path = WriteImage(folder_, "remarks.bin", Sample(3));
    Fixture fixture;
    TForm1& window = fixture.window();
    fixture.open(path);
    const ImageFacts& facts = *window.screenModel().session.lastRead;

    // Each kind's line against em5-cli remarks --json and summary --json.
    auto* kinds = window.findChild<QTableWidget*>(ToQString(remarks_tab::kKindTable));
    // The kind list comes from remarks --json, and the per-kind episode counts from summary
    // --json, keyed as the kind's name followed by "Episodes".
    const QJsonArray listed = CliJson({"remarks", "--json", path})["kinds"].toArray();
    const QJsonObject counted = CliJson({"summary", "--json", path})["remarks"].toObject();
    QCOMPARE(kinds->rowCount(), int(listed.size()));
    for (int row = 0; row < kinds->rowCount(); ++row) {
      const QJsonObject kind = listed[row].toObject();
      QCOMPARE(kinds->item(row, int(remark_kind_column::kKind))->text(), kind["kindText"].toString());
      const QString episodes = kinds->item(row, int(remark_kind_column::kEpisodes))->text();
      QCOMPARE(episodes, QString::number(kind["episodeCount"].toInt()));
      QCOMPARE(episodes, QString::number(counted[kind["kind"].toString() + "Episodes"].toInt()));
      QCOMPARE(kinds->item(row, int(remark_kind_column::kWorst))->text(), kind["worst"].toString());
    }
    // The first kind must have episodes, so the checks below are not made against an empty table.
    QVERIFY(listed[0]["episodeCount"].toInt() > 0);

    // The worst first; sorted by the mass at the peak, the heaviest first.
    auto* table = window.findChild<QTableView*>(ToQString(remarks_tab::kTable));
    QCOMPARE(table->model()->rowCount(), int(facts.remarks().episodes().size()));
    // WorstFirstOrder yields indices into the episode list; its first index picks the episode the
    // unsorted table shows in row 0.
    const Episode& worst = facts.remarks().episodes()[WorstFirstOrder(facts.remarks().episodes())[0]];
    QCOMPARE(Cell(table, 0, int(remark_column::kPeakFrame)), QString::number(worst.peakFrame));
    table->sortByColumn(int(remark_column::kMass), Qt::DescendingOrder);
    // The heaviest episode is chosen by the same RemarkSortKey the table sorts on, and its cell
    // text is built with the screen model's decimal separator.
    const auto heaviest = std::ranges::max(facts.remarks().episodes(), {}, [&facts](const Episode& episode) {
      return RemarkSortKey(facts, episode, 0, remark_column::kMass);
    });
    const std::string& separator = window.screenModel().decimalSeparator();
    QCOMPARE(Cell(table, 0, int(remark_column::kMass)),
             ToQString(RemarkCellText(facts, heaviest, 0, remark_column::kMass, separator)));

    // After the mass sort, row 1's peak frame is read before clicking, because the click moves the
    // viewer and switches tabs.
    const std::uint32_t peak = Cell(table, 1, int(remark_column::kPeakFrame)).toUInt();
    // Tab 6 is made current and the window shown, so the remark table has real geometry for the
    // clicks.
    window.findChild<QTabWidget*>("PageControl1")->setCurrentIndex(6);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QModelIndex second = table->model()->index(1, 0);
    // The row is scrolled into view so that its visualRect is on screen when the clicks land
    // there.
    table->scrollTo(second);
    // A double click is a press, a release, then the second press.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(second).center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(second).center());
    // The viewer goes to peak minus kLeadIn, clamped to the last position, and the window switches
    // to tab 2.
    QCOMPARE(window.findChild<QScrollBar*>("ScrollBar1")->value(),
             int(std::min(peak - RecordViewer::kLeadIn, kLastFramePosition)));
    QCOMPARE(window.findChild<QTabWidget*>("PageControl1")->currentIndex(), 2);
  }

  void aClickOnThePlotMovesTheFrameViewerThere() {
    Fixture fixture;
    QCustomPlot* plot = OpenOnThePlot(fixture, WriteImage(folder_, "plot.bin", Sample(3)));
    QVERIFY(plot);
    TForm1& window = fixture.window();
    const auto timeline = window.screenModel().session.lastRead->timeline();
    // A timeline entry is one plot position; its frame field names the recorder frame shown there.
    const std::size_t position = timeline.size() / 3;
    // Zoomed in so far that a pixel holds less than a frame.
    plot->xAxis->setRange(double(position) - 50, double(position) + 50);
    plot->replot();
    const QPoint at(int(plot->xAxis->coordToPixel(double(position))), plot->axisRect()->center().y());
    QTest::mouseClick(plot, Qt::LeftButton, {}, at);
    const std::uint32_t frame = timeline[position].frame;
    // The viewer goes to the frame of the clicked position, clamped to kLastFramePosition.
    QCOMPARE(window.findChild<QScrollBar*>("ScrollBar1")->value(), int(std::min(frame, kLastFramePosition)));
  }

  void theViewerMarkFollowsTheFrameViewerWhereverItGoes() {
    Fixture fixture;
    QCustomPlot* plot = OpenOnThePlot(fixture, WriteImage(folder_, "mark.bin", Sample(3)));
    QVERIFY(plot);
    TForm1& window = fixture.window();
    auto* mark = plot->findChild<QCPItemRect*>(ToQString(plot_tab::kViewerMarks[0]));
    const auto timeline = window.screenModel().session.lastRead->timeline();
    // The first position of the frames in view: the viewer shows frames n to n + 5.
    const auto markedFrom = [&](std::uint32_t n) {
      std::optional<std::uint32_t> first;
      for (std::uint32_t frame = n; frame < n + kFramesShown; ++frame) {
        if (const auto at = PositionOfFrame(timeline, frame)) first = std::min(first.value_or(*at), *at);
      }
      return double(*first) - 0.5;
    };
    auto* bar = window.findChild<QScrollBar*>("ScrollBar1");
    auto* grid = window.findChild<QTableView*>("StringGrid1");
    // The frame viewer's tab is made current before the moves, which the later keyClicks on the
    // grid rely on.
    window.findChild<QTabWidget*>("PageControl1")->setCurrentIndex(2);
    bar->setValue(1000);
    QCOMPARE(mark->topLeft->coords().x(), markedFrom(1000));
    // PageDown steps six frames, from 1000 to 1006, as in the keyboard test.
    QTest::keyClick(grid, Qt::Key_PageDown);
    QCOMPARE(mark->topLeft->coords().x(), markedFrom(1006));
    QTest::keyClick(grid, Qt::Key_End);
    // The end position is read back from the bar instead of being assumed.
    QCOMPARE(mark->topLeft->coords().x(), markedFrom(bar->value()));
    QVERIFY(mark->visible());
  }

  void atTheOpeningPositionTheViewerMarksAreNarrow() {
    Fixture fixture;
    QCustomPlot* plot = OpenOnThePlot(fixture, WriteImage(folder_, "opening.bin", Sample(3)));
    QVERIFY(plot);
    // The viewer shows the newest frames and the oldest after them, which
    // lie at the two ends of the time axis: two marks of a few pixels.
    int marks = 0;
    for (std::string_view name : plot_tab::kViewerMarks) {
      auto* mark = plot->findChild<QCPItemRect*>(ToQString(name));
      if (!mark->visible()) continue;
      ++marks;
      // Width in pixels of each visible mark; each must be at least 2.5 and under 10.
      const double pixels = plot->xAxis->coordToPixel(mark->bottomRight->coords().x()) -
                            plot->xAxis->coordToPixel(mark->topLeft->coords().x());
      QVERIFY2(pixels >= 2.5 && pixels < 10, qPrintable(QString::number(pixels)));
    }
    QCOMPARE(marks, 2);
  }

  void eachBandsLaneAndLegendEntryTellWhatItShows() {
    Fixture fixture;
    QCustomPlot* plot = OpenOnThePlot(fixture, WriteImage(folder_, "lanes.bin", Sample(3)));
    QVERIFY(plot);
    const QRect area = plot->axisRect()->rect();
    for (std::size_t b = 0; b < kPlotBands.size(); ++b) {
      // Over the lane, and over its caption left of the plot area.
      const int y = area.bottom() + 1 + int(b) * plotting::kLaneHeight + plotting::kLaneHeight / 2;
      // One point in the middle of the lane, and one 20 pixels left of the plot area, over the
      // lane's caption.
      for (const int x : {area.center().x(), area.left() - 20}) {
        QHelpEvent help(QEvent::ToolTip, QPoint(x, y), plot->mapToGlobal(QPoint(x, y)));
        QApplication::sendEvent(plot, &help);
        QCOMPARE(QToolTip::text(), ToQString(kPlotBands[b].hint));
      }
    }
    // Over the plot area itself, the plot's own hint is shown instead of a lane's.
    QHelpEvent over(QEvent::ToolTip, area.center(), plot->mapToGlobal(area.center()));
    QApplication::sendEvent(plot, &over);
    QCOMPARE(QToolTip::text(), ToQString(plot_tab::kHint));
    // Band 1's caption equals the text of event kind row 1, so exactly one legend label carries
    // that caption. Its parent widget must carry the event kind's hint.
    QCOMPARE(kPlotBands[1].caption, kEventKindRows[1].text);
    QStringList legendHints;
    for (const QLabel* label : fixture.window().findChildren<QLabel*>()) {
      if (label->text() == ToQString(kPlotBands[1].caption)) legendHints << label->parentWidget()->toolTip();
    }
    QCOMPARE(legendHints, QStringList{ToQString(kEventKindRows[1].hint)});
  }

  void aShiftDragSelectsASpanWhoseMenuExportsItsFramesAndPreviewsTheirReport() {
    Fixture fixture;
    const QString path = WriteImage(folder_, "span.bin", Sample(3));
    QCustomPlot* plot = OpenOnThePlot(fixture, path);
    QVERIFY(plot);
    TForm1& window = fixture.window();
    const auto timeline = window.screenModel().session.lastRead->timeline();
    auto* menu = window.findChild<QMenu*>(ToQString(main_window::kSpanMenu));
    // Finds a span menu action by the name the window gives it.
    const auto item = [menu](const main_window::MenuItem& item) {
      return menu->findChild<QAction*>(ToQString(item.name));
    };
    // Where the ring wraps from frame 262143 to frame 0, and a span across it.
    std::uint32_t wrap = 1;
    while (wrap < timeline.size() && timeline[wrap].frame > timeline[wrap - 1].frame) ++wrap;
    // When the timeline never wraps, wrap equals its size, and the wrap span below would fall
    // outside the timeline.
    QVERIFY2(wrap < timeline.size(), "the sample's write position lies inside the ring");
    // Two spans of 81 positions: one inside the ring, and one from 40 positions before the wrap to
    // 40 after it.
    const PositionRun spans[] = {{.first = 1000, .last = 1080}, {.first = wrap - 40, .last = wrap + 40}};
    for (const PositionRun& span : spans) {
      // A 100-position margin on each side keeps both drag ends well inside the visible axis.
      plot->xAxis->setRange(span.first - 100.0, span.last + 100.0);
      plot->replot();
      // Just inside the first and the last frame of the span.
      ShiftDrag(plot, span.first - 0.4, span.last + 0.4);
      QVERIFY(menu->isVisible());
      menu->hide();

      // Plot positions are turned into recorder frames. Over the wrap the first frame is near
      // 262143 and the last is near 0.
      const std::uint32_t first = timeline[span.first].frame;
      const std::uint32_t last = timeline[span.last].frame;
      const QString csv = folder_.filePath(QStringLiteral("span-%1.csv").arg(first));
      // The queued answer is the file name the save dialog returns for the next export.
      fixture.dialogs().csvAnswers.push_back(csv);
      item(main_window::kSpanCsvItem)->trigger();
      QFile written(csv);
      QVERIFY(written.open(QIODevice::ReadOnly));
      const QByteArray exported = written.readAll();
      // The same CSV as em5-cli frames, in time order: over the wrap the
      // frames up to 262143, then from 0 on.
      const bool wraps = first > last;
      // A wrapped span is two tool runs, first to 262143 and then 0 to last. CsvRows drops the
      // second run's mark and heading, so the two parts join as one file.
      const QByteArray expected = wraps ? CliFramesCsv(path, first, layout::kFrameCount - 1) +
                                              CsvRows(CliFramesCsv(path, 0, last))
                                        : CliFramesCsv(path, first, last);
      // A minimum size keeps a tool timeout from passing as a match of two empty outputs.
      QVERIFY(expected.size() > 1000);
      QCOMPARE(exported, expected);

      // Previews are cleared so that only this trigger's preview is counted.
      fixture.dialogs().previews.clear();
      item(main_window::kSpanReportItem)->trigger();
      QCOMPARE(fixture.dialogs().previews.size(), 1u);
      const printing::FontMeasure measure;
      reports::DocumentCollector report(reports::kA4Landscape, reports::ReportTitle(window.screenModel()));
      // The report's ranges are split at the wrap just like the CSV, then composed and footed with
      // today's trace. Only the texts are compared with the preview.
      const std::vector<range_dialog::FrameRange> ranges =
          wraps ? std::vector<range_dialog::FrameRange>{{first, layout::kFrameCount - 1}, {0, last}}
                : std::vector<range_dialog::FrameRange>{{first, last}};
      reports::ComposeOperationalReport(window.screenModel().session.lastRead->image(), ranges,
                                        reports::ReportTitle(window.screenModel()),
                                        window.screenModel().decimalSeparator(), measure, report);
      reports::AddPageFooters(
          report.document(),
          reports::TraceOf(*window.screenModel().session.lastRead, reports::Today(), kVersion), measure);
      QCOMPARE(Texts(fixture.dialogs().previews.front().document), Texts(report.document()));
    }
    QVERIFY(fixture.dialogs().messages.isEmpty());
    // One CSV file name was offered for each of the two spans.
    QCOMPARE(fixture.dialogs().offeredCsvNames.size(), 2);

    // The same export named .xlsx is an Excel workbook (tests/cli/workbook_test
    // reads em5-cli's back).
    const QString workbook = folder_.filePath("span.xlsx");
    fixture.dialogs().csvAnswers.push_back(workbook);
    item(main_window::kSpanCsvItem)->trigger();
    QFile book(workbook);
    QVERIFY(book.open(QIODevice::ReadOnly));
    // An .xlsx workbook is a ZIP package, and a ZIP file starts with this local file header
    // signature.
    QVERIFY(book.read(4) == QByteArray("PK\x03\x04", 4));
    QVERIFY(fixture.dialogs().messages.isEmpty());

    // More than 2,000 frames: the range dialog's refusal, no report.
    fixture.dialogs().previews.clear();
    // Dragging from 100 to 4000 selects 3901 positions, more than the range dialog's limit of
    // 2,000 frames.
    plot->xAxis->setRange(0, 5000);
    plot->replot();
    ShiftDrag(plot, 100, 4000);
    item(main_window::kSpanReportItem)->trigger();
    QCOMPARE(fixture.dialogs().messages, QStringList{ToQString(range_dialog::kTooManyFrames)});
    QVERIFY(fixture.dialogs().previews.empty());

    // A CSV that cannot be written says why.
    fixture.dialogs().messages.clear();
    // The answer names a file inside a folder that does not exist, so opening it for writing
    // fails.
    fixture.dialogs().csvAnswers.push_back(folder_.filePath("no-such-folder/span.csv"));
    item(main_window::kSpanCsvItem)->trigger();
    QCOMPARE(fixture.dialogs().messages, QStringList{"Файл не удалось открыть для записи! (папка не найдена)"});
  }

  void aLongValueIsShortenedAndShownWholeInItsTooltip() {
    RecorderImage image = Sample(9);
    // The failure callback ignores errors; the QVERIFY on the next line catches a missing
    // identification.
    auto crane = DecodeCraneIdentification(image, [](const Failure&) {});
    QVERIFY(crane);
    crane->maker = "ОАО «Камышинский крановый завод им. Ко»";
    // Both stored copies are rewritten so that the changed maker is in each, and the image sum is
    // then recomputed.
    for (const auto copy : {samples::Copy::Primary, samples::Copy::Backup}) {
      samples::WriteCraneIdentification(image, copy, *crane);
    }
    StoreImageSum(image);
    Fixture fixture;
    TForm1& window = fixture.window();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    fixture.open(WriteImage(folder_, "long-maker.bin", image));
    auto* maker = window.findChild<QLabel*>("Label_IzgotKran");
    // The label keeps the whole text. Shortening comes from its fixed width, which the text's
    // advance exceeds.
    QCOMPARE(maker->text(), ToQString(crane->maker));
    QCOMPARE(maker->toolTip(), ToQString(crane->maker));
    QVERIFY(maker->fontMetrics().horizontalAdvance(maker->text()) > maker->width());
    const SummaryLabel& label = LabelOf(SummaryLabelId::Label_IzgotKran);
    // The clipped label must end before the caption of the registration number label begins, and
    // its width must be exactly the room ValueRoom gives the maker label.
    QVERIFY(maker->geometry().right() < LabelOf(SummaryLabelId::Label_RegNum).captionAt.x);
    QCOMPARE(maker->width(), ValueRoom(label));
  }

  void windowScreenModelAndCliShowTheSameTexts() {
    const QString path = WriteImage(folder_, "same.bin", Sample(10));
    Fixture fixture;
    TForm1& window = fixture.window();
    fixture.open(path);

    QProcess cli;
    // The tool runs with the system environment and the system locale's name, so its number
    // formatting matches the window's.
    cli.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    cli.start(QStringLiteral(EM5_CLI_PATH),
              {"summary", "--json", "--locale", QLocale::system().name(), path});
    QVERIFY(cli.waitForFinished(30000));
    const QJsonObject summary = QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
    const QJsonObject labels = summary["labels"].toObject();
    // The JSON must hold exactly one entry per summary label, with nothing extra.
    QCOMPARE(labels.size(), int(kSummaryLabelCount));
    for (const SummaryLabel& label : kSummaryLabels) {
      const QString name = ToQString(label.name);
      const QString model = ToQString(window.screenModel().summary.text(label.id));
      // For every label, the window's QLabel, the screen model and the tool must show the same
      // text.
      QCOMPARE(window.findChild<QLabel*>(name)->text(), model);
      QCOMPARE(labels[name].toString(), model);
    }
    // The opening positions of both viewers must also agree between the tool and the screen model.
    QCOMPARE(summary["framePosition"].toInt(), int(window.screenModel().frames.position()));
    QCOMPARE(summary["overloadPosition"].toInt(), int(window.screenModel().overloads.position()));
  }

 private:
  // Lives as long as the test object and is shared by every slot; QTemporaryDir removes the folder
  // and its files when destroyed.
  QTemporaryDir folder_;
};

}  // namespace em5::ui

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because Q_OBJECT is declared in this .cpp.
QTEST_MAIN(em5::ui::WindowScreensTest)
#include "window_screens_test.moc"
