/*
 * Tests number texts, each built with the decimal separator passed as a string. ScreenNumberText
 * gives the shortest decimal form and PrintNumberText exactly two decimals. The Append functions
 * write scaled integers, decimals and two-digit fields onto the end of an existing string.
 * LoadSpectrumFactorText rounds a float factor once.
 */
#include "image/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace em5 {
namespace {

TEST(ScreenNumberText, ShortestFormWithoutTrailingZeros) {
  struct Case {
    double value;
    const char* text;
  };
  // Values are written as an integer times 0.01 or 0.1, the same products the scaled appenders are
  // compared with below; large and tiny values print in full without an exponent, and 1/3 stops at
  // 15 significant digits.
  const Case cases[] = {
      {1234 * 0.01, "12.34"}, {1200 * 0.01, "12"},    {-5 * 0.01, "-0.05"},     {5 * 0.1, "0.5"},
      {-1 * 0.01, "-0.01"},   {-32768 * 0.01, "-327.68"}, {0.0, "0"},           {1625 * 0.01, "16.25"},
      {4294967295 * 0.01, "42949672.95"}, {1e20, "100000000000000000000"}, {1.5e-7, "0.00000015"},
      {1.0 / 3, "0.333333333333333"},
  };
  for (const Case& c : cases) EXPECT_EQ(ScreenNumberText(c.value, "."), c.text) << c.value;
  EXPECT_EQ(ScreenNumberText(12.5, ","), "12,5");
}

TEST(PrintNumberText, ExactlyTwoDecimals) {
  EXPECT_EQ(PrintNumberText(1200 * 0.01, "."), "12.00");
  EXPECT_EQ(PrintNumberText(5 * 0.1, ","), "0,50");
  EXPECT_EQ(PrintNumberText(-1 * 0.01, "."), "-0.01");
  EXPECT_EQ(PrintNumberText(-32768 * 0.01, "."), "-327.68");
}

// Every 16-bit value at both scales and with the separators '.', ',' and
// the two-byte Arabic one, against the
// double-precision forms; the string is reused, so the loop stays cheap under
// the sanitizers too.
TEST(AppendScaledText, SameAsTheNumberFormsOfTheProductForEverySixteenBitValue) {
  struct Scale {
    int decimals;
    double factor;
  };
  const Scale scales[] = {{1, 0.1}, {2, 0.01}};
  std::string text;
  std::size_t differing = 0;
  for (const char* separator : {".", ",", "٫"}) {
    for (const Scale& scale : scales) {
      // The counter is 32-bit so the loop can pass 32767 and end; 3 separators × 2 scales × 65,536
      // values × 2 forms make 786,432 comparisons, counted rather than asserted one by one.
      for (std::int32_t value = -32768; value <= 32767; ++value) {
        const double product = value * scale.factor;
        text.clear();
        AppendScaledScreenText(text, value, scale.decimals, separator);
        if (text != ScreenNumberText(product, separator)) ++differing;
        text.clear();
        AppendScaledPrintText(text, value, scale.decimals, separator);
        if (text != PrintNumberText(product, separator)) ++differing;
      }
    }
  }
  EXPECT_EQ(differing, 0u);
  text.clear();
  // Both calls append to what is there: "-0,05" from the first, then "0.50".
  AppendScaledScreenText(text, -5, 2, ",");
  AppendScaledPrintText(text, 5, 1, ".");
  EXPECT_EQ(text, "-0,050.50");
}

TEST(AppendDecimal, SignAndDigitsAndTwoDigitsFromZeroToNinetyNine) {
  std::string text;
  // The lowest int64 is written as -max - 1 because its magnitude has no literal of that type; its
  // 19 digits cannot be reached by negating it within int64.
  AppendDecimal(text, -9'223'372'036'854'775'807 - 1);
  AppendDecimal(text, 0);
  AppendTwoDigits(text, 7);
  AppendTwoDigits(text, 99);
  EXPECT_EQ(text, "-92233720368547758080" "07" "99");
  for (std::int64_t value = -1000; value <= 1000; ++value) {
    text.clear();
    AppendDecimal(text, value);
    EXPECT_EQ(text, std::to_string(value));
  }
}

TEST(LoadSpectrumFactorText, RoundsOnceAtCoarserOfFourDigitsAndTwoDecimals) {
  struct Case {
    float factor;
    const char* text;
  };
  // Worked: 123.456 rounds at four digits to 123.5, and 0.125 at two decimals to 0.13. 9.999
  // rounds at two decimals to 10.00, and 12345.6 at four digits to 12350. -0.001 rounds to zero
  // and prints without a sign.
  const Case cases[] = {
      {0.125f, "0.13"},   {123.456f, "123.50"}, {1.25f, "1.25"},     {0.5f, "0.50"},
      {0.0f, "0.00"},     {9.999f, "10.00"},    {0.004f, "0.00"},    {0.005f, "0.00"},  // the float lies just below 0.005
      {0.0051f, "0.01"},
      {12345.6f, "12350.00"}, {-0.125f, "-0.13"}, {-0.001f, "0.00"}, {1234.5f, "1235.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(LoadSpectrumFactorText(c.factor, "."), c.text) << c.factor;
  EXPECT_EQ(LoadSpectrumFactorText(0.5f, ","), "0,50");
  EXPECT_EQ(LoadSpectrumFactorText(std::nanf(""), "."), "NAN");
}

}  // namespace
}  // namespace em5
