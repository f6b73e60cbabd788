// The window at sizes other than its design size and from the keyboard:
// tabs that fill the window and scroll rather than cut, keys that never get
// stuck in a table.
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QMenu>
#include <qcustomplot.h>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QHelpEvent>

#include "samples/sample_image.h"
#include "screens/frame_viewer.h"
#include "screens/main_window.h"
#include "screens/cycle_table.h"
#include "screens/plot_tab.h"
#include "screens/remarks_tab.h"
#include "support/window_fixture.h"
#include "toolkit/qt_text.h"
#include "ui/paths.h"

namespace em5::ui {

namespace {

// Writes the sample into the test's folder and returns its path; every test writes the same name,
// overwriting the previous test's file. A failed write ends the run through qFatal.
QString WriteSample(const QTemporaryDir& folder) {
  const QString path = folder.filePath("sample.bin");
  if (!samples::WriteSampleFile(samples::MakeSampleImage({}), samples::SampleForm::Archive, ToPath(path)).written()) {
    qFatal("cannot write");
  }
  return path;
}

QTabWidget* Tabs(TForm1& window) { return window.findChild<QTabWidget*>(ToQString(main_window::kPageControl)); }

// The window shown and active on a tab.
bool ShowOn(TForm1& window, std::size_t tab) {
  // The tab is chosen before the window is shown, so it is already current when the window first
  // appears.
  Tabs(window)->setCurrentIndex(static_cast<int>(tab));
  window.show();
  window.activateWindow();
  // True only if the window became active within the default wait of qWaitForWindowActive.
  return QTest::qWaitForWindowActive(&window);
}

QTableView* FrameGrid(TForm1& window) { return window.findChild<QTableView*>(ToQString(kFrameViewerTable.grid)); }

QScrollBar* FrameScrollBar(TForm1& window) {
  return window.findChild<QScrollBar*>(ToQString(kFrameViewerTable.scrollBar));
}

// `widget`'s rectangle `inside` it, in the coordinates of `ancestor`.
QRect MappedTo(const QWidget* widget, QRect inside, const QWidget* ancestor) {
  // Only the top-left corner is mapped, with the size kept, which holds because mapping between
  // widgets moves a rectangle without scaling it.
  return {widget->mapTo(ancestor, inside.topLeft()), inside.size()};
}

}  // namespace

class WindowLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  // The folder is created with the test object, so every test in this class shares the same
  // folder.
  void init() { QVERIFY(folder_.isValid()); }

  void everyFrameRowAndTheFindButtonCanBeReachedInASmallWindow_data() {
    QTest::addColumn<QSize>("client");
    QTest::newRow("700 × 500") << QSize(700, 500);
    // 640 by 480 is the smallest window size tried.
    QTest::newRow("the smallest") << QSize(640, 480);
  }

  void everyFrameRowAndTheFindButtonCanBeReachedInASmallWindow() {
    QFETCH(QSize, client);
    Fixture fixture;
    TForm1& window = fixture.window();
    fixture.open(WriteSample(folder_));
    window.resize(client);
    QVERIFY(ShowOn(window, main_window::kFrameViewerTabIndex));
    auto* page = window.findChild<QWidget*>(ToQString(main_window::kTabs[main_window::kFrameViewerTabIndex].name));
    auto* area = page->findChild<QScrollArea*>();
    auto* grid = FrameGrid(window);
    // At these sizes the page's contents must be taller than its viewport, so the page scrolls
    // instead of cutting off.
    QVERIFY2(area->viewport()->height() < area->widget()->height(), "the page scrolls");
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
      // Column 1 is used because column 0 holds the row headings.
      const QRect cell = grid->visualRect(grid->model()->index(row, 1));
      // Every row's cell must lie whole inside the grid's viewport, so the grid shows all its rows
      // without scrolling on its own.
      QVERIFY2(grid->viewport()->rect().contains(cell),
               qPrintable(QStringLiteral("row %1 at %2 + %3 inside a table %4 high")
                              .arg(row).arg(cell.top()).arg(cell.height()).arg(grid->viewport()->height())));
      // Each row must be at least one font line tall.
      QVERIFY(cell.height() >= grid->fontMetrics().height());
      const QRect onPage = MappedTo(grid->viewport(), cell, area->widget());
      // Asks the page to scroll the cell's centre into view, with a margin of one row height above
      // and below, so the whole cell is brought into view.
      area->ensureVisible(onPage.center().x(), onPage.center().y(), 0, onPage.height());
      // After scrolling, the cell, mapped into the page's viewport, must lie wholly inside it.
      QVERIFY2(area->viewport()->rect().contains(MappedTo(grid->viewport(), cell, area->viewport())),
               qPrintable(QStringLiteral("row %1 scrolled into view").arg(row)));
    }
    // A heading cut short in the narrow table shows whole in its tooltip.
    const QRect heading = grid->visualRect(grid->model()->index(frame_row::kCheck, 0));
    // The heading text of the check row must be wider than its cell, so the heading is cut short
    // in the narrow table.
    QVERIFY(grid->fontMetrics().horizontalAdvance(grid->model()->index(frame_row::kCheck, 0).data().toString()) >
            heading.width());
    // The tooltip event is sent at the heading's centre, with the matching global position, as a
    // hover would send it.
    QHelpEvent help(QEvent::ToolTip, heading.center(), grid->viewport()->mapToGlobal(heading.center()));
    QApplication::sendEvent(grid->viewport(), &help);
    QCOMPARE(QToolTip::text(), QString("Контрольная сумма"));

    auto* find = window.findChild<QPushButton*>("Button1");
    // The "Найти" button's right edge, taken in page coordinates, must lie left of the viewport's
    // width, so it is reached without scrolling sideways.
    const QRect findOnPage = MappedTo(find, find->rect(), area->widget());
    QVERIFY2(findOnPage.right() < area->viewport()->width(), "\"Найти\" within the window's width");
  }

  void thePlotFillsItsTabAndFollowsItsSize() {
    Fixture fixture;
    TForm1& window = fixture.window();
    fixture.open(WriteSample(folder_));
    window.resize(1000, 700);
    QVERIFY(ShowOn(window, main_window::kPlotTabIndex));
    auto* page = window.findChild<QWidget*>(ToQString(main_window::kTabs[main_window::kPlotTabIndex].name));
    auto* plot = window.findChild<QWidget*>(ToQString(plot_tab::kPlot));
    const QSize before = plot->size();
    // At 1000 by 700 the plot must take more than nine tenths of the page's height and three
    // quarters of its width.
    QVERIFY(before.height() > page->height() * 9 / 10);
    QVERIFY(before.width() > page->width() * 3 / 4);
    window.resize(1600, 1000);
    // Growing the window by 600 by 300 must grow the plot by exactly as much; QTRY_COMPARE waits
    // for the layout to settle.
    QTRY_COMPARE(plot->size(), before + QSize(600, 300));
    QVERIFY(page->rect().contains(QRect(plot->mapTo(page, QPoint()), plot->size())));
  }

  void tabLeavesTheGridAndReachesTheSearchPanel() {
    Fixture fixture;
    TForm1& window = fixture.window();
    QVERIFY(openOnTheFrameViewer(fixture));
    auto* grid = FrameGrid(window);
    auto* bar = FrameScrollBar(window);
    grid->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), grid);
    // The scroll bar's position is kept, so the test can show that Tab left the grid without also
    // scrolling the frames.
    const int position = bar->value();
    QTest::keyClick(grid, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != grid);
    QCOMPARE(bar->value(), position);

    QStringList reached;
    // Tab is pressed at most twelve times until "Button1" has the focus; the names passed on the
    // way are printed if it is never reached.
    for (int press = 0; press < 12 && QApplication::focusWidget() != window.findChild<QWidget*>("Button1"); ++press) {
      reached << QApplication::focusWidget()->objectName();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QVERIFY2(QApplication::focusWidget() == window.findChild<QWidget*>("Button1"), qPrintable(reached.join(", ")));
    // Shift+Tab from "Button1" must move the focus back off it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QVERIFY(QApplication::focusWidget() != window.findChild<QWidget*>("Button1"));
  }

  void ctrlTabAndCtrlPageKeysSwitchTabsFromTheGrid() {
    Fixture fixture;
    TForm1& window = fixture.window();
    QVERIFY(openOnTheFrameViewer(fixture));
    auto* grid = FrameGrid(window);
    auto* bar = FrameScrollBar(window);
    const int position = bar->value();
    // Each entry pairs a key and modifiers with the tab index expected afterwards: Ctrl+Tab and
    // Ctrl+PageDown go to tab 3, Ctrl+Shift+Tab and Ctrl+PageUp to tab 1.
    const struct {
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      int tab;
    } presses[] = {
        {Qt::Key_Tab, Qt::ControlModifier, 3},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 1},
        {Qt::Key_PageDown, Qt::ControlModifier, 3},
        {Qt::Key_PageUp, Qt::ControlModifier, 1},
    };
    for (const auto& press : presses) {
      grid->setFocus();
      QTest::keyClick(grid, press.key, press.modifiers);
      QCOMPARE(Tabs(window)->currentIndex(), press.tab);
      // An unchanged scroll bar shows the grid did not treat the key as a move through the frames.
      QCOMPARE(bar->value(), position);
      // The frame viewer tab is restored after each press, so every press starts from the grid on
      // that tab.
      Tabs(window)->setCurrentIndex(int(main_window::kFrameViewerTabIndex));
    }
  }

  // Tab and Shift+Tab leave every table the window lists rows in, and a
  // table with the focus shows its focus ring.
  void tabAndShiftTabLeaveEveryTable() {
    Fixture fixture;
    TForm1& window = fixture.window();
    fixture.open(WriteSample(folder_));
    const struct {
      std::size_t tab;
      std::string_view table;
    } tables[] = {{5, cycle_tab::kTable}, {6, remarks_tab::kTable}};
    for (const auto& [tab, name] : tables) {
      QVERIFY(ShowOn(window, tab));
      auto* table = window.findChild<QTableView*>(ToQString(name));
      table->setFocus();
      QTRY_COMPARE(QApplication::focusWidget(), table);
      // A current cell is set before the ring is checked, so the check runs with a cell selected.
      table->setCurrentIndex(table->model()->index(0, 0));
      QVERIFY2(FocusRingShown(*table), name.data());
      for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        table->setFocus();
        QTest::keyClick(table, key);
        QVERIFY2(QApplication::focusWidget() != table, name.data());
        // Column 0 staying current shows that Tab and Shift+Tab leave the table instead of moving
        // between its cells.
        QCOMPARE(table->currentIndex().column(), 0);
      }
      // Once the focus has left, the table's focus ring must be gone.
      QVERIFY2(!FocusRingShown(*table), name.data());
    }
  }

  // The remarks fill their tab as the cycles do: maximised on a large
  // screen, the episodes' table takes the height the kinds leave.
  void theRemarksFillTheirTab() {
    Fixture fixture;
    TForm1& window = fixture.window();
    fixture.open(WriteSample(folder_));
    window.resize(1900, 1000);
    QVERIFY(ShowOn(window, 6));
    auto* page = window.findChild<QWidget*>(ToQString(main_window::kTabs[6].name));
    auto* table = window.findChild<QTableView*>(ToQString(remarks_tab::kTable));
    // At 1900 by 1000 the table must take more than nine tenths of the page's width and six tenths
    // of its height.
    QVERIFY(table->width() > page->width() * 9 / 10);
    QVERIFY(table->height() > page->height() * 6 / 10);
    // The viewport height divided by the default row height must exceed 30, so more than thirty
    // rows show at once.
    QVERIFY(table->viewport()->height() / table->verticalHeader()->defaultSectionSize() > 30);
  }

  // Enter on an episode does what a double click does: the frame viewer
  // shows the peak frame marked, the frames before it in view.
  void enterOnAnEpisodeShowsItsPeakAmongTheFramesBeforeIt() {
    Fixture fixture;
    TForm1& window = fixture.window();
    fixture.open(WriteSample(folder_));
    QVERIFY(ShowOn(window, 6));
    auto* table = window.findChild<QTableView*>(ToQString(remarks_tab::kTable));
    table->setFocus();
    table->setCurrentIndex(table->model()->index(2, 0));
    // The peak frame is read from the third row's peak-frame column as text and turned into a
    // number.
    const std::uint32_t peak =
        table->model()->index(2, int(remark_column::kPeakFrame)).data().toString().toUInt();
    // Key_Enter with KeypadModifier is the keypad's Enter key.
    QTest::keyClick(table, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(Tabs(window)->currentIndex(), int(main_window::kFrameViewerTabIndex));
    const RecordViewer& frames = window.screenModel().frames;
    // The viewer starts kLeadIn frames before the peak, so with a peak of 100 the position is 100
    // minus kLeadIn, and the peak is the (kLeadIn + 1)th frame column, column 0 holding the
    // headings.
    QCOMPARE(frames.position(), peak - RecordViewer::kLeadIn);
    QCOMPARE(frames.cell(frame_row::kIndex, RecordViewer::kLeadIn + 1), std::to_string(peak));
    QVERIFY(frames.showsMarked(RecordViewer::kLeadIn + 1));
    // Column 1, the first frame shown, is a frame before the peak and must not be marked.
    QVERIFY(!frames.showsMarked(1));
  }

  // The plot from the keyboard: zoom, pan, a span selected and its menu.
  void thePlotIsWorkedFromTheKeyboard() {
    Fixture fixture;
    TForm1& window = fixture.window();
    fixture.open(WriteSample(folder_));
    QVERIFY(ShowOn(window, main_window::kPlotTabIndex));
    auto* plot = window.findChild<QCustomPlot*>(ToQString(plot_tab::kPlot));
    plot->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(plot));
    QVERIFY(FocusRingShown(*plot));
    const QCPRange whole = plot->xAxis->range();
    QTest::keyClick(plot, Qt::Key_Plus);
    // Plus halves the width of the x range; Right then moves its lower end up, so the view has
    // panned.
    QCOMPARE(plot->xAxis->range().size(), whole.size() / 2);
    const QCPRange zoomed = plot->xAxis->range();
    QTest::keyClick(plot, Qt::Key_Right);
    QVERIFY(plot->xAxis->range().lower > zoomed.lower);
    QTest::keyClick(plot, Qt::Key_Minus);
    QTest::keyClick(plot, Qt::Key_Home);
    // Minus followed by Home must restore the whole range exactly as it was.
    QCOMPARE(plot->xAxis->range(), whole);

    auto* mark = plot->findChild<QCPItemRect*>(ToQString(plot_tab::kSpanMark));
    // Two presses of Shift+Right select a span whose mark must be shown and wider than a tenth of
    // the whole range.
    QTest::keyClick(plot, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(plot, Qt::Key_Right, Qt::ShiftModifier);
    QVERIFY(mark->visible());
    QVERIFY(mark->bottomRight->coords().x() - mark->topLeft->coords().x() > whole.size() / 10);
    auto* menu = window.findChild<QMenu*>(ToQString(main_window::kSpanMenu));
    // Return opens the span menu; once the menu is hidden, Escape clears the selection and the
    // mark is hidden.
    QTest::keyClick(plot, Qt::Key_Return);
    QVERIFY(menu->isVisible());
    menu->hide();
    QTest::keyClick(plot, Qt::Key_Escape);
    QVERIFY(!mark->visible());
  }

  // A trace switched on is seen whole: its axis fitted to what it holds.
  void aTraceSwitchedOnHasItsAxisFittedToItsValues() {
    Fixture fixture;
    TForm1& window = fixture.window();
    fixture.open(WriteSample(folder_));
    QVERIFY(ShowOn(window, main_window::kPlotTabIndex));
    auto* plot = window.findChild<QCustomPlot*>(ToQString(plot_tab::kPlot));
    // Checking trace 5's box switches on the graph with the same index in the plot.
    window.findChild<QCheckBox*>(ToQString(kPlotTraces[5].name))->setChecked(true);
    const QCPGraph* wind = plot->graph(5);
    bool found = false;
    // found reports whether the graph has any values inside the current x range; the range is
    // taken over both signs of the values.
    const QCPRange values = wind->getValueRange(found, QCP::sdBoth, plot->xAxis->range());
    QVERIFY(found);
    const QCPRange axis = wind->valueAxis()->range();
    QVERIFY2(axis.lower <= values.lower && axis.upper >= values.upper,
             qPrintable(QString("axis %1..%2, values %3..%4").arg(axis.lower).arg(axis.upper).arg(values.lower).arg(values.upper)));
    // The axis must contain every value yet be less than one fifth wider than the values' span.
    QVERIFY(axis.size() < values.size() * 1.2);
  }

 private:
  // Whether the widget's focus ring is drawn over it.
  static bool FocusRingShown(const QWidget& widget) {
    // A ring counts as shown when one direct child lets mouse events through, is visible and
    // covers exactly the widget's rectangle.
    for (const QWidget* child : widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (child->testAttribute(Qt::WA_TransparentForMouseEvents) && child->isVisible() && child->rect() == widget.rect()) {
        return true;
      }
    }
    return false;
  }

  // The sample opened, the window shown and active on the frame viewer.
  bool openOnTheFrameViewer(Fixture& fixture) {
    // Opens the sample, then shows the window on the frame viewer tab; returns whether the window
    // became active.
    fixture.open(WriteSample(folder_));
    return ShowOn(fixture.window(), main_window::kFrameViewerTabIndex);
  }

  // Shared by all tests and removed with the test object, together with every sample written into
  // it.
  QTemporaryDir folder_;
};

}  // namespace em5::ui

QTEST_MAIN(em5::ui::WindowLayoutTest)
#include "window_layout_test.moc"
