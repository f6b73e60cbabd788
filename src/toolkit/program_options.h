// What the command lines of em5 and em5-cli share: Qt's own texts in
// Russian, in which the parser gives its headings and errors; the options
// --help and --version; the help under a usage line of our own; the version.
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>
#include <string>
#include <string_view>

#include "toolkit/version.h"

namespace em5 {

// Loads Qt's own texts (qtbase: its dialogs, the parser's headings and
// errors) in Russian, the language of every text of both programs, whatever
// the regional settings; false where the translation is not installed.
inline bool LoadToolkitTexts(QTranslator& translator) {
  return translator.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

inline QCommandLineOption HelpOption() {
  return QCommandLineOption(QStringList{"h", "help"}, QString::fromUtf8("Показать эту справку."));
}

inline QCommandLineOption VersionOption() {
  return QCommandLineOption(QStringList{"version"}, QString::fromUtf8("Показать версию программы."));
}

// The parser's help under the first line "Использование: USAGE" (Qt's would
// name the program by the path it was started by).
inline QString HelpText(const QCommandLineParser& parser, const QString& usage) {
  const QString text = parser.helpText();
  return QString::fromUtf8("Использование: ") + usage + text.mid(text.indexOf('\n'));
}

// What --version prints: "PROGRAM VERSION" and the line end.
inline std::string VersionLine(std::string_view program) { return std::string(program) + " " + kVersion + "\n"; }

}  // namespace em5
