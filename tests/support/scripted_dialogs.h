// The main window's dialogs answered by a test: the open and save dialogs
// (the archive's and the CSV export's) and the replace question from queues
// of answers, the operator dialog by
// filling the real TForm2 without running it modally, and each message box
// by recording its text together with what the summary tab shows then.
#pragma once

#include <QLabel>
#include <QMap>
#include <QStringList>
#include <deque>
#include <utility>
#include <functional>

#include "screens/summary_tab.h"
#include "ui/main_window.h"
#include "ui/operator_dialog.h"
#include "toolkit/qt_text.h"
#include "ui/range_dialog.h"
#include "ui/user_dialogs.h"

namespace em5::ui {

// The texts of the summary tab's value labels, by name.
inline QMap<QString, QString> SummaryTexts(const QWidget& window) {
  QMap<QString, QString> texts;
  for (const SummaryLabel& label : kSummaryLabels) {
    const QString name = ToQString(label.name);
    texts[name] = window.findChild<QLabel*>(name)->text();
  }
  return texts;
}

struct ScriptedDialogs final : UserDialogs {
  std::deque<std::optional<QString>> openAnswers;
  std::deque<std::optional<QString>> folderAnswers;
  std::deque<std::optional<QString>> saveAnswers;
  std::deque<std::optional<QString>> csvAnswers;
  std::deque<bool> replaceAnswers;
  // Fills the operator dialog; none closes it with the window's close button.
  std::function<void(TForm2&)> fillOperator;

  QStringList openPresets;
  QStringList offeredNames;
  QStringList offeredCsvNames;
  QStringList replaceQuestions;
  QStringList messages;
  // What the summary tab showed while each of the main window's message boxes was open.
  std::vector<QMap<QString, QString>> summaryAtMessage;
  // Runs while each message box is open.
  std::function<void()> duringMessage;
  // Fills and presses the buttons of the frame-range dialog, which is not run modally.
  std::function<void(TForm4&)> fillRange;
  // Each document previewed, the report kind while it was, and the PDF name offered.
  struct Preview {
    reports::Document document;
    ReportKind kind;
    QString pdfName;
  };
  std::vector<Preview> previews;
  int operatorDialogs = 0;

  std::optional<QString> chooseFileToOpen(QWidget*, const QString& presetName) override {
    openPresets << presetName;
    return Next(openAnswers);
  }
  std::optional<QString> chooseFolder(QWidget*) override { return Next(folderAnswers); }
  std::optional<QString> chooseArchiveName(QWidget*, const QString& offeredName) override {
    offeredNames << offeredName;
    return Next(saveAnswers);
  }
  std::optional<QString> chooseExportName(QWidget*, const QString& offeredName) override {
    offeredCsvNames << offeredName;
    return Next(csvAnswers);
  }
  bool confirmReplace(QWidget*, const QString& path) override {
    replaceQuestions << path;
    return Next(replaceAnswers);
  }
  OperatorRecord askOperator(QWidget* parent) override {
    TForm2 dialog(parent);
    ++operatorDialogs;
    if (fillOperator) fillOperator(dialog);
    return dialog.record();
  }
  void showMessage(QWidget* parent, const QString& text) override {
    messages << text;
    // Messages of the main window; the frame-range dialog's show no tabs.
    if (qobject_cast<TForm1*>(parent)) summaryAtMessage.push_back(SummaryTexts(*parent));
    if (duringMessage) duringMessage();
  }
  void runRangeDialog(TForm4& dialog) override {
    if (fillRange) fillRange(dialog);
  }
  void previewDocument(QWidget* parent, const reports::Document& document, const QString& pdfName) override {
    previews.push_back({document, static_cast<TForm1*>(parent)->reportKind(), pdfName});
  }

 private:
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
// GCC 12 takes the QString inside a std::optional moved out of the deque for
// uninitialised when the answer is an empty optional: a false positive (GCC
// bug 80635).
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
  template <typename T>
  static T Next(std::deque<T>& answers) {
    if (answers.empty()) return T{};
    T answer = std::move(answers.front());
    answers.pop_front();
    return answer;
  }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
};

}  // namespace em5::ui
