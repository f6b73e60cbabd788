// A path the window's dialogs give, as the file system spells it.
#pragma once

#include <QFile>
#include <QString>
#include <filesystem>

namespace em5::ui {

inline std::filesystem::path ToPath(const QString& path) { return std::filesystem::path(QFile::encodeName(path).toStdString()); }

}  // namespace em5::ui
