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
  const Case cases[] = {{0, 0},       {16000, 0},   {16001, 1},   {32000, 1},   {63001, 3},
                        {1000001, 7}, {4000000, 8}, {4000001, 9}, {4294967295, 9}};
  for (const Case& c : cases) EXPECT_EQ(UtilisationClass(c.total), c.index) << c.total;
}

TEST(LoadSpectrumClass, LowerBoundBelongsToTheClass) {
  struct Case {
    float factor;
    int index;
  };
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
    const Classification result = Classify(counters, 5);
    EXPECT_EQ(result.loadSpectrumFactor, c.factor);
    EXPECT_EQ(UtilisationClassText(result.utilisationClass), c.utilisation);
    EXPECT_EQ(LoadSpectrumClassText(result.loadSpectrumClass), c.spectrum);
    EXPECT_EQ(GroupText(result.currentGroup), c.group) << c.characteristicNumber << " / " << c.total;
  }
}

TEST(Classify, NormativeValuesOnlyForGroupsOneToEight) {
  EXPECT_EQ(Classify({}, 5).normativeCharacteristicNumber, 125000u);
  EXPECT_EQ(NormativeGroupText(5), "A5");
  EXPECT_EQ(Classify({}, 1).normativeCharacteristicNumber, 8000u);
  EXPECT_EQ(Classify({}, 8).normativeCharacteristicNumber, 1000000u);
  for (std::optional<std::uint8_t> group : {std::optional<std::uint8_t>{0}, std::optional<std::uint8_t>{9},
                                            std::optional<std::uint8_t>{255}, std::optional<std::uint8_t>{}}) {
    EXPECT_FALSE(Classify({}, group).normativeCharacteristicNumber.has_value());
    EXPECT_EQ(NormativeGroupText(group), "");
  }
}

}  // namespace
}  // namespace em5
