/*
 * Tests fmt_chars::to_chars against the forms std::to_chars defines. For double and float it
 * checks the shortest round-trip form, and for doubles it checks fixed or scientific notation with
 * a given precision. Text writes either form into a 512-byte buffer and expects no error. A table
 * pins the edge cases, a small buffer checks refusal, and where the library has floating-point
 * std::to_chars, random bit patterns are compared with it.
 */
#include "image/floating_to_chars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <system_error>
#include <variant>

namespace em5 {
namespace {

// The shortest form, or a precision in the fixed or the scientific form.
struct Shortest {};
// A precision form: digits counts the places after the point, which in scientific notation means
// after the first digit.
struct Precision {
  std::chars_format format;
  int digits;
};
using Form = std::variant<Shortest, Precision>;

// The shortest form keeps the value's own type, so floats get float's shortest digits; precision
// forms always go through double.
template <class Float>
std::string Text(Float value, Form form) {
  char buffer[512];
  const auto written = std::holds_alternative<Shortest>(form)
                           ? fmt_chars::to_chars(buffer, buffer + sizeof buffer, value)
                           : fmt_chars::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                                 std::get<Precision>(form).format, std::get<Precision>(form).digits);
  // A failed write still returns its text, so a mismatch shows both the error and what was
  // written.
  EXPECT_EQ(written.ec, std::errc{});
  return std::string(buffer, written.ptr);
}

constexpr Precision kFixed0{std::chars_format::fixed, 0};
constexpr Precision kFixed2{std::chars_format::fixed, 2};
constexpr Precision kFixed60{std::chars_format::fixed, 60};
constexpr Precision kScientific14{std::chars_format::scientific, 14};

// Where the forms part ways: fixed against scientific, whole numbers beyond
// the mantissa's digits, ties, the ends of the range.
TEST(FloatingToChars, WritesWhatTheStandardsFormsAre) {
  // The shortest form takes whichever of fixed and scientific is shorter: 100000 is 6 characters
  // fixed against 5 for 1e+05, so it goes scientific, while 123456 stays fixed against
  // 1.23456e+05.
  const struct {
    double value;
    Form form;
    std::string_view text;
  } doubles[] = {
      {0.0, Shortest{}, "0"},
      {-0.0, Shortest{}, "-0"},
      {0.1, Shortest{}, "0.1"},
      {123456.0, Shortest{}, "123456"},
      {100000.0, Shortest{}, "1e+05"},
      {1e15, Shortest{}, "1e+15"},
      {1e23, Shortest{}, "1e+23"},
      {123456789012345683968.0, Shortest{}, "123456789012345683968"},
      {9007199254740992.0, Shortest{}, "9007199254740992"},
      {1234.5678, Shortest{}, "1234.5678"},
      {0.0001, Shortest{}, "1e-04"},
      {-2.5e-7, Shortest{}, "-2.5e-07"},
      {1.7976931348623157e308, Shortest{}, "1.7976931348623157e+308"},
      {5e-324, Shortest{}, "5e-324"},
      {0.125, kFixed2, "0.12"},
      {0.375, kFixed2, "0.38"},
      {2.675, kFixed2, "2.67"},
      {-0.005, kFixed2, "-0.01"},
      {1e20, kFixed2, "100000000000000000000.00"},
      {0.1, kFixed60, "0.100000000000000005551115123125782702118158340454101562500000"},
      {2.5, kFixed0, "2"},
      {3.4028234663852886e38, kFixed0, "340282346638528859811704183484516925440"},
      {123456789.123456789, kScientific14, "1.23456789123457e+08"},
      {9.999999999999995, kScientific14, "9.99999999999999e+00"},
      {5e-324, kScientific14, "4.94065645841247e-324"},
  };
  for (const auto& c : doubles) EXPECT_EQ(Text(c.value, c.form), c.text) << c.text;

  // 1.4e-45f prints as 1e-45 because one digit already reads back as the same float; 123456792
  // stays fixed because it is shorter than 1.23456792e+08.
  const struct {
    float value;
    std::string_view text;
  } floats[] = {
      {0.1f, "0.1"},
      {1e-7f, "1e-07"},
      {100000.0f, "1e+05"},
      {123456792.0f, "123456792"},
      {1e10f, "1e+10"},
      {3.4028235e38f, "3.4028235e+38"},
      {-7.25f, "-7.25"},
      {1.4e-45f, "1e-45"},
  };
  for (const auto& c : floats) EXPECT_EQ(Text(c.value, Shortest{}), c.text) << c.text;
}

// With too little room the result is value_too_large and ptr equals the end given: "1234.5678" and
// "0.1000000" each need 9 bytes, and only 8 are given.
TEST(FloatingToChars, TextLongerThanTheRoomIsRefused) {
  char buffer[8];
  const auto shortest = fmt_chars::to_chars(buffer, buffer + sizeof buffer, 1234.5678);
  EXPECT_EQ(shortest.ec, std::errc::value_too_large);
  EXPECT_EQ(shortest.ptr, buffer + sizeof buffer);
  const auto fixed = fmt_chars::to_chars(buffer, buffer + sizeof buffer, 0.1, std::chars_format::fixed, 7);
  EXPECT_EQ(fixed.ec, std::errc::value_too_large);
  EXPECT_EQ(fixed.ptr, buffer + sizeof buffer);
}

#if defined(__cpp_lib_to_chars)
// Like Text but through std::to_chars; its error code is not checked, because any difference
// surfaces in the comparison.
template <class Float>
std::string LibraryText(Float value, Form form) {
  char buffer[512];
  const auto written = std::holds_alternative<Shortest>(form)
                           ? std::to_chars(buffer, buffer + sizeof buffer, value)
                           : std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                           std::get<Precision>(form).format, std::get<Precision>(form).digits);
  return std::string(buffer, written.ptr);
}

// Where the standard library has the forms, they and ours agree on numbers
// of every bit pattern.
TEST(FloatingToChars, AgreesWithTheStandardLibrary) {
  // A fixed seed makes any failure repeat, and each assertion prints the bits so the value can be
  // rebuilt.
  std::mt19937_64 random(29);
  for (int i = 0; i < 20'000; ++i) {
    const std::uint64_t bits = random();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    // The low 32 bits of the same draw are reinterpreted as the float under test.
    const auto low = static_cast<std::uint32_t>(bits);
    float single;
    std::memcpy(&single, &low, sizeof single);
    // Infinities and NaNs are skipped for both types.
    if (std::isfinite(value)) {
      for (const Form form : {Form(Shortest{}), Form(kFixed2), Form(kScientific14)}) {
        ASSERT_EQ(Text(value, form), LibraryText(value, form)) << bits;
      }
      if (std::fabs(value) < 1e30) {
        ASSERT_EQ(Text(value, kFixed60), LibraryText(value, kFixed60)) << bits;
      }
    }
    if (std::isfinite(single)) {
      ASSERT_EQ(Text(single, Shortest{}), LibraryText(single, Shortest{})) << low;
      // The float is truncated to a whole number before Text widens it to double, so fixed
      // notation with no decimals is checked on integral float values of any magnitude.
      ASSERT_EQ(Text(std::trunc(single), kFixed0), LibraryText(std::trunc(single), kFixed0)) << low;
    }
  }
}
#endif

}  // namespace
}  // namespace em5
