// The number forms that screens, reports and em5-cli show. Each takes the
// decimal separator from its caller: regional settings are not the core's
// business, and nothing here reads the locale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "text_room.h"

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

// The forms below that write at `to` return the end of their text
// (text_room.h tells why); the appending forms write the same texts into a
// string.

// Room for the longest number text: a 64-bit whole number with its sign (20
// characters), or any of the forms below with the decimal separator added.
inline constexpr std::size_t kNumberTextRoom = 20;

// A whole number in decimal, with a minus sign in front when negative.
char* WriteDecimal(char* to, std::int64_t value);
void AppendDecimal(std::string& out, std::int64_t value);

// 0 to 99 as exactly two digits, 00 to 99, from a table.
char* WriteTwoDigits(char* to, unsigned value);
void AppendTwoDigits(std::string& out, unsigned value);

// A whole number of tenths (decimals 1) or hundredths (decimals 2), a 16-bit
// field's or a 32-bit counter's, in the screen form and in the print form:
// the very texts ScreenNumberText and PrintNumberText give for the product
// in double precision, worked out in integers.
char* WriteScaledScreenText(char* to, std::int64_t value, int decimals, std::string_view decimalSeparator);
char* WriteScaledPrintText(char* to, std::int64_t value, int decimals, std::string_view decimalSeparator);
void AppendScaledScreenText(std::string& out, std::int64_t value, int decimals, std::string_view decimalSeparator);
void AppendScaledPrintText(std::string& out, std::int64_t value, int decimals, std::string_view decimalSeparator);

}  // namespace em5
