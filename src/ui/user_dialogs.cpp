#include "ui/user_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "screens/main_window.h"
#include "ui/look.h"
#include "ui/operator_dialog.h"
#include "toolkit/qt_text.h"
#include "ui/range_dialog.h"

namespace em5::ui {

std::optional<QString> ToolkitDialogs::runFileDialog(QFileDialog& dialog) {
  if (!folder_.isEmpty()) dialog.setDirectory(folder_);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString path = dialog.selectedFiles().constFirst();
  folder_ = QFileInfo(path).absolutePath();
  return path;
}

std::optional<QString> ToolkitDialogs::chooseFileToOpen(QWidget* parent, const QString& presetName) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  // A preset name with its folder opens in that folder.
  if (!presetName.isEmpty()) folder_ = QFileInfo(presetName).absolutePath();
  dialog.selectFile(QFileInfo(presetName).fileName());
  return runFileDialog(dialog);
}

std::optional<QString> ToolkitDialogs::chooseFolder(QWidget* parent) {
  QFileDialog dialog(parent, ToQString(main_window::kFolderDialogCaption));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  const auto folder = runFileDialog(dialog);
  // The next file dialog opens in the folder itself.
  if (folder) folder_ = *folder;
  return folder;
}

std::optional<QString> ToolkitDialogs::chooseArchiveName(QWidget* parent, const QString& offeredName) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(ToQString(main_window::kArchiveFilter));
  // The window asks before replacing, through confirmReplace.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (QFileInfo(offeredName).isAbsolute()) folder_ = QFileInfo(offeredName).absolutePath();
  dialog.selectFile(QFileInfo(offeredName).fileName());
  return runFileDialog(dialog);
}

std::optional<QString> ToolkitDialogs::chooseCsvName(QWidget* parent, const QString& offeredName) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(ToQString(main_window::kCsvFilter));
  dialog.setDefaultSuffix(QStringLiteral("csv"));
  dialog.selectFile(offeredName);
  return runFileDialog(dialog);
}

bool ToolkitDialogs::confirmReplace(QWidget* parent, const QString& path) {
  const QString question = ToQString(main_window::ReplaceQuestion(QFileInfo(path).fileName().toStdString()));
  QMessageBox box(QMessageBox::Question, ToQString(main_window::kCaption), question,
                  QMessageBox::Yes | QMessageBox::No, parent);
  box.setDefaultButton(QMessageBox::No);
  WidenForTitle(box);
  return box.exec() == QMessageBox::Yes;
}

OperatorRecord ToolkitDialogs::askOperator(QWidget* parent) {
  TForm2 dialog(parent);
  dialog.exec();
  return dialog.record();
}

void ToolkitDialogs::showMessage(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, ToQString(main_window::kCaption), text, QMessageBox::Ok, parent);
  WidenForTitle(box);
  box.exec();
}

void ToolkitDialogs::runRangeDialog(TForm4& dialog) { dialog.exec(); }

void ToolkitDialogs::previewDocument(QWidget* parent, const reports::Document& document, const QString& pdfName) {
  preview_.show(parent, document, pdfName);
}

}  // namespace em5::ui
