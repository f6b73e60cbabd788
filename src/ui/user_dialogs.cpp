/*
 * Runs the program's file dialogs, message boxes and modal dialogs through Qt's own widgets. Every
 * file dialog passes through runFileDialog, which forces the non-native dialog, puts
 * FileDetailsInRussian between the dialog and its file model, starts in folder_, and stores the
 * chosen path's folder back into folder_. The choose methods only set the mode, filters and
 * offered name, and some also set folder_ before or after. The print preview is a member, so its
 * printer and PDF folder carry over between calls.
 */
#include "ui/user_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QHeaderView>
#include <QLocale>
#include <QTreeView>

#include <array>
#include <QMessageBox>

#include "screens/main_window.h"
#include "ui/look.h"
#include "ui/operator_dialog.h"
#include "toolkit/qt_text.h"
#include "ui/range_dialog.h"

namespace em5::ui {

namespace {

// "8,03 МБ", "14,5 КБ", "220 байт": the units a Russian user reads, in
// steps of 1024 as the desktop counts them.
QString SizeText(const QLocale& russian, qint64 bytes) {
  // Divides by 1024 until the size is under 1024 or the unit is ГБ. For example, 8,420,000 bytes
  // gives 8222.7 and then 8.03, which keeps two decimals because it is under 10: "8,03 МБ". 14,848
  // bytes gives 14.5 with one decimal: "14,5 КБ". Under 1024 the byte count is written whole.
  constexpr std::array<const char*, 4> kUnits = {"байт", "КБ", "МБ", "ГБ"};
  double size = static_cast<double>(bytes);
  std::size_t unit = 0;
  while (size >= 1024 && unit + 1 < kUnits.size()) {
    size /= 1024;
    ++unit;
  }
  const QString number = unit == 0 ? russian.toString(bytes) : russian.toString(size, 'f', size < 10 ? 2 : 1);
  return number + ' ' + QString::fromUtf8(kUnits[unit]);
}

// The file dialogs' sizes, types and dates in Russian, as every other text
// of the program, whatever the system's language: the toolkit writes them
// in the system's.
class FileDetailsInRussian final : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    // Only the display text of the size, type and modified columns of a file system model is
    // rewritten; the name column and all other roles pass through unchanged.
    if (role != Qt::DisplayRole || files == nullptr || index.column() < kSize || index.column() > kModified) {
      return QIdentityProxyModel::data(index, role);
    }
    const QFileInfo file = files->fileInfo(mapToSource(index));
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    switch (index.column()) {
      case kSize:
        return file.isDir() ? QString() : SizeText(russian, file.size());
      case kType:
        if (file.isDir()) return ToQString(main_window::kFolderType);
        // Folders get the folder type text. Files get the file type text followed by the
        // upper-case suffix, or the type text alone when there is no suffix.
        return file.suffix().isEmpty() ? ToQString(main_window::kFileType)
                                       : ToQString(main_window::kFileType) + ' ' + file.suffix().toUpper();
      default:
        return russian.toString(file.lastModified(), QStringLiteral("dd.MM.yyyy HH:mm"));
    }
  }

 private:
  // The columns of the toolkit's model of files after the name.
  static constexpr int kSize = 1, kType = 2, kModified = 3;
};

}  // namespace

std::optional<QString> ToolkitDialogs::runFileDialog(QFileDialog& dialog) {
  // The toolkit's own dialog, whose details the proxy rewrites, rather than the desktop's.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // Parented to the dialog, so the proxy lives exactly as long as the dialog.
  dialog.setProxyModel(new FileDetailsInRussian(&dialog));
  // The details whole, whatever the language's widths.
  if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    details->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    details->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  }
  // An empty folder_ leaves the dialog's own start folder.
  if (!folder_.isEmpty()) dialog.setDirectory(folder_);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString path = dialog.selectedFiles().constFirst();
  // Remembers the chosen file's folder for the next dialog.
  folder_ = QFileInfo(path).absolutePath();
  return path;
}

std::optional<QString> ToolkitDialogs::chooseFileToOpen(QWidget* parent, const QString& presetName) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  // A preset name with its folder opens in that folder.
  if (!presetName.isEmpty()) folder_ = QFileInfo(presetName).absolutePath();
  // Only the file name is preset; the folder comes from folder_.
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
  // A bare offered name keeps the folder used last.
  if (QFileInfo(offeredName).isAbsolute()) folder_ = QFileInfo(offeredName).absolutePath();
  dialog.selectFile(QFileInfo(offeredName).fileName());
  return runFileDialog(dialog);
}

std::optional<QString> ToolkitDialogs::chooseExportName(QWidget* parent, const QString& offeredName) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters({ToQString(main_window::kCsvFilter), ToQString(main_window::kWorkbookFilter)});
  dialog.setDefaultSuffix(QStringLiteral("csv"));
  // Keeps the default suffix in step with the chosen filter, so a name typed without a suffix gets
  // .xlsx under the workbook filter and .csv otherwise. The connection ends with the dialog it
  // captures.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
    dialog.setDefaultSuffix(filter == ToQString(main_window::kWorkbookFilter) ? QStringLiteral("xlsx")
                                                                              : QStringLiteral("csv"));
  });
  dialog.selectFile(offeredName);
  return runFileDialog(dialog);
}

bool ToolkitDialogs::confirmReplace(QWidget* parent, const QString& path) {
  const QString question = ToQString(main_window::ReplaceQuestion(QFileInfo(path).fileName().toStdString()));
  QMessageBox box(QMessageBox::Question, ToQString(main_window::kCaption), question,
                  QMessageBox::Yes | QMessageBox::No, parent);
  // No is the default, so Enter does not replace the file.
  box.setDefaultButton(QMessageBox::No);
  WidenForTitle(box);
  return box.exec() == QMessageBox::Yes;
}

OperatorRecord ToolkitDialogs::askOperator(QWidget* parent) {
  TForm2 dialog(parent);
  dialog.exec();
  // The record is read whatever exec returned.
  return dialog.record();
}

void ToolkitDialogs::showMessage(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, ToQString(main_window::kCaption), text, QMessageBox::Ok, parent);
  WidenForTitle(box);
  box.exec();
}

void ToolkitDialogs::runRangeDialog(TForm4& dialog) { dialog.exec(); }

void ToolkitDialogs::previewDocument(QWidget* parent, const reports::Document& document, const QString& pdfName) {
  // One preview member serves all calls, so it keeps its last printer and folder.
  preview_.show(parent, document, pdfName);
}

}  // namespace em5::ui
