// Between the core's UTF-8 texts and Qt's strings, and the regional texts
// the core is handed, shared by the window and em5-cli.
#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <string>
#include <string_view>

namespace em5 {

inline QString ToQString(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string ToUtf8(const QString& text) { return text.toStdString(); }

inline std::string DecimalSeparator(const QLocale& locale) { return ToUtf8(locale.decimalPoint()); }

// A date in the short form of the regional settings as code page 1251 can
// store it: digits of any script written as ASCII digits, the direction
// marks of right-to-left settings left out (05.03.2017 under Russian
// settings, 5/3/2017 under Arabic ones).
inline std::string ShortDateText(const QLocale& locale, const QDate& date) {
  QString text;
  for (const QChar c : locale.toString(date, QLocale::ShortFormat)) {
    if (c.isDigit()) {
      text += QChar(u'0' + c.digitValue());
    } else if (c.category() != QChar::Other_Format) {
      text += c;
    }
  }
  return ToUtf8(text);
}

}  // namespace em5
