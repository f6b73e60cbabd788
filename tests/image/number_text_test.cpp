#include "image/number_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace em5 {
namespace {

TEST(ScreenNumberText, ShortestFormWithoutTrailingZeros) {
  struct Case {
    double value;
    const char* text;
  };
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

TEST(LoadSpectrumFactorText, RoundsOnceAtCoarserOfFourDigitsAndTwoDecimals) {
  struct Case {
    float factor;
    const char* text;
  };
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
