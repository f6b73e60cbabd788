/*
 * Tests how SelectCounters picks each counter section from the recorder image's primary and backup
 * copies. A fixture writes valid zero-valued counters to both copies, so each test overwrites only
 * the sections it varies, and it collects every reported Failure through the callback. The tests
 * cover decoding from fixed byte layouts and the larger-value rule per section, with the primary
 * copy winning ties. They also cover taking the one valid copy silently, the fallback values and
 * failure order when both copies fail, and rejecting sections filled with 0x00 or 0xFF.
 */
#include "image/counters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "samples/record_writer.h"
#include "support/image_bytes.h"

namespace em5 {
namespace {

using samples::Check;
using samples::Copy;
using test::Bytes;
using test::Put;
using test::PutChecked;

// An image whose sections all pass in both copies with zero values.
struct CountersFixture : ::testing::Test {
  RecorderImage image;
  std::vector<Failure> failures;

  CountersFixture() {
    // Both copies pass their checks, so a test that breaks one section sees only that section's
    // failure.
    samples::WriteCounters(image, Copy::Primary, {});
    samples::WriteCounters(image, Copy::Backup, {});
  }
  AccumulatedCounters Select() {
    // Records every failure in call order, so tests can compare the whole list, order included,
    // against expectations.
    return SelectCounters(image, [this](const Failure& failure) { failures.push_back(failure); });
  }
};

// The eight counter sections of each copy, byte by byte at their image
// offsets as the recorder lays them out: the counter block at 0x80108C in the
// primary copy and 0x8011CF in the backup copy, its sections at +0, +5, +105,
// +122, +127, +132, +137 and +145, and 50 bytes at +55 that no section holds.
void PutPrimaryCounters(RecorderImage& image) {
  // Each size is one byte more than the data bytes listed, and consecutive calls step by those
  // sizes: 0x80108C + 5 = 0x801091.
  PutChecked(image, 0x80108C, 5, {{0x00, 0x50, 0x9A, 0x44}});  // characteristic number 1234.5
  // The 45 bytes read as fifteen 3-byte little-endian counters: 01 02 03 is 197121 and the last 00
  // 00 01 is 65536. The trailing four bytes, 0x00030D40, are the stored total.
  PutChecked(image, 0x801091, 50,
             {{0x01, 0x02, 0x03, 0x02, 0x00, 0x00, 0x03, 0x00, 0x00, 0x04, 0x00, 0x00, 0x05, 0x00, 0x00,
               0x06, 0x00, 0x00, 0x07, 0x00, 0x00, 0x08, 0x00, 0x00, 0x09, 0x00, 0x00, 0x0A, 0x00, 0x00,
               0x0B, 0x00, 0x00, 0x0C, 0x00, 0x00, 0x0D, 0x00, 0x00, 0x0E, 0x00, 0x00, 0x00, 0x00, 0x01},
              {0x40, 0x0D, 0x03, 0x00}});  // fifteen 3-byte counters, total 200000
  Put(image, 0x8010C3, {Bytes(50, 0xEE)});  // read by no section
  // Four little-endian 32-bit mechanism times, from 0x0E10 = 3600 up to 0x3840 = 14400.
  PutChecked(image, 0x8010F5, 17,
             {{0x10, 0x0E, 0x00, 0x00, 0x20, 0x1C, 0x00, 0x00, 0x30, 0x2A, 0x00, 0x00, 0x40, 0x38, 0x00, 0x00}});
  PutChecked(image, 0x801106, 5, {{0x45, 0x23, 0x01, 0x00}});  // power-on time
  PutChecked(image, 0x80110B, 5, {{0x56, 0x34, 0x02, 0x00}});  // load time
  PutChecked(image, 0x801110, 5, {{0x67, 0x45, 0x03, 0x00}});  // total mass
  // Mass 0x1F4 = 500 in four bytes, then year, month and day bytes 0x11, 0x05, 0x0C, which decode
  // as {500, 17, 5, 12}.
  PutChecked(image, 0x801115, 8, {{0xF4, 0x01, 0x00, 0x00}, {0x11, 0x05, 0x0C}});  // current day: 500, 12.05.2017
  PutChecked(image, 0x80111D, 8, {{0xBC, 0x02, 0x00, 0x00}, {0x11, 0x05, 0x0B}});  // previous day: 700, 11.05.2017
}

void PutBackupCounters(RecorderImage& image) {
  // The backup block starts 0x143 = 323 bytes after the primary one, and its sections keep the
  // same relative offsets.
  PutChecked(image, 0x8011CF, 5, {{0x00, 0x00, 0xFA, 0x44}});  // 2000.0
  PutChecked(image, 0x8011D4, 50,
             {{0x00, 0x01, 0x00, 0x00, 0x02, 0x00, 0x00, 0x03, 0x00, 0x00, 0x04, 0x00, 0x00, 0x05, 0x00,
               0x00, 0x06, 0x00, 0x00, 0x07, 0x00, 0x00, 0x08, 0x00, 0x00, 0x09, 0x00, 0x00, 0x0A, 0x00,
               0x00, 0x0B, 0x00, 0x00, 0x0C, 0x00, 0x00, 0x0D, 0x00, 0x00, 0x0E, 0x00, 0x00, 0x0F, 0x00},
              {0x40, 0x42, 0x0F, 0x00}});  // counter k = (k + 1) * 256, total 1000000
  Put(image, 0x801206, {Bytes(50, 0xEE)});
  PutChecked(image, 0x801238, 17,
             {{0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00}});
  PutChecked(image, 0x801249, 5, {{0x11, 0x11, 0x11, 0x11}});
  PutChecked(image, 0x80124E, 5, {{0x22, 0x22, 0x22, 0x22}});
  PutChecked(image, 0x801253, 5, {{0x33, 0x33, 0x33, 0x33}});
  PutChecked(image, 0x801258, 8, {{0x44, 0x44, 0x44, 0x44}, {0x12, 0x06, 0x01}});  // 01.06.2018
  PutChecked(image, 0x801260, 8, {{0x55, 0x55, 0x55, 0x55}, {0x12, 0x05, 0x1F}});  // 31.05.2018
}

AccumulatedCounters SelectWithoutMessages(const RecorderImage& image) {
  // Any reported failure fails the test, so an all-zero copy must be passed over silently whenever
  // the other copy is valid.
  return SelectCounters(image, [](const Failure& failure) { ADD_FAILURE() << static_cast<int>(failure.code); });
}

// What each copy's fixture holds, as the decoders must give it.
struct CopyFixture {
  // The name shown by SCOPED_TRACE, the writer that fills only this copy, and the values that copy
  // must decode to.
  const char* copy;
  void (*put)(RecorderImage& image);
  AccumulatedCounters counters;
};

// clang-format off
const CopyFixture kCopyFixtures[] = {
    {"primary", PutPrimaryCounters,
     {.characteristicNumber = 1234.5f,
      .cycleCounters = {197121, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 65536},
      .totalCycles = 200000,
      .mechanismTimes = {3600, 7200, 10800, 14400},
      .powerOnTime = 0x12345, .loadTime = 0x23456, .totalMass = 0x34567,
      .currentDay = {500, 17, 5, 12}, .previousDay = {700, 17, 5, 11}}},
    {"backup", PutBackupCounters,
     {.characteristicNumber = 2000.0f,
      .cycleCounters = {256, 512, 768, 1024, 1280, 1536, 1792, 2048, 2304, 2560, 2816, 3072, 3328, 3584, 3840},
      .totalCycles = 1000000,
      .mechanismTimes = {1, 2, 3, 4},
      .powerOnTime = 0x11111111, .loadTime = 0x22222222, .totalMass = 0x33333333,
      .currentDay = {0x44444444, 18, 6, 1}, .previousDay = {0x55555555, 18, 5, 31}}},
};
// clang-format on

void ExpectSameDay(const DayMass& got, const DayMass& expected) {
  EXPECT_EQ(got.mass, expected.mass);
  EXPECT_EQ(got.year, expected.year);
  EXPECT_EQ(got.month, expected.month);
  EXPECT_EQ(got.day, expected.day);
}

TEST(CounterSections, EitherCopyDecodedFromTheirImageOffsetsWhenTheOtherFails) {
  for (const CopyFixture& fixture : kCopyFixtures) {
    SCOPED_TRACE(fixture.copy);
    RecorderImage image;  // the other copy all zero, which fails every check
    fixture.put(image);
    const AccumulatedCounters got = SelectWithoutMessages(image);
    const AccumulatedCounters& expected = fixture.counters;
    EXPECT_EQ(got.characteristicNumber, expected.characteristicNumber);
    EXPECT_EQ(got.cycleCounters, expected.cycleCounters);
    EXPECT_EQ(got.totalCycles, expected.totalCycles);
    EXPECT_EQ(got.mechanismTimes, expected.mechanismTimes);
    EXPECT_EQ(got.powerOnTime, expected.powerOnTime);
    EXPECT_EQ(got.loadTime, expected.loadTime);
    EXPECT_EQ(got.totalMass, expected.totalMass);
    ExpectSameDay(got.currentDay, expected.currentDay);
    ExpectSameDay(got.previousDay, expected.previousDay);
  }
}

TEST(ReadCounter24, LittleEndianThreeBytes) {
  const std::uint8_t bytes[3] = {0x01, 0x02, 0x03};
  // 0x03 << 16 | 0x02 << 8 | 0x01 = 197121, with the first byte least significant; all 0xFF gives
  // the 24-bit maximum.
  EXPECT_EQ(ReadCounter24(bytes), 197'121u);
  const std::uint8_t largest[3] = {0xFF, 0xFF, 0xFF};
  EXPECT_EQ(ReadCounter24(largest), 16'777'215u);
}

TEST_F(CountersFixture, CharacteristicNumberTakesLargerPrimaryWhenEqualBackupWhenUnordered) {
  struct Case {
    float primary, backup, chosen;
  };
  // The expectations match keeping the primary only when primary >= backup holds. -0.0 and 0.0
  // compare equal, so the primary's negative zero stays. Any comparison with NaN is false, so the
  // backup is taken whether it is 5 or NaN.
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
      // signbit is the only way to tell -0.0 from 0.0, since they compare equal.
      EXPECT_EQ(std::signbit(chosen), std::signbit(c.chosen)) << "the primary copy wins when equal";
    }
  }
  EXPECT_TRUE(failures.empty());
}

TEST_F(CountersFixture, LoadSpectrumFromCopyWithLargerTotalPrimaryWhenEqual) {
  std::array<std::uint32_t, kLoadRangeCount> primary{}, backup{};
  primary[0] = 11;
  backup[0] = 22;
  samples::WriteLoadSpectrum(image, Copy::Primary, primary, 100);
  samples::WriteLoadSpectrum(image, Copy::Backup, backup, 100);
  // Equal totals of 100 keep the primary's counters.
  EXPECT_EQ(Select().cycleCounters[0], 11u);

  // 0x80000000 is negative as a signed 32-bit value, so the backup's counters win here only if the
  // totals compare unsigned.
  samples::WriteLoadSpectrum(image, Copy::Backup, backup, 0x80000000);
  const auto counters = Select();
  EXPECT_EQ(counters.cycleCounters[0], 22u);
  EXPECT_EQ(counters.totalCycles, 0x80000000u) << "totals compare unsigned";
}

TEST_F(CountersFixture, SingleValueSectionsTakeTheLargerCopyComparedUnsignedPrimaryWhenEqual) {
  struct Case {
    std::uint32_t primary, backup, chosen;
  };
  // 0x80000000 and 0xFFFFFFFF would be negative under a signed comparison, so the last two cases
  // would pick the other copy.
  const Case cases[] = {{100, 200, 200}, {200, 100, 200}, {0x80000000, 5, 0x80000000}, {7, 0xFFFFFFFF, 0xFFFFFFFF}};
  for (const Case& c : cases) {
    // All three sections get the same pair in each case, so one Select checks them together.
    for (const layout::Section& section :
         {layout::kPowerOnTimeSection, layout::kLoadTimeSection, layout::kTotalMassSection}) {
      samples::WriteU32Section(image, Copy::Primary, section, c.primary);
      samples::WriteU32Section(image, Copy::Backup, section, c.backup);
    }
    const AccumulatedCounters counters = Select();
    EXPECT_EQ(counters.powerOnTime, c.chosen) << c.primary << " " << c.backup;
    EXPECT_EQ(counters.loadTime, c.chosen) << c.primary << " " << c.backup;
    EXPECT_EQ(counters.totalMass, c.chosen) << c.primary << " " << c.backup;
  }
  EXPECT_TRUE(failures.empty());
}

TEST_F(CountersFixture, MechanismTimesChosenOneByOne) {
  samples::WriteMechanismTimes(image, Copy::Primary, {10, 50, 7, 0});
  samples::WriteMechanismTimes(image, Copy::Backup, {20, 40, 7, 1});
  // Each slot takes the larger of its pair, so the result mixes copies: 20 and 1 from the backup,
  // 50 from the primary, and 7 from either.
  EXPECT_EQ(Select().mechanismTimes, (std::array<std::uint32_t, 4>{20, 50, 7, 1}));
}

TEST_F(CountersFixture, DayMassTakesDateFromCopyWithLargerMass) {
  samples::WriteDayMass(image, Copy::Primary, layout::kCurrentDaySection, {500, 17, 5, 12});
  samples::WriteDayMass(image, Copy::Backup, layout::kCurrentDaySection, {700, 17, 5, 11});
  const DayMass day = Select().currentDay;
  EXPECT_EQ(day.mass, 700u);
  // The day 11 comes from the backup together with its mass, so the date follows the mass rather
  // than being chosen on its own.
  EXPECT_EQ(day.day, 11);
}

TEST_F(CountersFixture, SingleValidCopyIsTakenWholeWithoutMessage) {
  // The primary's larger 900 fails its check, so the valid 100 is taken. Likewise, the backup's
  // larger 9s fail and the primary's times are kept.
  samples::WriteU32Section(image, Copy::Primary, layout::kTotalMassSection, 900, Check::Wrong);
  samples::WriteU32Section(image, Copy::Backup, layout::kTotalMassSection, 100);
  samples::WriteMechanismTimes(image, Copy::Primary, {1, 2, 3, 4});
  samples::WriteMechanismTimes(image, Copy::Backup, {9, 9, 9, 9}, Check::Wrong);
  const auto counters = Select();
  EXPECT_EQ(counters.totalMass, 100u);
  EXPECT_EQ(counters.mechanismTimes, (std::array<std::uint32_t, 4>{1, 2, 3, 4}));
  EXPECT_TRUE(failures.empty());
}

TEST_F(CountersFixture, BothCopiesFailingGiveTheirFailureAndFallbackInSectionOrder) {
  std::array<std::uint32_t, kLoadRangeCount> spectrum{};
  spectrum[14] = 9;
  for (Copy copy : {Copy::Primary, Copy::Backup}) {
    samples::WriteCharacteristicNumber(image, copy, 77.0f, Check::Wrong);
    // The differing totals 30 and 40, and the differing masses and times below, show which copy
    // each fallback takes.
    samples::WriteLoadSpectrum(image, copy, spectrum, copy == Copy::Primary ? 30 : 40, Check::Wrong);
    samples::WriteU32Section(image, copy, layout::kPowerOnTimeSection, 5, Check::Wrong);
    samples::WriteU32Section(image, copy, layout::kLoadTimeSection, 5, Check::Wrong);
    samples::WriteU32Section(image, copy, layout::kTotalMassSection, 5, Check::Wrong);
    samples::WriteDayMass(image, copy, layout::kPreviousDaySection,
                          {copy == Copy::Primary ? 300u : 400u, 17, 5, 10}, Check::Wrong);
    samples::WriteMechanismTimes(image, copy, {copy == Copy::Primary ? 6u : 8u, 0, 0, 0}, Check::Wrong);
  }
  // The current day stays valid in the primary, and the backup still holds the fixture's valid
  // zero, so this section reports nothing and picks 42 over 0.
  samples::WriteDayMass(image, Copy::Primary, layout::kCurrentDaySection, {42, 17, 5, 11});

  const auto counters = Select();
  // Each at its section in the primary copy's counter block, 0x80108C.
  const auto failed = [](FailureCode code, std::uint64_t offset) {
    return Failure{.code = code, .place = FailurePlace::BothCopies, .offset = offset, .error = 0};
  };
  // Mechanism times come last although their offset +105 precedes +122, so the reporting order is
  // not the byte order of the block.
  EXPECT_EQ(failures, (std::vector<Failure>{
                          failed(FailureCode::CharacteristicNumber, 0x80108C),
                          failed(FailureCode::LoadSpectrum, 0x80108C + 5),
                          failed(FailureCode::PowerOnTime, 0x80108C + 122),
                          failed(FailureCode::LoadTime, 0x80108C + 127),
                          failed(FailureCode::TotalMass, 0x80108C + 132),
                          failed(FailureCode::PreviousDayMass, 0x80108C + 145),
                          failed(FailureCode::MechanismTimes, 0x80108C + 105),
                      }));
  // Single-value sections fall back to zero rather than to either copy's 77 or 5.
  EXPECT_EQ(counters.characteristicNumber, 0.0f);
  EXPECT_EQ(counters.cycleCounters[14], 9u) << "the primary copy's spectrum, though it failed";
  // The spectrum, previous day and mechanism times instead keep the primary copy's failing values,
  // even where the backup's 40, 400 and 8 are larger.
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
    // The same section is filled in both copies, so it fails in both and yields exactly one
    // failure.
    for (std::size_t copy : layout::kCopyOffsets) {
      const auto section = image.region(copy + layout::kCounterBlockOffset + layout::kTotalMassSection.offset,
                                        layout::kTotalMassSection.size);
      // The zero fill fails even though the fixture's zero value in this section passes, so the
      // rejection rests on the raw bytes.
      std::fill(section.begin(), section.end(), fill);
    }
    // The second fill reuses the same fixture, so the first pass's failure must be cleared before
    // counting.
    failures.clear();
    Select();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].code, FailureCode::TotalMass);
  }
}

}  // namespace
}  // namespace em5
