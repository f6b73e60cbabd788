/*
 * Reads the system locale on every call and leaves the formatting to the core's DecimalSeparator
 * and ShortDateText.
 */
#include "ui/regional.h"

#include <QDate>
#include <QLocale>

#include "toolkit/qt_text.h"

namespace em5::ui {

std::string RegionalDecimalSeparator() { return DecimalSeparator(QLocale::system()); }

std::string RegionalShortDateToday() { return ShortDateText(QLocale::system(), QDate::currentDate()); }

}  // namespace em5::ui
