// The window at sizes other than its design size and from the keyboard:
// tabs that fill the window and scroll rather than cut, keys that never get
// stuck in a table.
#include <QApplication>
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
#include "screens/plot_tab.h"
#include "support/window_fixture.h"
#include "toolkit/qt_text.h"
#include "ui/paths.h"

namespace em5::ui {

namespace {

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
  Tabs(window)->setCurrentIndex(static_cast<int>(tab));
  window.show();
  window.activateWindow();
  return QTest::qWaitForWindowActive(&window);
}

QTableView* FrameGrid(TForm1& window) { return window.findChild<QTableView*>(ToQString(kFrameViewerTable.grid)); }

QScrollBar* FrameScrollBar(TForm1& window) {
  return window.findChild<QScrollBar*>(ToQString(kFrameViewerTable.scrollBar));
}

// `widget`'s rectangle `inside` it, in the coordinates of `ancestor`.
QRect MappedTo(const QWidget* widget, QRect inside, const QWidget* ancestor) {
  return {widget->mapTo(ancestor, inside.topLeft()), inside.size()};
}

}  // namespace

class WindowLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QVERIFY(folder_.isValid()); }

  void everyFrameRowAndTheFindButtonCanBeReachedInASmallWindow_data() {
    QTest::addColumn<QSize>("client");
    QTest::newRow("700 × 500") << QSize(700, 500);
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
    QVERIFY2(area->viewport()->height() < area->widget()->height(), "the page scrolls");
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
      const QRect cell = grid->visualRect(grid->model()->index(row, 1));
      QVERIFY2(grid->viewport()->rect().contains(cell),
               qPrintable(QStringLiteral("row %1 at %2 + %3 inside a table %4 high")
                              .arg(row).arg(cell.top()).arg(cell.height()).arg(grid->viewport()->height())));
      QVERIFY(cell.height() >= grid->fontMetrics().height());
      const QRect onPage = MappedTo(grid->viewport(), cell, area->widget());
      area->ensureVisible(onPage.center().x(), onPage.center().y(), 0, onPage.height());
      QVERIFY2(area->viewport()->rect().contains(MappedTo(grid->viewport(), cell, area->viewport())),
               qPrintable(QStringLiteral("row %1 scrolled into view").arg(row)));
    }
    // A heading cut short in the narrow table shows whole in its tooltip.
    const QRect heading = grid->visualRect(grid->model()->index(frame_row::kCheck, 0));
    QVERIFY(grid->fontMetrics().horizontalAdvance(grid->model()->index(frame_row::kCheck, 0).data().toString()) >
            heading.width());
    QHelpEvent help(QEvent::ToolTip, heading.center(), grid->viewport()->mapToGlobal(heading.center()));
    QApplication::sendEvent(grid->viewport(), &help);
    QCOMPARE(QToolTip::text(), QString("Контрольная сумма"));

    auto* find = window.findChild<QPushButton*>("Button1");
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
    QVERIFY(before.height() > page->height() * 9 / 10);
    QVERIFY(before.width() > page->width() * 3 / 4);
    window.resize(1600, 1000);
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
    const int position = bar->value();
    QTest::keyClick(grid, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != grid);
    QCOMPARE(bar->value(), position);

    QStringList reached;
    for (int press = 0; press < 12 && QApplication::focusWidget() != window.findChild<QWidget*>("Button1"); ++press) {
      reached << QApplication::focusWidget()->objectName();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QVERIFY2(QApplication::focusWidget() == window.findChild<QWidget*>("Button1"), qPrintable(reached.join(", ")));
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
      QCOMPARE(bar->value(), position);
      Tabs(window)->setCurrentIndex(int(main_window::kFrameViewerTabIndex));
    }
  }

 private:
  // The sample opened, the window shown and active on the frame viewer.
  bool openOnTheFrameViewer(Fixture& fixture) {
    fixture.open(WriteSample(folder_));
    return ShowOn(fixture.window(), main_window::kFrameViewerTabIndex);
  }

  QTemporaryDir folder_;
};

}  // namespace em5::ui

QTEST_MAIN(em5::ui::WindowLayoutTest)
#include "window_layout_test.moc"
