/*
 * Turns numbers into text for screen and print, using a decimal separator chosen by the caller.
 * Doubles go through em5::to_chars and are then reshaped: the screen form keeps fifteen
 * significant digits with trailing zeros dropped, and the print form always has two decimals. Load
 * spectrum factors are rounded from their exact expansion. Whole numbers scaled by 10 or 100 are
 * split into whole units and hundredths, then written with small-number shortcuts into a caller's
 * buffer, either directly or through AppendWritten.
 */
#include "number_text.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "floating_to_chars.h"

namespace em5 {

namespace {

// Text for the values no number form can write.
std::string NonFiniteText(double value) {
  // A NaN is written without a sign.
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

// Adds one unit in the last place of a string of decimal digits.
void IncrementDigits(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  // Reached only when every digit was 9 and became 0, so "999" becomes "1000", and an empty string
  // becomes "1".
  digits.insert(digits.begin(), '1');
}

// "00" to "99" back to back.
constexpr auto kTwoDigits = [] {
  // The two characters of a value v sit at index 2 * v; for example, 42 is at 84 and 85.
  std::array<char, 200> digits{};
  for (std::size_t i = 0; i < 100; ++i) {
    digits[2 * i] = static_cast<char>('0' + i / 10);
    digits[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return digits;
}();


std::uint64_t Magnitude(std::int64_t value) {
  // The negation is done in unsigned arithmetic, so the most negative int64 gives 2^63 without
  // overflow.
  return value < 0 ? 0u - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

// A magnitude in tenths or hundredths as whole units and hundredths.
struct ScaledParts {
  std::uint64_t whole;
  unsigned hundredths;
};

// Each scale divides by a constant, which the compiler turns into a
// multiplication: a division by a variable costs as much as the whole text.
ScaledParts SplitScaled(std::uint64_t magnitude, int decimals) {
  assert(decimals == 1 || decimals == 2);
  // Tenths become hundredths so that both scales share one form; for example, 123 tenths gives 12
  // and 30.
  if (decimals == 1) return {magnitude / 10, static_cast<unsigned>(magnitude % 10 * 10)};
  return {magnitude / 100, static_cast<unsigned>(magnitude % 100)};
}

std::string_view WithoutLeadingZeros(std::string_view digits) {
  const auto first = digits.find_first_not_of('0');
  // An all-zero or empty run yields "0", so the integer part is never empty.
  return first == std::string_view::npos ? std::string_view("0") : digits.substr(first);
}

}  // namespace

std::string ScreenNumberText(double value, std::string_view decimalSeparator) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  // Zero would leave no digits once the trailing zeros are trimmed, so it returns early; -0.0
  // compares equal here and gives "0".
  if (value == 0) return "0";

  // d.dddddddddddddde±x: fifteen significant digits, correctly rounded.
  char buffer[64];
  const auto written = em5::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                     std::chars_format::scientific, 14);
  const std::string_view scientific(buffer, static_cast<std::size_t>(written.ptr - buffer));
  const auto e = scientific.find('e');
  std::string digits;
  for (char c : scientific.substr(0, e)) {
    if (c != '.') digits.push_back(c);
  }
  // For 1234.5, the digits "123450000000000" become "12345", with exponent 3.
  digits.erase(digits.find_last_not_of('0') + 1);
  const int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());

  std::string text = value < 0 ? "-" : "";
  // A value such as 0.00125 (digits "125", exponent -3) becomes "0", the separator, two zeros,
  // then "125".
  if (exponent < 0) {
    text += "0";
    text += decimalSeparator;
    text.append(static_cast<std::size_t>(-exponent - 1), '0');
    text += digits;
    return text;
  }
  const auto integerLength = static_cast<std::size_t>(exponent) + 1;
  // A value such as 1.5e20 has digits "15" and 21 integer places, so nineteen zeros are padded;
  // 1234.5 takes the other branch and splits as "1234", the separator, then "5".
  if (digits.size() <= integerLength) {
    text += digits;
    text.append(integerLength - digits.size(), '0');
  } else {
    text += digits.substr(0, integerLength);
    text += decimalSeparator;
    text += digits.substr(integerLength);
  }
  return text;
}

std::string PrintNumberText(double value, std::string_view decimalSeparator) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  char buffer[400];
  // With two fixed decimals the text always contains a '.', and 400 characters hold the largest
  // finite double.
  const auto written = em5::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  std::string text(buffer, written.ptr);
  const auto point = text.find('.');
  return text.replace(point, 1, decimalSeparator);
}

std::string LoadSpectrumFactorText(float factor, std::string_view decimalSeparator) {
  if (!std::isfinite(factor)) return NonFiniteText(factor);

  // The exact decimal expansion of the stored single-precision value; sixty
  // decimals reach far below the two that are kept.
  char buffer[128];
  const double magnitude = std::fabs(static_cast<double>(factor));
  const auto written = em5::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, 60);
  const std::string_view exact(buffer, static_cast<std::size_t>(written.ptr - buffer));
  const auto point = exact.find('.');
  const std::string_view integerPart = WithoutLeadingZeros(exact.substr(0, point));
  const std::string_view fraction = exact.substr(point + 1);

  // Power of ten of the leading digit, then the number of decimals kept:
  // the coarser of four significant digits and two decimals.
  int lead = static_cast<int>(integerPart.size()) - 1;
  if (integerPart == "0") {
    const auto firstNonZero = fraction.find_first_not_of('0');
    lead = firstNonZero == std::string_view::npos ? 0 : -static_cast<int>(firstNonZero) - 1;
  }
  // Three significant places below the lead digit, but at most two decimals: 12.3456 keeps 2
  // decimals, 123.456 keeps 1, and 12345.678 keeps -1, rounding to tens.
  const int decimals = std::min(2, 3 - lead);

  std::string digits(integerPart);
  digits += fraction;
  const auto cut = integerPart.size() + static_cast<std::size_t>(std::max(decimals, 0)) -
                   static_cast<std::size_t>(std::max(-decimals, 0));
  // Only the first dropped digit decides, which on the exact expansion rounds halves away from
  // zero: 1234.5 gives "1235".
  const bool roundUp = digits[cut] >= '5';
  digits.resize(cut);
  // A carry can add a leading digit: 9.999 becomes "999", then "1000", then "10" and "00", written
  // as 10 with two decimals.
  if (roundUp) IncrementDigits(digits);
  // With negative decimals, the rounded-off places are filled back in: 12345.678 gives "1235",
  // then "12350".
  if (decimals < 0) digits.append(static_cast<std::size_t>(-decimals), '0');

  const auto kept = static_cast<std::size_t>(std::max(decimals, 0));
  std::string integerText(WithoutLeadingZeros(std::string_view(digits).substr(0, digits.size() - kept)));
  std::string fractionText = digits.substr(digits.size() - kept);
  // Every result shows two decimals; 123.456 keeps "5" and is padded to "50".
  fractionText.append(2 - kept, '0');

  // A small negative such as -0.001 rounds to zero and is written without a minus sign.
  const bool isZero = integerText == "0" && fractionText == "00";
  std::string text = factor < 0 && !isZero ? "-" : "";
  text += integerText;
  text += decimalSeparator;
  text += fractionText;
  return text;
}

char* WriteTwoDigits(char* to, unsigned value) {
  assert(value < 100);
  std::memcpy(to, kTwoDigits.data() + 2 * std::size_t{value}, 2);
  return to + 2;
}

// Most of a frame's numbers are below 100, written here without the general
// conversion.
char* WriteDecimal(char* to, std::int64_t value) {
  if (value >= 0 && value < 10) {
    *to = static_cast<char>('0' + value);
    return to + 1;
  }
  // Negative values and values of 100 or more fall through to std::to_chars.
  if (value >= 10 && value < 100) return WriteTwoDigits(to, static_cast<unsigned>(value));
  return std::to_chars(to, to + kNumberTextRoom, value).ptr;
}

void AppendDecimal(std::string& out, std::int64_t value) {
  char buffer[kNumberTextRoom];
  out.append(buffer, WriteDecimal(buffer, value));
}

void AppendTwoDigits(std::string& out, unsigned value) {
  char buffer[2];
  out.append(buffer, WriteTwoDigits(buffer, value));
}

char* WriteScaledScreenText(char* to, std::int64_t value, int decimals, std::string_view decimalSeparator) {
  if (value < 0) *to++ = '-';
  // The sign is written first and the magnitude is split afterwards, so -5 hundredths becomes
  // "-0", the separator, then "05".
  const ScaledParts parts = SplitScaled(Magnitude(value), decimals);
  to = WriteDecimal(to, static_cast<std::int64_t>(parts.whole));
  // The screen form drops zero decimals: 1200 hundredths gives "12", 1230 gives "12" and "3", and
  // 1205 gives "12" and "05".
  if (parts.hundredths == 0) return to;
  to = WriteText(to, decimalSeparator);
  if (parts.hundredths % 10 != 0) return WriteTwoDigits(to, parts.hundredths);
  *to++ = static_cast<char>('0' + parts.hundredths / 10);
  return to;
}

char* WriteScaledPrintText(char* to, std::int64_t value, int decimals, std::string_view decimalSeparator) {
  if (value < 0) *to++ = '-';
  const ScaledParts parts = SplitScaled(Magnitude(value), decimals);
  to = WriteDecimal(to, static_cast<std::int64_t>(parts.whole));
  to = WriteText(to, decimalSeparator);
  // The print form always writes two decimals: 1230 hundredths gives "12", the separator, "30",
  // and 7 tenths gives "0", the separator, "70".
  return WriteTwoDigits(to, parts.hundredths);
}

void AppendScaledScreenText(std::string& out, std::int64_t value, int decimals, std::string_view decimalSeparator) {
  // Passes kNumberTextRoom plus the separator's length as the room; the lambda writes from the
  // pointer it receives and returns the position where it stopped.
  AppendWritten(out, kNumberTextRoom + decimalSeparator.size(),
                [&](char* to) { return WriteScaledScreenText(to, value, decimals, decimalSeparator); });
}

void AppendScaledPrintText(std::string& out, std::int64_t value, int decimals, std::string_view decimalSeparator) {
  AppendWritten(out, kNumberTextRoom + decimalSeparator.size(),
                [&](char* to) { return WriteScaledPrintText(to, value, decimals, decimalSeparator); });
}

}  // namespace em5
