#include "ui/regional.h"

#include <QDate>
#include <QLocale>

namespace em5::ui {

std::string RegionalDecimalSeparator() { return QLocale::system().decimalPoint().toStdString(); }

std::string RegionalShortDateToday() {
  return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
}

}  // namespace em5::ui
