#include "floating_to_chars.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

// Debian's libfmt-dev, as headers only: nothing to link, and the same
// headers serve every toolchain.
#define FMT_HEADER_ONLY
#include <fmt/format.h>

namespace em5::fmt_chars {

namespace {

// The text at `first` if it fits before `last`.
std::to_chars_result Copied(char* first, char* last, std::string_view text) {
  if (text.size() > static_cast<std::size_t>(last - first)) return {last, std::errc::value_too_large};
  return {std::copy(text.begin(), text.end(), first), std::errc{}};
}

// A non-zero number as its significant digits d.ddd and the power of ten of
// the first.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// The digits of {fmt}'s text of a positive number, in fixed ("0.00125",
// "1200") or scientific ("1.25e-07") form; none for zero.
Decimal DecimalOf(std::string_view text) {
  const auto e = text.find('e');
  const std::string_view mantissa = text.substr(0, e);
  const auto point = mantissa.find('.');
  int pointAt = static_cast<int>(point == std::string_view::npos ? mantissa.size() : point);
  if (e != std::string_view::npos) pointAt += std::atoi(std::string(text.substr(e + 1)).c_str());
  Decimal decimal;
  for (const char c : mantissa) {
    if (c != '.') decimal.digits += c;
  }
  const auto firstDigit = decimal.digits.find_first_not_of('0');
  if (firstDigit == std::string::npos) return {};
  decimal.digits.erase(0, firstDigit);
  decimal.digits.erase(decimal.digits.find_last_not_of('0') + 1);
  decimal.exponent = pointAt - static_cast<int>(firstDigit) - 1;
  return decimal;
}

bool IsWhole(const Decimal& decimal) { return decimal.exponent + 1 >= static_cast<int>(decimal.digits.size()); }

// d.ddde±xx, the exponent of at least two digits, as printf's %e writes it.
std::string ScientificText(const Decimal& decimal) {
  std::string text(1, decimal.digits.front());
  if (decimal.digits.size() > 1) text += '.' + decimal.digits.substr(1);
  text += decimal.exponent < 0 ? "e-" : "e+";
  const int magnitude = std::abs(decimal.exponent);
  if (magnitude < 10) text += '0';
  return text + std::to_string(magnitude);
}

// ddd.ddd or 0.000ddd, as printf's %f writes it with as many decimals as the digits need.
std::string FixedText(const Decimal& decimal) {
  const std::string& digits = decimal.digits;
  if (decimal.exponent < 0) return "0." + std::string(static_cast<std::size_t>(-decimal.exponent - 1), '0') + digits;
  const auto integerLength = static_cast<std::size_t>(decimal.exponent) + 1;
  if (IsWhole(decimal)) return digits + std::string(integerLength - digits.size(), '0');
  return digits.substr(0, integerLength) + '.' + digits.substr(integerLength);
}

// The standard's shortest form: the fewest digits that read back as the
// value, in fixed form unless the scientific one is shorter. A whole number
// in fixed form is written exactly, as printf would, not as those digits
// padded with zeros.
template <class Float>
std::to_chars_result ShortestChars(char* first, char* last, Float value) {
  std::array<char, 64> buffer;
  const auto written = fmt::format_to_n(buffer.data(), buffer.size(), "{}", value);
  std::string_view text(buffer.data(), std::min(written.size, buffer.size()));
  if (!std::isfinite(value)) return Copied(first, last, text);
  const std::string_view sign = std::signbit(value) ? "-" : "";
  text.remove_prefix(sign.size());
  const Decimal decimal = DecimalOf(text);
  if (decimal.digits.empty()) return Copied(first, last, std::string(sign) + "0");
  const std::string scientific = ScientificText(decimal);
  const std::string fixed = FixedText(decimal);
  if (fixed.size() > scientific.size()) return Copied(first, last, std::string(sign) + scientific);
  if (IsWhole(decimal)) return fmt_chars::to_chars(first, last, static_cast<double>(value), std::chars_format::fixed, 0);
  return Copied(first, last, std::string(sign) + fixed);
}

}  // namespace

std::to_chars_result to_chars(char* first, char* last, double value) { return ShortestChars(first, last, value); }

std::to_chars_result to_chars(char* first, char* last, float value) { return ShortestChars(first, last, value); }

std::to_chars_result to_chars(char* first, char* last, double value, std::chars_format format, int precision) {
  assert(format == std::chars_format::fixed || format == std::chars_format::scientific);
  const auto room = static_cast<std::size_t>(last - first);
  const auto written = format == std::chars_format::fixed ? fmt::format_to_n(first, room, "{:.{}f}", value, precision)
                                                          : fmt::format_to_n(first, room, "{:.{}e}", value, precision);
  if (written.size > room) return {last, std::errc::value_too_large};
  return {written.out, std::errc{}};
}

}  // namespace em5::fmt_chars
