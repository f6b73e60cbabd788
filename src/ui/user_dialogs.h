// Every dialog and message box the main window opens, behind one small
// interface: the program uses the toolkit's own dialogs, a test answers them
// itself.
#pragma once

#include <QString>
#include <optional>

#include "files/operator_record.h"
#include "reports/document.h"
#include "ui/print_preview.h"

class QFileDialog;
class QWidget;

namespace em5::ui {

class TForm4;

class UserDialogs {
 public:
  virtual ~UserDialogs() = default;
  // The open dialog, no file-type filter, its file-name box preset to
  // presetName; it accepts the name of a file that does not exist. The
  // confirmed full path, none when cancelled.
  virtual std::optional<QString> chooseFileToOpen(QWidget* parent, const QString& presetName) = 0;
  // The folder dialog of "Открыть папку...": the confirmed folder, none when cancelled.
  virtual std::optional<QString> chooseFolder(QWidget* parent) = 0;
  // The save dialog with its one filter and the offered name; it adds no
  // extension. The confirmed full path, none when cancelled.
  virtual std::optional<QString> chooseArchiveName(QWidget* parent, const QString& offeredName) = 0;
  // The save dialog of an export, CSV or an Excel workbook, with the offered
  // name; it adds the chosen filter's extension to a name without one and
  // asks itself before replacing a file. The confirmed full path, none when
  // cancelled.
  virtual std::optional<QString> chooseExportName(QWidget* parent, const QString& offeredName) = 0;
  // Whether an existing file may be replaced by the archive.
  virtual bool confirmReplace(QWidget* parent, const QString& path) = 0;
  // The operator dialog TForm2, modal.
  virtual OperatorRecord askOperator(QWidget* parent) = 0;
  // A modal message box with an OK button.
  virtual void showMessage(QWidget* parent, const QString& text) = 0;
  // The frame-range dialog, modal; it prints from its own "OK".
  virtual void runRangeDialog(TForm4& dialog) = 0;
  // The print preview of a document until it is closed; a PDF is offered as pdfName.
  virtual void previewDocument(QWidget* parent, const reports::Document& document, const QString& pdfName) = 0;
};

class ToolkitDialogs final : public UserDialogs {
 public:
  std::optional<QString> chooseFileToOpen(QWidget* parent, const QString& presetName) override;
  std::optional<QString> chooseFolder(QWidget* parent) override;
  std::optional<QString> chooseArchiveName(QWidget* parent, const QString& offeredName) override;
  std::optional<QString> chooseExportName(QWidget* parent, const QString& offeredName) override;
  bool confirmReplace(QWidget* parent, const QString& path) override;
  OperatorRecord askOperator(QWidget* parent) override;
  void showMessage(QWidget* parent, const QString& text) override;
  void runRangeDialog(TForm4& dialog) override;
  void previewDocument(QWidget* parent, const reports::Document& document, const QString& pdfName) override;

 private:
  std::optional<QString> runFileDialog(QFileDialog& dialog);

  // Both file dialogs open in the folder of the last file confirmed in either.
  QString folder_;
  PrintPreview preview_;
};

}  // namespace em5::ui
