#include "image/counters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "image/messages.h"
#include "samples/record_writer.h"

namespace em5 {
namespace {

using samples::Check;
using samples::Copy;

// An image whose sections all pass in both copies with zero values.
struct CountersFixture : ::testing::Test {
  RecorderImage image;
  std::vector<std::string> messages;

  CountersFixture() {
    samples::WriteCounters(image, Copy::Primary, {});
    samples::WriteCounters(image, Copy::Backup, {});
  }
  AccumulatedCounters Select() {
    return SelectCounters(image, [this](std::string_view m) { messages.emplace_back(m); });
  }
};

TEST(ReadCounter24, LittleEndianThreeBytes) {
  const std::uint8_t bytes[3] = {0x01, 0x02, 0x03};
  EXPECT_EQ(ReadCounter24(bytes), 197'121u);
  const std::uint8_t largest[3] = {0xFF, 0xFF, 0xFF};
  EXPECT_EQ(ReadCounter24(largest), 16'777'215u);
}

TEST_F(CountersFixture, CharacteristicNumberTakesLargerPrimaryWhenEqualBackupWhenUnordered) {
  struct Case {
    float primary, backup, chosen;
  };
  const Case cases[] = {{1200.5f, 1300.0f, 1300.0f}, {1300.0f, 1200.5f, 1300.0f}, {-0.0f, 0.0f, -0.0f},
                        {std::nanf(""), 5.0f, 5.0f}, {5.0f, std::nanf(""), std::nanf("")}};
  for (const Case& c : cases) {
    samples::WriteCharacteristicNumber(image, Copy::Primary, c.primary);
    samples::WriteCharacteristicNumber(image, Copy::Backup, c.backup);
    const float chosen = Select().characteristicNumber;
    if (std::isnan(c.chosen)) {
      EXPECT_TRUE(std::isnan(chosen));
    } else {
      EXPECT_EQ(chosen, c.chosen);
      EXPECT_EQ(std::signbit(chosen), std::signbit(c.chosen)) << "the primary copy wins when equal";
    }
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(CountersFixture, LoadSpectrumFromCopyWithLargerTotalPrimaryWhenEqual) {
  std::array<std::uint32_t, kLoadRangeCount> primary{}, backup{};
  primary[0] = 11;
  backup[0] = 22;
  samples::WriteLoadSpectrum(image, Copy::Primary, primary, 100);
  samples::WriteLoadSpectrum(image, Copy::Backup, backup, 100);
  EXPECT_EQ(Select().cycleCounters[0], 11u);

  samples::WriteLoadSpectrum(image, Copy::Backup, backup, 0x80000000);
  const auto counters = Select();
  EXPECT_EQ(counters.cycleCounters[0], 22u);
  EXPECT_EQ(counters.totalCycles, 0x80000000u) << "totals compare unsigned";
}

TEST_F(CountersFixture, MechanismTimesChosenOneByOne) {
  samples::WriteMechanismTimes(image, Copy::Primary, {10, 50, 7, 0});
  samples::WriteMechanismTimes(image, Copy::Backup, {20, 40, 7, 1});
  EXPECT_EQ(Select().mechanismTimes, (std::array<std::uint32_t, 4>{20, 50, 7, 1}));
}

TEST_F(CountersFixture, DayMassTakesDateFromCopyWithLargerMass) {
  samples::WriteDayMass(image, Copy::Primary, layout::kCurrentDaySection, {500, 17, 5, 12});
  samples::WriteDayMass(image, Copy::Backup, layout::kCurrentDaySection, {700, 17, 5, 11});
  const DayMass day = Select().currentDay;
  EXPECT_EQ(day.mass, 700u);
  EXPECT_EQ(day.day, 11);
}

TEST_F(CountersFixture, SingleValidCopyIsTakenWholeWithoutMessage) {
  samples::WriteU32Section(image, Copy::Primary, layout::kTotalMassSection, 900, Check::Wrong);
  samples::WriteU32Section(image, Copy::Backup, layout::kTotalMassSection, 100);
  samples::WriteMechanismTimes(image, Copy::Primary, {1, 2, 3, 4});
  samples::WriteMechanismTimes(image, Copy::Backup, {9, 9, 9, 9}, Check::Wrong);
  const auto counters = Select();
  EXPECT_EQ(counters.totalMass, 100u);
  EXPECT_EQ(counters.mechanismTimes, (std::array<std::uint32_t, 4>{1, 2, 3, 4}));
  EXPECT_TRUE(messages.empty());
}

TEST_F(CountersFixture, BothCopiesFailingGiveMessageAndFallbackInSectionOrder) {
  std::array<std::uint32_t, kLoadRangeCount> spectrum{};
  spectrum[14] = 9;
  for (Copy copy : {Copy::Primary, Copy::Backup}) {
    samples::WriteCharacteristicNumber(image, copy, 77.0f, Check::Wrong);
    samples::WriteLoadSpectrum(image, copy, spectrum, copy == Copy::Primary ? 30 : 40, Check::Wrong);
    samples::WriteU32Section(image, copy, layout::kPowerOnTimeSection, 5, Check::Wrong);
    samples::WriteU32Section(image, copy, layout::kLoadTimeSection, 5, Check::Wrong);
    samples::WriteU32Section(image, copy, layout::kTotalMassSection, 5, Check::Wrong);
    samples::WriteDayMass(image, copy, layout::kPreviousDaySection,
                          {copy == Copy::Primary ? 300u : 400u, 17, 5, 10}, Check::Wrong);
    samples::WriteMechanismTimes(image, copy, {copy == Copy::Primary ? 6u : 8u, 0, 0, 0}, Check::Wrong);
  }
  samples::WriteDayMass(image, Copy::Primary, layout::kCurrentDaySection, {42, 17, 5, 11});

  const auto counters = Select();
  EXPECT_EQ(messages, (std::vector<std::string>{
                          std::string(messages::kCharacteristicNumberFailed),
                          std::string(messages::kLoadSpectrumFailed),
                          std::string(messages::kPowerOnTimeFailed),
                          std::string(messages::kLoadTimeFailed),
                          std::string(messages::kTotalMassFailed),
                          std::string(messages::kPreviousDayFailed),
                          std::string(messages::kMechanismTimesFailed),
                      }));
  EXPECT_EQ(counters.characteristicNumber, 0.0f);
  EXPECT_EQ(counters.cycleCounters[14], 9u) << "the primary copy's spectrum, though it failed";
  EXPECT_EQ(counters.totalCycles, 30u);
  EXPECT_EQ(counters.powerOnTime, 0u);
  EXPECT_EQ(counters.loadTime, 0u);
  EXPECT_EQ(counters.totalMass, 0u);
  EXPECT_EQ(counters.currentDay.mass, 42u) << "the current day keeps its own choice";
  EXPECT_EQ(counters.previousDay.mass, 300u);
  EXPECT_EQ(counters.previousDay.day, 10);
  EXPECT_EQ(counters.mechanismTimes[0], 6u);
}

TEST_F(CountersFixture, AllZeroOrAllFFSectionFails) {
  for (std::uint8_t fill : {std::uint8_t{0x00}, std::uint8_t{0xFF}}) {
    for (std::size_t copy : layout::kCopyOffsets) {
      const auto section = image.region(copy + layout::kCounterBlockOffset + layout::kTotalMassSection.offset,
                                        layout::kTotalMassSection.size);
      std::fill(section.begin(), section.end(), fill);
    }
    messages.clear();
    Select();
    EXPECT_EQ(messages, std::vector<std::string>{std::string(messages::kTotalMassFailed)});
  }
}

}  // namespace
}  // namespace em5
