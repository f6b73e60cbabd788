// One file at a time: the window walked through an accepted archive, a
// search, a damaged archive, every document, another archive and a raw dump
// read through the operator dialog. After every step each view shows, word
// for word, what em5-cli shows of the one file that view claims to show: the
// tabs the recorder's analysis always had, and the card, the last accepted
// file; the search, the views drawn along the frames and the other documents,
// the last file read.
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QFileInfo>
#include <QLineEdit>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <qcustomplot.h>

#include "printing/page_painter.h"
#include "samples/sample_image.h"
#include "screens/cycle_table.h"
#include "screens/frame_viewer.h"
#include "screens/load_ranges_tab.h"
#include "screens/main_window.h"
#include "screens/overload_viewer.h"
#include "screens/plot_tab.h"
#include "screens/range_dialog.h"
#include "screens/remarks_tab.h"
#include "screens/resource_group.h"
#include "support/window_fixture.h"
#include "toolkit/qt_text.h"
#include "ui/bar_gauge.h"
#include "ui/paths.h"
#include "ui/plot_tab.h"

namespace em5::ui {

namespace {

// A file of the walk: where the window read it, and where em5-cli reads the
// same image (for a raw dump, the archive the window saved of it).
struct WalkFile {
  // The file the window opened; its file name goes into the title, the resource group's
  // not-accepted text, the plot note and the page foot of the window's documents.
  QString path;
  // What em5-cli is given for this file: the same path for an archive, and for the raw dump the
  // archive the window saved (dArchive), because em5-cli is run on archives here.
  QString image;
  // False only for the damaged archive B; it decides the title's "не принят" part, the resource
  // text, the plot note and the PDF check for "(файл поврежден или изменен)".
  bool accepted = false;
};

// What the walk has read so far, as the window should know it.
struct WalkState {
  // Empty until an accepted file has been read, and views or documents that claim Shown are
  // skipped while it is empty; reading damaged B leaves it at A.
  std::optional<WalkFile> shown;
  // Replaced on every open, accepted or not, so after B it is B while shown is still A.
  WalkFile lastRead;
  // The search ran on the last file read since it was read.
  bool searched = false;
};

// The file a view claims to show.
enum class Claims { Shown, LastRead };

// The system locale is passed on so em5-cli formats numbers and texts as the window does; a run
// longer than 60 s aborts the whole test, and only standard output is returned, so a failed run
// surfaces as a mismatch in the comparison.
QByteArray RunCli(const QStringList& arguments) {
  QProcess cli;
  cli.start(QStringLiteral(EM5_CLI_PATH), arguments + QStringList{"--locale", QLocale::system().name()});
  if (!cli.waitForFinished(60'000)) qFatal("em5-cli did not end");
  return cli.readAllStandardOutput();
}

// Output that is not a JSON object gives an empty object, whose lookups are undefined values that
// turn into empty strings or zeros and so fail the comparison.
QJsonObject CliJson(const QStringList& arguments) { return QJsonDocument::fromJson(RunCli(arguments)).object(); }

// Values that are not strings become empty strings, as QJsonValue::toString gives for them.
QStringList Strings(const QJsonArray& array) {
  QStringList texts;
  for (const QJsonValue& value : array) texts << value.toString();
  return texts;
}

// Reads the display text; an index outside the model gives an invalid index and so an empty
// string.
QString Cell(const QAbstractItemModel* model, int row, int column) {
  return model->index(row, column).data().toString();
}

// "-layout" keeps the page's spacing in the text and "-" sends it to standard output, so the
// window's and em5-cli's PDFs are compared with their column positions.
QString PdfText(const QString& pdf) {
  QProcess process;
  process.start(QStandardPaths::findExecutable("pdftotext"), {"-layout", pdf, "-"});
  if (!process.waitForFinished(60'000)) qFatal("pdftotext did not end");
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The texts of one view: as the window shows them, and as em5-cli gives them
// for the file the view claims to show.
struct View {
  // The view's tab caption, used in failure messages and, for the two grids without a cli
  // function, to choose the em5-cli command.
  const char* name;
  // Selects state.shown or state.lastRead as the file em5-cli is asked about.
  Claims claims;
  // Reads the texts off the window's widgets in a fixed order.
  std::function<QStringList(TForm1&, const WalkState&)> window;
  // Gives the expected texts in the same order; left null for the frame and overload grids, whose
  // expected texts need the window's first record number.
  std::function<QStringList(const WalkFile&, const WalkState&)> cli;
};

// Reads the labels in the order of kSummaryLabels, the same order SummaryLabelsOfCli uses, so the
// two lists compare position by position.
QStringList SummaryLabelsOfWindow(TForm1& window) {
  QStringList texts;
  for (const SummaryLabel& label : kSummaryLabels) {
    texts << window.findChild<QLabel*>(ToQString(label.name))->text();
  }
  return texts;
}

// Takes the "labels" object of em5-cli's summary, keyed by the same label names; a missing key
// gives an empty string.
QStringList SummaryLabelsOfCli(const WalkFile& file) {
  const QJsonObject labels = CliJson({"summary", "--json", file.image})["labels"].toObject();
  QStringList texts;
  for (const SummaryLabel& label : kSummaryLabels) texts << labels[ToQString(label.name)].toString();
  return texts;
}

// Two entries per row, the count field's text and the gauge's value as a decimal string,
// interleaved as LoadSpectrumOfCli builds them.
QStringList LoadSpectrumOfWindow(TForm1& window) {
  QStringList texts;
  for (const LoadSpectrumRow& row : kLoadSpectrumRows) {
    texts << window.findChild<QLineEdit*>(ToQString(row.countField))->text()
          << QString::number(window.findChild<BarGauge*>(ToQString(row.gauge))->value());
  }
  return texts;
}

// Reads "counts" and "bars" from one summary run and interleaves them row by row as the window's
// list is.
QStringList LoadSpectrumOfCli(const WalkFile& file) {
  const QJsonObject summary = CliJson({"summary", "--json", file.image});
  QStringList texts;
  for (const LoadSpectrumRow& row : kLoadSpectrumRows) {
    texts << summary["counts"][ToQString(row.countField)].toString()
          << QString::number(summary["bars"][ToQString(row.gauge)].toInt());
  }
  return texts;
}

// For each resource label, its text followed by its "_Note" companion label's text.
QStringList ResourceOfWindow(TForm1& window) {
  QStringList texts;
  for (const ResourceLabel& label : kResourceLabels) {
    texts << window.findChild<QLabel*>(ToQString(label.name))->text()
          << window.findChild<QLabel*>(ToQString(label.name) + "_Note")->text();
  }
  return texts;
}

// The expected texts are rendered by the window's own ResourceGroupState from em5-cli's figures
// and the window's decimal separator; a null percent or year is left unset in ResourceFigures, and
// a file that is not accepted gets the not-accepted state with its bare file name.
QStringList ResourceOfCli(const WalkFile& file, const std::string& separator) {
  ResourceGroupState expected;
  if (file.accepted) {
    const QJsonObject figures = CliJson({"summary", "--json", file.image})["resource"].toObject();
    ResourceFigures read;
    if (!figures["resourcePercent"].isNull()) read.percentUsed = figures["resourcePercent"].toDouble();
    if (!figures["resourceYear"].isNull()) read.projectedYear = figures["resourceYear"].toInteger();
    expected.set(read, separator);
  } else {
    expected.setNotAccepted(QFileInfo(file.path).fileName().toStdString());
  }
  QStringList texts;
  for (const ResourceLabel& label : kResourceLabels) {
    texts << ToQString(expected.text(label.id)) << ToQString(expected.note(label.id));
  }
  return texts;
}

// The frame viewer's or the overload viewer's record columns, and the first
// record they show.
QStringList GridColumns(TForm1& window, std::string_view grid, std::size_t columns) {
  // The grid's model holds one record per column from column 1 on; column 0 is not compared.
  const QAbstractItemModel* model = window.findChild<QTableView*>(ToQString(grid))->model();
  QStringList texts;
  // Column-major order: all rows of record 1, then all rows of record 2, matching the order in
  // which GridColumnsOfCli flattens each record's array.
  for (int column = 1; column <= int(columns); ++column) {
    for (int row = 0; row < model->rowCount(); ++row) texts << Cell(model, row, column);
  }
  return texts;
}

QStringList GridColumnsOfCli(TForm1& window, const WalkFile& file, const char* command, const char* member,
                             std::string_view grid, std::size_t columns) {
  // em5-cli is asked for the same stretch of records the window shows: if the first record cell
  // reads "12" and columns is 10, the range is --from 12 --to 21; a cell that is not a number
  // gives 0 as the start.
  const QString first = Cell(window.findChild<QTableView*>(ToQString(grid))->model(), 0, 1);
  const QJsonArray listed = QJsonDocument::fromJson(RunCli({command, "--json", "--from", first, "--to",
                                                            QString::number(first.toUInt() + columns - 1), file.image}))
                                .array();
  QStringList texts;
  // Each record's member array ("screen" or "rows") is appended whole, in record order.
  for (const QJsonValue& record : listed) texts << Strings(record[member].toArray());
  return texts;
}

// The count label comes first, then every result in the combo box, as SearchOfCli orders them.
QStringList SearchOfWindow(TForm1& window) {
  auto* results = window.findChild<QComboBox*>("ComboBox2");
  QStringList texts{window.findChild<QLabel*>("Label16")->text()};
  for (int i = 0; i < results->count(); ++i) texts << results->itemText(i);
  return texts;
}

// Before a search since the last read, only the initial count text is expected, so every open must
// reset the label and empty the result list; kind 0 matches ComboBox1's index 0 chosen in the
// walk.
QStringList SearchOfCli(const WalkFile& file, const WalkState& state) {
  if (!state.searched) return {ToQString(kInitialCountText)};
  const QJsonObject found = CliJson({"search", "--kind", "0", "--json", file.image});
  return QStringList{found["count"].toString()} + Strings(found["items"].toArray());
}

QStringList CyclesOfWindow(TForm1& window) {
  // Span label, row count, the first row's cells when there are rows, then columns 1 and 2 of each
  // load range row.
  const QAbstractItemModel* model = window.findChild<QTableView*>(ToQString(cycle_tab::kTable))->model();
  QStringList texts{window.findChild<QLabel*>(ToQString(cycle_tab::kSpanLabel))->text(),
                    QString::number(model->rowCount())};
  for (int column = 0; column < model->columnCount() && model->rowCount() > 0; ++column) texts << Cell(model, 0, column);
  const auto* ranges = window.findChild<QTableWidget*>(ToQString(cycle_tab::kRangeTable));
  for (int row = 0; row < ranges->rowCount(); ++row) {
    texts << ranges->item(row, 1)->text() << ranges->item(row, 2)->text();
  }
  return texts;
}

QStringList CyclesOfCli(const WalkFile& file) {
  const QJsonObject listed = CliJson({"cycles", "--json", file.image});
  const QJsonArray cycles = listed["workingCycles"].toArray();
  // Span and number of working cycles, as the window's span label and row count.
  QStringList texts{listed["span"].toString(), QString::number(cycles.size())};
  // The table's first row, as the cycles' table sorts by number at start.
  if (!cycles.isEmpty()) {
    const QStringList table = QString::fromUtf8(RunCli({"cycles", file.image})).split('\n');
    texts << table.at(1).split('\t');
  }
  for (const QJsonValue& range : listed["loadRanges"].toArray()) {
    // A null recorder count is expected as an empty cell text.
    texts << QString::number(range["ringCycles"].toInt())
          << (range["recorderCycles"].isNull() ? QString() : QString::number(range["recorderCycles"].toInt()));
  }
  return texts;
}

QStringList RemarksOfWindow(TForm1& window) {
  // Three columns per kind row: kind, episode count and worst value, the same three fields
  // RemarksOfCli reads per kind.
  const auto* kinds = window.findChild<QTableWidget*>(ToQString(remarks_tab::kKindTable));
  QStringList texts;
  for (int row = 0; row < kinds->rowCount(); ++row) {
    for (const std::size_t column : {remark_kind_column::kKind, remark_kind_column::kEpisodes,
                                     remark_kind_column::kWorst}) {
      texts << kinds->item(row, int(column))->text();
    }
  }
  const QAbstractItemModel* episodes = window.findChild<QTableView*>(ToQString(remarks_tab::kTable))->model();
  texts << QString::number(episodes->rowCount());
  // Only the first episode's peak frame is compared, beside the episode count.
  if (episodes->rowCount() > 0) texts << Cell(episodes, 0, int(remark_column::kPeakFrame));
  return texts;
}

QStringList RemarksOfCli(const WalkFile& file) {
  const QJsonObject listed = CliJson({"remarks", "--json", file.image});
  QStringList texts;
  // Kind rows in em5-cli's order, which must equal the window table's row order.
  for (const QJsonValue& kind : listed["kinds"].toArray()) {
    texts << kind["kindText"].toString() << QString::number(kind["episodeCount"].toInt()) << kind["worst"].toString();
  }
  const QJsonArray episodes = listed["episodes"].toArray();
  texts << QString::number(episodes.size());
  if (!episodes.isEmpty()) texts << QString::number(episodes[0]["peakFrame"].toInt());
  return texts;
}

// The plot as it is drawn on its tab: its note, the file it draws, and the
// stretches of its lane "M > 110%", which are that file's overload episodes.
QStringList PlotOfWindow(TForm1& window, const WalkState&) {
  // The note's isVisible is only true on the current tab, so the plot tab is made current for the
  // reading and the previous tab is put back, leaving the window as the other views expect it.
  auto* tabs = window.findChild<QTabWidget*>(ToQString(main_window::kPageControl));
  const int before = tabs->currentIndex();
  tabs->setCurrentIndex(int(main_window::kPlotTabIndex));
  auto* note = window.findChild<QLabel*>(ToQString(plot_tab::kNoteLabel));
  // The facts the plot tab drew from; lane 0 of BandRuns is the "M > 110%" lane whose run count is
  // compared with the overload episode count.
  const SharedImageFacts& drawn = window.findChild<PlotTab*>()->drawn();
  const QStringList texts{note->isVisible() ? note->text() : QString(), ToQString(drawn->fileName()),
                          QString::number(BandRuns(*drawn)[0].size())};
  tabs->setCurrentIndex(before);
  return texts;
}

QStringList PlotOfCli(const WalkFile& file) {
  const QString name = QFileInfo(file.path).fileName();
  // A note is expected only for a file that was not accepted; for an accepted one the window's
  // note must be hidden, which PlotOfWindow reads as an empty string.
  const QString note = file.accepted ? QString()
                                     : "Файл " + name + " не принят (файл поврежден или изменен). "
                                                        "Щелчок не переводит просмотр кадров.";
  const QJsonObject listed = CliJson({"remarks", "--json", file.image});
  QJsonValue overloads;
  for (const QJsonValue& kind : listed["kinds"].toArray()) {
    // If em5-cli lists no "overload" kind, overloads stays undefined and toInt gives 0 runs.
    if (kind["kind"].toString() == "overload") overloads = kind["episodeCount"];
  }
  return {note, name, QString::number(overloads.toInt())};
}

// After A the title ends " — РПК_A.bin"; after damaged B it ends " — РПК_A.bin; не принят:
// РПК_B.bin (файл поврежден или изменен)"; "; " is only added when some file is shown.
QString TitleOf(const WalkState& state) {
  QString title = ToQString(main_window::kCaption) + " — ";
  if (state.shown) title += QFileInfo(state.shown->path).fileName();
  if (!state.lastRead.accepted) {
    if (state.shown) title += "; ";
    title += "не принят: " + QFileInfo(state.lastRead.path).fileName() + " (файл поврежден или изменен)";
  }
  return title;
}

}  // namespace

class OneImageTest : public QObject {
  Q_OBJECT

 private:
  // Holds the sample files, the dump's saved archive and every PDF, all written under this one
  // directory.
  QTemporaryDir folder_;

  // Builds the sample image from the options and writes it in options.form; a failed write aborts
  // the test run.
  QString write(const QString& name, samples::SampleOptions options) {
    const QString path = folder_.filePath(name);
    if (!samples::WriteSampleFile(samples::MakeSampleImage(options), options.form, ToPath(path)).written()) {
      qFatal("cannot write %s", qPrintable(path));
    }
    return path;
  }

  // The separator is captured by value for the resource view; the two grid views carry a null cli
  // function and are resolved in compareViews.
  std::vector<View> views(const std::string& separator) const {
    return {
        {"Основная", Claims::Shown, [](TForm1& w, const WalkState&) { return SummaryLabelsOfWindow(w); },
         [](const WalkFile& f, const WalkState&) { return SummaryLabelsOfCli(f); }},
        {"Наработка", Claims::Shown, [](TForm1& w, const WalkState&) { return LoadSpectrumOfWindow(w); },
         [](const WalkFile& f, const WalkState&) { return LoadSpectrumOfCli(f); }},
        {"Ресурс", Claims::LastRead, [](TForm1& w, const WalkState&) { return ResourceOfWindow(w); },
         [separator](const WalkFile& f, const WalkState&) { return ResourceOfCli(f, separator); }},
        {"Оперативная", Claims::Shown,
         [](TForm1& w, const WalkState&) { return GridColumns(w, kFrameViewerTable.grid, kFramesShown); },
         nullptr},
        {"Перегрузки", Claims::Shown,
         [](TForm1& w, const WalkState&) { return GridColumns(w, kOverloadViewerTable.grid, kOverloadsShown); },
         nullptr},
        {"Поиск", Claims::LastRead, [](TForm1& w, const WalkState&) { return SearchOfWindow(w); },
         [](const WalkFile& f, const WalkState& s) { return SearchOfCli(f, s); }},
        {"Циклы", Claims::LastRead, [](TForm1& w, const WalkState&) { return CyclesOfWindow(w); },
         [](const WalkFile& f, const WalkState&) { return CyclesOfCli(f); }},
        {"Замечания", Claims::LastRead, [](TForm1& w, const WalkState&) { return RemarksOfWindow(w); },
         [](const WalkFile& f, const WalkState&) { return RemarksOfCli(f); }},
        {"График", Claims::LastRead, PlotOfWindow,
         [](const WalkFile& f, const WalkState&) { return PlotOfCli(f); }},
    };
  }

  // Every view against em5-cli for the file it claims to show.
  void compareViews(Fixture& fixture, const WalkState& state, const char* step) {
    // The title is checked first, as it names both the shown file and a last read file that was
    // not accepted.
    TForm1& window = fixture.window();
    QCOMPARE(window.windowTitle(), TitleOf(state));
    // The window's decimal separator is handed to the views so ResourceOfCli renders numbers as
    // the window does.
    for (const View& view : views(window.screenModel().decimalSeparator())) {
      // A view that claims Shown is skipped while no accepted file has been read yet.
      const WalkFile* file = view.claims == Claims::Shown ? (state.shown ? &*state.shown : nullptr) : &state.lastRead;
      if (!file) continue;
      const QStringList shown = view.window(window, state);
      QStringList expected;
      if (view.cli) {
        expected = view.cli(*file, state);
      } else {
        // Views without a cli function are the two grids, told apart by caption: frames compare
        // each record's "screen" array, overloads its "rows".
        const bool frames = std::string_view(view.name) == "Оперативная";
        expected = frames ? GridColumnsOfCli(window, *file, "frames", "screen", kFrameViewerTable.grid, kFramesShown)
                          : GridColumnsOfCli(window, *file, "overloads", "rows", kOverloadViewerTable.grid,
                                             kOverloadsShown);
      }
      // Both sides are joined with "|" and cut to 600 characters each to keep the failure message
      // readable.
      QVERIFY2(shown == expected, qPrintable(QString("%1 after %2:\n  window: %3\n  em5-cli: %4")
                                                 .arg(view.name, step, shown.join('|').left(600),
                                                      expected.join('|').left(600))));
    }
  }

  // Each document the window previews, as a PDF's text, against em5-cli's
  // document of the file it claims to show.
  void compareDocuments(Fixture& fixture, const WalkState& state, const char* step) {
    TForm1& window = fixture.window();
    // Answers a range dialog that a print opens with 100 and 160 and confirms it, the same range
    // the report is given for em5-cli below.
    fixture.dialogs().fillRange = [](TForm4& dialog) {
      dialog.findChild<QLineEdit*>(ToQString(range_dialog::kFirstField.name))->setText("100");
      dialog.findChild<QLineEdit*>(ToQString(range_dialog::kLastField.name))->setText("160");
      QTest::mouseClick(dialog.findChild<QPushButton*>(ToQString(range_dialog::kOkButton.name)), Qt::LeftButton);
    };
    struct Document {
      const char* command;
      Claims claims;
      // The window's menu handler that builds the document and hands it to the preview dialog.
      void (TForm1::*print)();
      QStringList options;
    };
    // The card claims the shown file, the report and the remarks the last file read, so after
    // damaged B only the latter two are printed for B.
    const Document documents[] = {
        {"card", Claims::Shown, &TForm1::N6Click, {}},
        {"report", Claims::LastRead, &TForm1::N8Click, {"--from", "100", "--to", "160"}},
        {"remarks", Claims::LastRead, &TForm1::N12Click, {}},
    };
    for (const Document& document : documents) {
      const WalkFile* file = document.claims == Claims::Shown ? (state.shown ? &*state.shown : nullptr) : &state.lastRead;
      if (!file) continue;
      // Cleared before each print so the handler must produce exactly one preview.
      fixture.dialogs().previews.clear();
      (window.*document.print)();
      QCOMPARE(fixture.dialogs().previews.size(), 1u);
      const QString windowPdf = folder_.filePath(QString("window-%1.pdf").arg(document.command));
      {
        // The braces end the writer before pdftotext reads the file.
        QPdfWriter writer(windowPdf);
        QVERIFY(printing::PaintDocument(fixture.dialogs().previews.front().document, writer));
      }
      const QString cliPdf = folder_.filePath(QString("cli-%1.pdf").arg(document.command));
      // em5-cli writes its own PDF of the same document for the claimed file's image with -o.
      RunCli(QStringList{document.command, file->image} + document.options + QStringList{"-o", cliPdf});
      const QString shown = PdfText(windowPdf);
      QVERIFY2(!shown.trimmed().isEmpty(), document.command);
      // A raw dump's image is its archive's: em5-cli reads the archive, and
      // the foot of each page names the file read, the window's the dump
      // (whose longer name moves the page number's blanks).
      const QString read = QFileInfo(file->path).fileName();
      const QString archive = QFileInfo(file->image).fileName();
      const QString cliText = PdfText(cliPdf);
      // For an archive the texts must match exactly; for the raw dump "РПК_D.bin ·" in em5-cli's
      // foot becomes "dump_D.bin ·" and whitespace is collapsed, since the longer name shifts the
      // page number's blanks.
      QVERIFY2(read == archive ? shown == cliText
                               : shown.simplified() == QString(cliText).replace(archive + " ·", read + " ·").simplified(),
               qPrintable(QString("%1 after %2").arg(document.command, step)));
      // Documents of a file that was not accepted must say so in their text.
      if (!file->accepted) QVERIFY2(shown.contains("(файл поврежден или изменен)"), document.command);
    }
  }

 private slots:
  void initTestCase() {
    QVERIFY(folder_.isValid());
    // PdfText needs pdftotext, so its absence stops the test case here with a clear message.
    QVERIFY2(!QStandardPaths::findExecutable("pdftotext").isEmpty(), "poppler-utils is part of the set-up");
  }

  void oneImageAtATimeInEveryViewAndDocument() {
    // Different seeds give the four files different contents, so a view left showing an earlier
    // file shows different texts.
    const QString a = write("РПК_A.bin", {.seed = 3});
    const QString b = write("РПК_B.bin", {.seed = 5, .damage = {.sum = true}});
    const QString c = write("РПК_C.bin", {.seed = 7});
    // The raw dump is read through the operator dialog and saved by the window as dArchive, which
    // em5-cli then reads.
    const QString d = write("dump_D.bin", {.seed = 9, .form = samples::SampleForm::RawDump});
    const QString dArchive = folder_.filePath("РПК_D.bin");

    Fixture fixture;
    TForm1& window = fixture.window();
    // The window is shown and exposed so widget visibility, read for the plot note, reflects the
    // current tab.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    WalkState state;

    fixture.open(a);
    // A is accepted, so it becomes both the shown file and the last one read.
    state.shown = state.lastRead = {a, a, true};
    compareViews(fixture, state, "A");

    // Search kind 0, the kind SearchOfCli passes as --kind 0.
    window.findChild<QComboBox*>("ComboBox1")->setCurrentIndex(0);
    QTest::mouseClick(window.findChild<QPushButton*>("Button1"), Qt::LeftButton);
    state.searched = true;
    // Makes sure the search compared below has results, so its comparison is not between two empty
    // lists.
    QVERIFY(window.findChild<QComboBox*>("ComboBox2")->count() > 0);
    compareViews(fixture, state, "the search in A");

    fixture.open(b);
    // Opening damaged B must report it through a message dialog.
    QCOMPARE(fixture.dialogs().messages.last(), QStringLiteral("Файл поврежден или изменен"));
    // Only lastRead changes: the views and the card that claim Shown must still show A.
    state.lastRead = {b, b, false};
    state.searched = false;
    compareViews(fixture, state, "damaged B");
    compareDocuments(fixture, state, "damaged B");
    // The search works on the last file read.
    QTest::mouseClick(window.findChild<QPushButton*>("Button1"), Qt::LeftButton);
    state.searched = true;
    compareViews(fixture, state, "the search in B");

    fixture.open(c);
    state.shown = state.lastRead = {c, c, true};
    state.searched = false;
    compareViews(fixture, state, "C");
    compareDocuments(fixture, state, "C");

    // Answers the operator dialog that opening a raw dump brings up, filling the name field and
    // confirming.
    fixture.dialogs().fillOperator = [](TForm2& dialog) {
      dialog.findChild<QLineEdit*>("Edit_Name")->setText("Сидоров");
      dialog.findChild<QPushButton*>("Button1")->click();
    };
    // The answer to the save dialog: the path where the window stores the dump's archive.
    fixture.dialogs().saveAnswers.push_back(dArchive);
    fixture.open(d);
    // Exactly one operator dialog is expected for the one raw dump.
    QCOMPARE(fixture.dialogs().operatorDialogs, 1);
    QVERIFY(QFileInfo::exists(dArchive));
    // The dump is what the window read and names; em5-cli is given the archive it saved.
    state.shown = state.lastRead = {d, dArchive, true};
    compareViews(fixture, state, "the raw dump D");
    compareDocuments(fixture, state, "the raw dump D");
  }
};

}  // namespace em5::ui

// QTEST_MAIN supplies main and runs the private slots; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(em5::ui::OneImageTest)
#include "one_image_test.moc"
