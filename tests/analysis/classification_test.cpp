/*
 * Tests the crane classification: the utilisation class U0 to U9 from total cycles, the
 * load-spectrum class Q1 to Q4 from a factor, the group A1 to A8 combining the two, and the
 * normative characteristic number taken from a group byte. Classify takes AccumulatedCounters and
 * an optional group byte. The factor it reports is characteristicNumber divided by totalCycles.
 * The whole group table is checked cell by cell, and each class's upper and lower bounds are
 * checked one by one.
 */
#include "analysis/classification.h"

#include <gtest/gtest.h>

#include <cmath>

namespace em5 {
namespace {

TEST(UtilisationClass, UpperLimitsAreInclusive) {
  struct Case {
    std::uint32_t total;
    int index;
  };
  // Each class's inclusive upper limit and the first total above it.
  const Case cases[] = {{0, 0},       {16000, 0},   {16001, 1},   {32000, 1},   {32001, 2},      {63000, 2},
                        {63001, 3},   {125000, 3},  {125001, 4},  {250000, 4},  {250001, 5},     {500000, 5},
                        {500001, 6},  {1000000, 6}, {1000001, 7}, {2000000, 7}, {2000001, 8},    {4000000, 8},
                        {4000001, 9}, {4294967295, 9}};
  // Both ends of each limit are tested: 16000 is still U0, while 16001 is U1. The largest uint32
  // falls in U9.
  for (const Case& c : cases) EXPECT_EQ(UtilisationClass(c.total), c.index) << c.total;
}

TEST(LoadSpectrumClass, LowerBoundBelongsToTheClass) {
  struct Case {
    float factor;
    int index;
  };
  // Lower bounds belong to the class above them, so 0.1249 gives Q1 (index 0) and 0.125 gives Q2.
  // Negative and NaN factors give index 0, and infinity gives index 3.
  const Case cases[] = {{0.0f, 0},  {0.1249f, 0}, {0.125f, 1}, {0.25f, 2},  {0.4999f, 2}, {0.5f, 3},
                        {1.0f, 3},  {1.25f, 3},   {-1.0f, 0},  {std::nanf(""), 0}, {INFINITY, 3}};
  for (const Case& c : cases) EXPECT_EQ(LoadSpectrumClass(c.factor), c.index) << c.factor;
}

TEST(Classify, GroupFromUtilisationAndLoadSpectrumClass) {
  struct Case {
    float characteristicNumber;
    std::uint32_t total;
    float factor;
    const char* utilisation;
    const char* spectrum;
    const char* group;
  };
  // Example: 2000 / 16000 = 0.125 is Q2's lower bound, and U0 with Q2 gives A1. The first case has
  // total 0, and its factor is expected to be 0 rather than a division by zero.
  const Case cases[] = {
      {5000.0f, 0, 0.0f, "U0", "Q1", "A1"},
      {2000.0f, 16000, 0.125f, "U0", "Q2", "A1"},
      {8000.0f, 16000, 0.5f, "U0", "Q4", "A2"},
      {20000.0f, 16000, 1.25f, "U0", "Q4", "A2"},
      {1000.0f, 1000001, static_cast<float>(1000.0 / 1000001), "U7", "Q1", "A6"},
      {3.0e6f, 4000001, static_cast<float>(3.0e6 / 4000001), "U9", "Q4", "A8"},
  };
  for (const Case& c : cases) {
    AccumulatedCounters counters;
    counters.characteristicNumber = c.characteristicNumber;
    counters.totalCycles = c.total;
    // The group byte 5 only sets the normative number, which this test does not check.
    const Classification result = Classify(counters, 5);
    // Exact float equality: the expected factor is the same quotient rounded to float.
    EXPECT_EQ(result.loadSpectrumFactor, c.factor);
    EXPECT_EQ(UtilisationClassText(result.utilisationClass), c.utilisation);
    EXPECT_EQ(LoadSpectrumClassText(result.loadSpectrumClass), c.spectrum);
    EXPECT_EQ(GroupText(result.currentGroup), c.group) << c.characteristicNumber << " / " << c.total;
  }
}

// The group table of ГОСТ 25546 for the crane as a whole: rows Q1 to Q4,
// columns U0 to U9.
constexpr const char* kGroupTable[4][10] = {
    {"A1", "A1", "A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8"},
    {"A1", "A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A8"},
    {"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A8", "A8"},
    {"A2", "A3", "A4", "A5", "A6", "A7", "A8", "A8", "A8", "A8"},
};

TEST(Classify, EveryCellOfTheGroupTable) {
  // The largest total of U0 to U8, and the smallest of U9.
  const std::uint32_t totals[10] = {16000, 32000, 63000, 125000, 250000, 500000, 1000000, 2000000, 4000000, 4000001};
  // A factor inside Q1, Q2, Q3 and Q4, away from their bounds.
  const double factors[4] = {0.0625, 0.1875, 0.375, 0.75};
  for (std::uint8_t q = 0; q < 4; ++q) {
    for (std::uint8_t u = 0; u < 10; ++u) {
      AccumulatedCounters counters;
      counters.totalCycles = totals[u];
      // Example: U1 with Q3 gives 32000 * 0.375 = 12000, a factor of 0.375 between Q3's bounds
      // 0.25 and 0.5.
      counters.characteristicNumber = static_cast<float>(totals[u] * factors[q]);
      const Classification result = Classify(counters, 5);
      // ASSERT stops at the first wrong class, so no group is compared against classes other than
      // the intended ones.
      ASSERT_EQ(result.utilisationClass, u);
      ASSERT_EQ(result.loadSpectrumClass, q);
      // int{u} keeps the uint8_t from streaming as a character; q + 1 is already promoted to int.
      EXPECT_EQ(GroupText(result.currentGroup), kGroupTable[q][u]) << "Q" << q + 1 << " U" << int{u};
    }
  }
}

TEST(Classify, NormativeValuesOnlyForGroupsOneToEight) {
  struct Case {
    std::uint8_t groupByte;
    const char* text;
    std::uint32_t number;
  };
  const Case cases[] = {{1, "A1", 8000},    {2, "A2", 16000},   {3, "A3", 32000},   {4, "A4", 63000},
                        {5, "A5", 125000},  {6, "A6", 250000},  {7, "A7", 500000},  {8, "A8", 1000000}};
  for (const Case& c : cases) {
    // Counters left at their defaults, since the normative number depends on the group byte alone.
    EXPECT_EQ(Classify({}, c.groupByte).normativeCharacteristicNumber, c.number) << c.text;
    EXPECT_EQ(NormativeGroupText(c.groupByte), c.text);
  }
  // Bytes 0, 9 and 255, and no byte at all, give no number and an empty text.
  for (std::optional<std::uint8_t> group : {std::optional<std::uint8_t>{0}, std::optional<std::uint8_t>{9},
                                            std::optional<std::uint8_t>{255}, std::optional<std::uint8_t>{}}) {
    EXPECT_FALSE(Classify({}, group).normativeCharacteristicNumber.has_value());
    EXPECT_EQ(NormativeGroupText(group), "");
  }
}

}  // namespace
}  // namespace em5
