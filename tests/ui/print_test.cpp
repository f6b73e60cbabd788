// "Файл" → "Печать" driven as a user drives it: the card and the frame-range
// dialog with its messages, the report kind while a preview is open, and the
// frame viewer's context menu. Previews are recorded, not shown.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QFile>
#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimer>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "printing/page_painter.h"
#include "reports/information_card.h"
#include "reports/page_footer.h"
#include "reports/remarks_page.h"
#include "samples/sample_image.h"
#include "screens/main_window.h"
#include "support/window_fixture.h"
#include "ui/paths.h"
#include "ui/print_preview.h"
#include "ui/range_dialog.h"

namespace em5::ui {

namespace {

// Looks up the range dialog's line edit by the control's name, among all of the dialog's
// descendants.
QLineEdit* Field(TForm4& dialog, const range_dialog::Control& control) {
  return dialog.findChild<QLineEdit*>(ToQString(control.name));
}

// Takes a QObject so the same lookup finds an action under the main window and, in the
// context-menu test, under the frame grid.
QAction* Item(QObject& window, const main_window::MenuItem& item) {
  return window.findChild<QAction*>(ToQString(item.name));
}

}  // namespace

class PrintTest : public QObject {
  Q_OBJECT

 private slots:
  void cardBeforeAnyImageIsPreviewedWithTwoPages() {
    Fixture fixture;
    // No file has been opened, so the card is built from the window's initial state; the fixture
    // records the preview instead of showing it.
    Item(fixture.window(), main_window::kInformationCardItem)->trigger();
    QCOMPARE(fixture.dialogs().previews.size(), 1u);
    const auto& preview = fixture.dialogs().previews.front();
    QCOMPARE(preview.kind, ReportKind::InformationCard);
    // By the time trigger returns, the window's report kind is back to None.
    QCOMPARE(fixture.window().reportKind(), ReportKind::None);
    QCOMPARE(preview.document.pages.size(), 2u);
    QCOMPARE(preview.pdfName, QString::fromUtf8("Карта.pdf"));
  }

  void cardCopiesTheTabsOfTheOpenedImage() {
    QTemporaryDir folder;
    const QString path = folder.filePath("sample.bin");
    // The sample is written in Archive form to a temporary folder; checking written() makes a
    // failed write fail here rather than later in open.
    QVERIFY(samples::WriteSampleFile(samples::MakeSampleImage({}), samples::SampleForm::Archive, ToPath(path)).written());
    Fixture fixture;
    fixture.open(path);
    Item(fixture.window(), main_window::kInformationCardItem)->trigger();
    const reports::Document& card = fixture.dialogs().previews.at(0).document;
    const std::string title = reports::CardTitle(fixture.window().screenModel().summary);
    // The title built from the summary must end with the text shown in Label_MKran, and every page
    // of the card must carry that title as one of its texts.
    QVERIFY(title.ends_with(fixture.window().findChild<QLabel*>("Label_MKran")->text().toStdString()));
    for (const reports::Page& page : card.pages) {
      QVERIFY(std::any_of(page.content.texts.begin(), page.content.texts.end(),
                          [&title](const reports::TextItem& item) { return item.text == title; }));
    }
  }

  // Every document previewed ends each page with the line that traces it
  // to its file; the dossier is one of them.
  void everyPreviewedPageIsTracedToItsFile_data() {
    // The item column holds the action's object name, looked up with findChild when the test runs;
    // kind is carried as an int and compared as one.
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("kind");
    QTest::newRow("card") << ToQString(main_window::kInformationCardItem.name)
                          << static_cast<int>(ReportKind::InformationCard);
    QTest::newRow("remarks") << ToQString(main_window::kRemarksItem.name) << static_cast<int>(ReportKind::Remarks);
    QTest::newRow("dossier") << ToQString(main_window::kDossierItem.name) << static_cast<int>(ReportKind::Dossier);
  }
  void everyPreviewedPageIsTracedToItsFile() {
    QFETCH(QString, item);
    QFETCH(int, kind);
    QTemporaryDir folder;
    const QString path = folder.filePath("sample.bin");
    QVERIFY(samples::WriteSampleFile(samples::MakeSampleImage({}), samples::SampleForm::Archive, ToPath(path)).written());
    Fixture fixture;
    fixture.open(path);
    fixture.window().findChild<QAction*>(item)->trigger();
    QCOMPARE(fixture.dialogs().previews.size(), 1u);
    const auto& preview = fixture.dialogs().previews.front();
    QCOMPARE(static_cast<int>(preview.kind), kind);
    QCOMPARE(fixture.window().reportKind(), ReportKind::None);
    const auto& pages = preview.document.pages;
    // Only the dossier is held to a page count, more than three pages; the card and the remarks
    // may have any number.
    QVERIFY(kind != static_cast<int>(ReportKind::Dossier) || pages.size() > 3);
    const std::string traced = "Файл sample.bin · сумма образа ";
    // Every page ends with two texts: the last is its page-of text, numbered from one against the
    // total, for example page 2 of 4 gives PageOfText(2, 4); the one before it must start with the
    // line naming the file and the image sum.
    for (std::size_t i = 0; i < pages.size(); ++i) {
      const auto& texts = pages[i].content.texts;
      QCOMPARE(texts.back().text, reports::PageOfText(static_cast<int>(i) + 1, static_cast<int>(pages.size())));
      QVERIFY(texts[texts.size() - 2].text.starts_with(traced));
    }
  }

  void remarksArePreviewedAsTheirPageUnderItsName() {
    QTemporaryDir folder;
    const QString path = folder.filePath("sample.bin");
    QVERIFY(samples::WriteSampleFile(samples::MakeSampleImage({}), samples::SampleForm::Archive, ToPath(path)).written());
    Fixture fixture;
    fixture.open(path);
    Item(fixture.window(), main_window::kRemarksItem)->trigger();
    QCOMPARE(fixture.dialogs().previews.size(), 1u);
    const auto& preview = fixture.dialogs().previews.front();
    QCOMPARE(preview.kind, ReportKind::Remarks);
    QCOMPARE(fixture.window().reportKind(), ReportKind::None);
    QCOMPARE(preview.document.pages.size(), 1u);
    // The PDF name must start with "Замечания_"; the rest of the name is not checked, and it is
    // printed if the check fails.
    QVERIFY2(preview.pdfName.startsWith(QString::fromUtf8("Замечания_")), qPrintable(preview.pdfName));
    // The subtitle is computed from the opened screen model, and one text on the single page must
    // equal it.
    const std::string subtitle = reports::RemarksSubtitle(fixture.window().screenModel());
    const auto& texts = preview.document.pages[0].content.texts;
    QVERIFY(std::any_of(texts.begin(), texts.end(),
                        [&subtitle](const reports::TextItem& item) { return item.text == subtitle; }));
  }

  // The print dialog sets the printer's own paper; the document is painted
  // on A4 all the same, in its own orientation, with its own name.
  void paintRequestOnALetterPrinterPaintsA4_data() {
    QTest::addColumn<bool>("card");
    QTest::addColumn<QByteArray>("mediaBox");
    // MediaBox sizes are in points: 595 by 842 is A4 upright for the card, 842 by 595 is A4 lying
    // on its side for the operational report.
    QTest::newRow("card") << true << QByteArray("/MediaBox [0 0 595.000000 842.000000]");
    QTest::newRow("report") << false << QByteArray("/MediaBox [0 0 842.000000 595.000000]");
  }

  void paintRequestOnALetterPrinterPaintsA4() {
    QFETCH(bool, card);
    QFETCH(QByteArray, mediaBox);
    Fixture fixture;
    // The fillRange hook acts as the user in the range dialog: it sets the last frame to 99 and
    // presses OK, leaving the first at its design text "0", so the range 0 to 99 is accepted. The
    // card leaves this hook unused.
    fixture.dialogs().fillRange = [](TForm4& dialog) {
      Field(dialog, range_dialog::kLastField)->setText("99");
      QTest::mouseClick(dialog.findChild<QPushButton*>(ToQString(range_dialog::kOkButton.name)), Qt::LeftButton);
    };
    Item(fixture.window(), card ? main_window::kInformationCardItem : main_window::kOperationalReportItem)->trigger();
    QCOMPARE(fixture.dialogs().previews.size(), 1u);
    const reports::Document& document = fixture.dialogs().previews.front().document;
    QVERIFY(!document.title.empty());

    QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath("printed.pdf"));
    // The printer is set to Letter, upright, with no margins, so an A4 MediaBox in the output can
    // only come from PaintDocument overriding the printer's paper.
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
    QVERIFY(printing::PaintDocument(document, printer));
    QFile printed(folder.filePath("printed.pdf"));
    QVERIFY(printed.open(QIODevice::ReadOnly));
    const QByteArray bytes = printed.readAll();
    // One MediaBox per page, and each of them of the expected size, shows that every page was
    // painted on A4 in the document's orientation.
    QCOMPARE(bytes.count("/MediaBox"), static_cast<qsizetype>(document.pages.size()));
    QCOMPARE(bytes.count(mediaBox), static_cast<qsizetype>(document.pages.size()));
  }

  // The preview's orientation buttons show the document's own.
  void previewPressesTheDocumentsOrientation() {
    for (const reports::PageFormat& format : {reports::kA4Portrait, reports::kA4Landscape}) {
      const reports::Document document{.format = format, .title = "t", .pages = {reports::Page{.number = 1, .content = {}}}};
      // Both names come through QPrintPreviewDialog's own translations, so the comparison holds in
      // a translated build.
      const QString expected = format.orientation == reports::Orientation::Landscape
                                   ? QPrintPreviewDialog::tr("Landscape")
                                   : QPrintPreviewDialog::tr("Portrait");
      QStringList pressed;
      bool seen = false;
      // The zero-delay timer runs once events are processed while the preview is up: it finds the
      // preview dialog among the top-level widgets, collects its checked orientation actions and
      // rejects the dialog to end it. The checks after show rely on show returning only after that
      // rejection.
      QTimer::singleShot(0, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
          auto* dialog = qobject_cast<QPrintPreviewDialog*>(widget);
          if (!dialog) continue;
          seen = true;
          for (QAction* action : dialog->findChildren<QAction*>()) {
            const bool orientation = action->text() == QPrintPreviewDialog::tr("Landscape") ||
                                     action->text() == QPrintPreviewDialog::tr("Portrait");
            if (orientation && action->isChecked()) pressed << action->text();
          }
          dialog->reject();
        }
      });
      PrintPreview preview;
      preview.show(nullptr, document, "t.pdf");
      // seen proves the timer found a preview dialog; without it an empty pressed list could pass
      // unnoticed.
      QVERIFY(seen);
      QCOMPARE(pressed, QStringList{expected});
    }
  }

  void rangeDialogOpensWithItsDesignTexts() {
    Fixture fixture;
    QStringList shown;
    fixture.dialogs().fillRange = [&shown](TForm4& dialog) {
      shown << dialog.windowTitle();
      // The texts are gathered in kControls order, and only line edits and buttons add one; the
      // QVERIFY2 names any control the dialog lacks.
      for (const range_dialog::Control& control : range_dialog::kControls) {
        QWidget* widget = dialog.findChild<QWidget*>(ToQString(control.name));
        QVERIFY2(widget, control.name.data());
        if (auto* field = qobject_cast<QLineEdit*>(widget)) shown << field->text();
        if (auto* button = qobject_cast<QPushButton*>(widget)) shown << button->text();
      }
    };
    Item(fixture.window(), main_window::kOperationalReportItem)->trigger();
    // The dialog opens titled "Form4" with frames 0 to 262143 filled in and buttons "OK" and
    // "Cancel".
    QCOMPARE(shown, (QStringList{"Form4", "0", "262143", "OK", "Cancel"}));
  }

  // An empty message means the report is previewed. The rows bound a range: 0 to 1999, 2000
  // frames, passes, while 0 to 2000, 2001 frames, is too many; 262143 is the highest frame
  // accepted, so 262144 is wrong; a negative frame, or a first frame above the last, is wrong. 0
  // to 262143 lies within bounds but is too many. The non-numeric message quotes only the first
  // field's text.
  void rangesAreCheckedAsOkIsPressed_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("message");  // empty: the report is previewed
    const QString wrong = ToQString(range_dialog::kWrongRange);
    const QString tooMany = ToQString(range_dialog::kTooManyFrames);
    QTest::newRow("0-1999") << "0" << "1999" << QString();
    QTest::newRow("100-100") << "100" << "100" << QString();
    QTest::newRow("0-262143") << "0" << "262143" << tooMany;
    QTest::newRow("0-2000") << "0" << "2000" << tooMany;
    QTest::newRow("200-100") << "200" << "100" << wrong;
    QTest::newRow("0-262144") << "0" << "262144" << wrong;
    QTest::newRow("-1-10") << "-1" << "10" << wrong;
    QTest::newRow("5--1") << "5" << "-1" << wrong;
    QTest::newRow("abc") << "abc" << "xyz" << QString::fromUtf8("«abc» не является целым числом");
  }

  void rangesAreCheckedAsOkIsPressed() {
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, message);
    Fixture fixture;
    int result = -1;
    fixture.dialogs().fillRange = [&](TForm4& dialog) {
      Field(dialog, range_dialog::kFirstField)->setText(first);
      Field(dialog, range_dialog::kLastField)->setText(last);
      QTest::mouseClick(dialog.findChild<QPushButton*>(ToQString(range_dialog::kOkButton.name)), Qt::LeftButton);
      // The result is read inside the hook, straight after the click, while the dialog object
      // still exists.
      result = dialog.result();
    };
    Item(fixture.window(), main_window::kOperationalReportItem)->trigger();
    const bool accepted = message.isEmpty();
    // A refused range gives exactly one message and no preview; an accepted one gives no message
    // and one preview.
    QCOMPARE(fixture.dialogs().messages, accepted ? QStringList() : QStringList{message});
    QCOMPARE(result, accepted ? QDialog::Accepted : QDialog::Rejected);
    QCOMPARE(fixture.dialogs().previews.size(), accepted ? 1u : 0u);
    if (accepted) {
      QCOMPARE(fixture.dialogs().previews.front().kind, ReportKind::OperationalReport);
      // Before any image every frame is invalid: headings and footer only.
      QCOMPARE(fixture.dialogs().previews.front().document.pages.size(), 1u);
    }
    QCOMPARE(fixture.window().reportKind(), ReportKind::None);
  }

  void cancelPrintsNothing() {
    Fixture fixture;
    fixture.dialogs().fillRange = [](TForm4& dialog) {
      // Pressing Cancel must lead to no preview at all.
      QTest::mouseClick(dialog.findChild<QPushButton*>(ToQString(range_dialog::kCancelButton.name)), Qt::LeftButton);
    };
    Item(fixture.window(), main_window::kOperationalReportItem)->trigger();
    QVERIFY(fixture.dialogs().previews.empty());
  }

  void frameViewerMenuFillsTheRangeFromColumnOne() {
    Fixture fixture;
    QStringList shown;
    fixture.dialogs().fillRange = [&shown](TForm4& dialog) {
      shown << Field(dialog, range_dialog::kFirstField)->text() << Field(dialog, range_dialog::kLastField)->text();
    };
    auto* grid = fixture.window().findChild<QTableView*>("StringGrid1");
    // With ActionsContextMenu the grid's context menu is its list of actions, so triggering the
    // action found under the grid is what choosing it from the menu does.
    QCOMPARE(grid->contextMenuPolicy(), Qt::ActionsContextMenu);
    Item(*grid, main_window::kFrameReportItem)->trigger();
    // No image is open, and the range dialog opens filled with 0 and 1999.
    QCOMPARE(shown, (QStringList{"0", "1999"}));
  }
};

}  // namespace em5::ui

QTEST_MAIN(em5::ui::PrintTest)
#include "print_test.moc"
