#include "fleet/crane_history.h"

#include <gtest/gtest.h>

#include "support/fleet_readings.h"

namespace em5::fleet {
namespace {

using test::ReadingOf;

TEST(CraneHistoryTest, ReadingsInDateOrderWithWhatGrewBetweenThem) {
  std::vector<FleetEntry> entries = {
      ReadingOf("/d/c.bin", 1001, 200, 7000, 12000, 400, 40.5),
      ReadingOf("/d/a.bin", 1001, 10, 6000, 10000, 320, 35.0),
      ReadingOf("/d/other.bin", 1002, 50, 100, 100, 1, 1.0),
      ReadingOf("/d/b.bin", 1001, 100, 6500, 11000, 360, 37.75),
  };
  // The newest frame stands in for a reading date that is not one.
  entries[3].readingSeconds.reset();
  entries[3].newestFrameSeconds = (6210 + 100) * 86400;
  FleetEntry damaged = ReadingOf("/d/damaged.bin", 1001, 300, 0, 0, 0, 0);
  damaged.accepted = false;
  entries.push_back(damaged);

  const CraneHistory history = HistoryOf(entries, {"КС-45717", 1001});
  ASSERT_EQ(history.readings.size(), 3u);
  EXPECT_EQ(history.readings[0].entry.path, "/d/a.bin");
  EXPECT_EQ(history.readings[1].entry.path, "/d/b.bin");
  EXPECT_EQ(history.readings[2].entry.path, "/d/c.bin");
  EXPECT_EQ(history.readings[0].growth, Growth{});
  const Growth& last = history.readings[2].growth;
  EXPECT_EQ(last.powerOnSeconds, 500 * 3600);
  EXPECT_EQ(last.loadSeconds, 500 * 1200);
  EXPECT_EQ(last.cycles, 1000);
  EXPECT_EQ(last.overloads, 40);
  EXPECT_EQ(last.overloads110To125, 30);
  EXPECT_EQ(last.overloadsOver125, 10);
  EXPECT_DOUBLE_EQ(last.resourcePercent.value(), 2.75);
  EXPECT_FALSE(last.wentBack);
  EXPECT_FALSE(history.readings[2].limiterChanged);

  const std::vector<CraneHistory> all = CraneHistories(entries);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1].crane, (CraneKey{"КС-45717", 1002}));
  EXPECT_EQ(all[0].readings.size(), 3u);
}

// A typed date is off when its day lies more than three days from the day of
// the newest frame, either way; a time late in the day does not count.
TEST(CraneHistoryTest, TypedDateOffByMoreThanThreeDaysOfTheRecordersClock) {
  constexpr std::int64_t kDay = 86400;
  const std::pair<std::int64_t, bool> cases[] = {
      {0, false}, {3 * kDay, false}, {-3 * kDay, false}, {4 * kDay, true}, {-4 * kDay, true}, {3652 * kDay, true},
  };
  for (const auto& [apart, off] : cases) {
    FleetEntry entry = ReadingOf("/d/a.bin", 1001, 100, 1, 1, 1, 1.0);
    entry.newestFrameSeconds = *entry.readingSeconds + 23 * 3600;  // 23:00 of the day typed
    *entry.readingSeconds += apart;
    EXPECT_EQ(TypedDateOff(entry), off) << apart / kDay;
    EXPECT_EQ(ReadingTimeOf(entry), off ? entry.newestFrameSeconds : entry.readingSeconds);
  }
  FleetEntry rawDump = ReadingOf("/d/raw.bin", 1001, 100, 1, 1, 1, 1.0);
  rawDump.readingSeconds.reset();
  rawDump.newestFrameSeconds = 1;
  EXPECT_FALSE(TypedDateOff(rawDump));
}

// A limiter replaced between two readings starts counting again: what the
// counters lost is shown as it is, and flagged.
TEST(CraneHistoryTest, CounterThatWentBackKeepsItsNegativeGrowth) {
  const std::vector<FleetEntry> entries = {
      ReadingOf("/d/old.bin", 1001, 10, 6000, 10000, 320, 35.0),
      ReadingOf("/d/new.bin", 1001, 100, 50, 80, 2, 0.25, "1800002"),
  };
  const CraneHistory history = HistoryOf(entries, {"КС-45717", 1001});
  ASSERT_EQ(history.readings.size(), 2u);
  const fleet::Reading& replaced = history.readings[1];
  EXPECT_TRUE(replaced.growth.wentBack);
  EXPECT_TRUE(replaced.limiterChanged);
  EXPECT_EQ(replaced.growth.cycles, -9920);
  EXPECT_EQ(replaced.growth.overloads, -318);
  EXPECT_EQ(CountGrowthText(replaced.growth.cycles), "-9920");
  EXPECT_EQ(DurationGrowthText(replaced.growth.powerOnSeconds), "-5950:00:00");
  EXPECT_EQ(PercentGrowthText(replaced.growth.resourcePercent, ","), "-34,75");
  EXPECT_EQ(CountGrowthText(history.readings[0].growth.cycles), "");
  EXPECT_EQ(CountGrowthText(0), "0");
  EXPECT_EQ(DurationGrowthText(3725), "+1:02:05");
}

// The same reading stored twice (a copy of the archive) is one reading.
TEST(CraneHistoryTest, CopiesOfOneReadingAreListedOnce) {
  std::vector<FleetEntry> entries = {
      ReadingOf("/d/a.bin", 1001, 10, 6000, 10000, 320, 35.0),
      ReadingOf("/d/b.bin", 1001, 100, 6500, 11000, 360, 37.75),
  };
  entries[0].contentSha256 = std::string(64, 'a');
  entries[1].contentSha256 = std::string(64, 'b');
  FleetEntry copy = entries[1];
  copy.path = "/backup/b.bin";
  entries.push_back(copy);
  const CraneHistory history = HistoryOf(entries, {"КС-45717", 1001});
  ASSERT_EQ(history.readings.size(), 2u);
  EXPECT_EQ(history.readings[1].entry.path, "/backup/b.bin");
  EXPECT_EQ(history.readings[1].copies, std::vector<std::string>{"/d/b.bin"});
  EXPECT_EQ(history.readings[1].growth.cycles, 1000);
}

// Two readings whose image sums happen to be equal (archives differing only
// in reading dates 01.02.2016 and 02.01.2016 add up alike) are two readings:
// their contents differ.
TEST(CraneHistoryTest, ReadingsOfEqualImageSumsButOtherContentsAreTwo) {
  std::vector<FleetEntry> entries = {
      ReadingOf("/d/february.bin", 1001, 10, 6000, 10000, 320, 35.0),
      ReadingOf("/d/january.bin", 1001, 100, 6500, 11000, 360, 37.75),
  };
  entries[0].imageSum = entries[1].imageSum = 0x12345678;
  entries[0].contentSha256 = std::string(64, 'c');
  entries[1].contentSha256 = std::string(64, 'd');
  EXPECT_EQ(HistoryOf(entries, {"КС-45717", 1001}).readings.size(), 2u);
}

}  // namespace
}  // namespace em5::fleet
