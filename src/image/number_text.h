// The number forms that screens, reports and em5-cli show. Each takes the
// decimal separator from its caller: regional settings are not the core's
// business, and nothing here reads the locale.
#pragma once

#include <string>
#include <string_view>

namespace em5 {

// Screen form: the shortest text with at most 15 significant digits, no
// exponent, no trailing zeros and no separator when the value is whole
// (12.34, 12, -0.05).
std::string ScreenNumberText(double value, std::string_view decimalSeparator);

// Print form "#0.00": at least one digit before the separator and exactly
// two after it (12.00, 0.50).
std::string PrintNumberText(double value, std::string_view decimalSeparator);

// The load spectrum factor: rounded once, half away from zero, at the coarser
// of four significant digits and two decimals, then written with exactly two
// decimals (0.125 gives 0.13, 123.456 gives 123.50, 1.25 gives 1.25).
std::string LoadSpectrumFactorText(float factor, std::string_view decimalSeparator);

}  // namespace em5
