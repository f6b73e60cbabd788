// What the window takes from the user's regional settings: the decimal
// separator of the number texts and the short date of today. The core gets
// them as plain text and never reads the locale itself.
#pragma once

#include <string>

namespace em5::ui {

std::string RegionalDecimalSeparator();

// Today in the regional short date form (05.03.2017 under Russian settings).
std::string RegionalShortDateToday();

}  // namespace em5::ui
