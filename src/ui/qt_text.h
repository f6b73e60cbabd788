// Between the core's UTF-8 texts and paths and Qt's strings.
#pragma once

#include <QFile>
#include <QString>
#include <filesystem>
#include <string_view>

namespace em5::ui {

inline QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::filesystem::path ToPath(const QString& path) { return std::filesystem::path(QFile::encodeName(path).toStdString()); }

}  // namespace em5::ui
