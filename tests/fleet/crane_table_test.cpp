#include "fleet/crane_table.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/fleet_readings.h"

namespace em5::fleet {
namespace {

using test::ReadingOf;

constexpr std::int64_t kDay = 86400;
// 01.01.2017 00:00 as seconds since 01.01.2000: day 6210.
constexpr std::int64_t k01012017 = 6210 * kDay;

// Three readings of crane 1001 whose limiter was replaced before the third:
// 35 %, 40.5 %, then the new limiter's 1 %. The first limiter was installed
// on 01.01.2012, the new one on day 150 of 2017.
std::vector<FleetEntry> ReplacedLimiter() {
  std::vector<FleetEntry> entries = {
      ReadingOf("/d/a.bin", 1001, 10, 6000, 10000, 320, 35.0),
      ReadingOf("/d/b.bin", 1001, 100, 6500, 11000, 360, 40.5),
      ReadingOf("/d/c.bin", 1001, 200, 300, 500, 10, 1.0, "1800002"),
  };
  for (FleetEntry& entry : entries) {
    entry.installationSeconds = k01012017 - (365 * 5 + 1) * kDay;
    entry.newestFrameSeconds = *entry.readingSeconds - kDay;
    entry.owner = "АО «Стройтрест»";
  }
  entries[2].installationSeconds = k01012017 + 150 * kDay;
  // The newest reading is a raw dump: no operator texts.
  entries[2].owner.clear();
  entries[2].readingSeconds.reset();
  return entries;
}

TEST(CraneTableTest, AReplacedLimiterAddsTheLastReadingBeforeTheDropAsALowerBound) {
  const std::vector<CraneRow> rows = CraneRows(ReplacedLimiter());
  ASSERT_EQ(rows.size(), 1u);
  const CraneRow& row = rows[0];
  EXPECT_EQ(row.crane, (CraneKey{"КС-45717", 1001}));
  EXPECT_EQ(row.readings, 3);
  EXPECT_EQ(row.newest.path, "/d/c.bin");
  // 40.5 % counted by the old limiter up to its last reading, 1 % by the new one since.
  ASSERT_TRUE(row.resource.percent);
  EXPECT_DOUBLE_EQ(*row.resource.percent, 41.5);
  EXPECT_TRUE(row.resource.atLeast());
  ASSERT_EQ(row.resource.beforeDrops.size(), 1u);
  EXPECT_EQ(row.resource.beforeDrops[0].time, k01012017 + 100 * kDay);
  // 41.5 % in 5 years and 199 days from the first installation: 100 % about 8 years later, in 2025.
  EXPECT_EQ(row.resource.projectedYear, 2025);
  EXPECT_EQ(row.earlierLimiters, std::vector<std::string>{"1700001"});
  EXPECT_EQ(row.newest.owner, "АО «Стройтрест»") << "from the newest reading that has one";

  EXPECT_EQ(WholeLifeResourceText(row, ","), "не менее 41,50");
  EXPECT_EQ(LimiterSerialsText(row, ","), "1800002 (ранее 1700001)");
  EXPECT_EQ(row.state, "принят. Счётчики уменьшились: ограничитель заменён или его память очищена");
  EXPECT_EQ(WholeLifeResourceHint(row, ","),
            "Счётчики уменьшились: ограничитель заменён или его память очищена.\n"
            "За весь срок — не менее 41,50 %: 40,50 % к 11.04.2017 + 1,00 % с тех пор по 19.07.2017;\n"
            "работа между считываниями до и после уменьшения счётчиков неизвестна.");
}

TEST(CraneTableTest, CountersThatNeverWentBackGiveTheNewestReadingsOwnFigures) {
  std::vector<FleetEntry> entries = ReplacedLimiter();
  entries.pop_back();
  entries.push_back(ReadingOf("/d/other.bin", 1002, 50, 100, 100, 1, 2.5));
  const std::vector<CraneRow> rows = CraneRows(entries);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_DOUBLE_EQ(rows[0].resource.percent.value(), 40.5);
  EXPECT_FALSE(rows[0].resource.atLeast());
  EXPECT_EQ(WholeLifeResourceText(rows[0], "."), "40.50");
  EXPECT_EQ(WholeLifeResourceHint(rows[0], "."), "");
  EXPECT_EQ(rows[0].state, "принят");
  EXPECT_EQ(LimiterSerialsText(rows[0], "."), "1700001");
  EXPECT_EQ(rows[1].readings, 1);
  EXPECT_EQ(rows[1].resource.projectedYear, std::nullopt) << "no installation date";
}

TEST(CraneTableTest, EachDropAddsItsReadingAndAMissingFigureCountsAsNothing) {
  std::vector<FleetEntry> entries = ReplacedLimiter();
  entries.push_back(ReadingOf("/d/d.bin", 1001, 300, 100, 100, 1, 0.5, "1800003"));
  entries[2].resourcePercent.reset();
  entries[2].readingSeconds = k01012017 + 200 * kDay;
  const CraneRow row = CraneRows(entries).front();
  ASSERT_EQ(row.resource.beforeDrops.size(), 2u);
  EXPECT_DOUBLE_EQ(row.resource.percent.value(), 41.0);
  EXPECT_EQ(row.earlierLimiters, (std::vector<std::string>{"1700001", "1800002"}));
  entries.back().resourcePercent.reset();
  EXPECT_EQ(CraneRows(entries).front().resource.percent, std::nullopt) << "no figure of the newest reading";
}

// One typo in a typed date (11.04.2027 for 11.04.2017) made the reading of
// April the newest: the counters seemed to fall from 8.65 % to 7.89 %, and
// the crane showed "не менее 16,54" with a state of counters gone back. The
// recorder's own clock orders the readings; the typo is named in the state.
TEST(CraneTableTest, ATypoInATypedDateNeitherReordersTheReadingsNorGoesUnnoticed) {
  std::vector<FleetEntry> entries = {
      ReadingOf("/d/a.bin", 1001, 10, 6000, 10000, 320, 7.0),
      ReadingOf("/d/b.bin", 1001, 100, 6500, 11000, 360, 7.89),
      ReadingOf("/d/c.bin", 1001, 200, 7000, 12000, 400, 8.65),
  };
  for (FleetEntry& entry : entries) entry.newestFrameSeconds = *entry.readingSeconds - 3600;
  entries[1].readingDate = "11.04.2027";
  *entries[1].readingSeconds += 3652 * kDay;
  const CraneRow row = CraneRows(entries).front();
  EXPECT_EQ(row.newest.path, "/d/c.bin");
  EXPECT_FALSE(row.resource.atLeast());
  EXPECT_EQ(WholeLifeResourceText(row, ","), "8,65");
  EXPECT_EQ(row.state,
            "принят. Дата считывания 11.04.2027 расходится с часами регистратора (последний кадр 10.04.2017)");
  // The reading is shown at the recorder's date, the date typed beside it.
  const CraneHistory history = HistoryOf(entries, row.crane);
  EXPECT_EQ(history.readings[1].time, k01012017 + 100 * kDay - 3600);
}

TEST(CraneTableTest, ColumnsBorrowedFromTheFleetTableShowTheNewestReading) {
  const CraneRow row = CraneRows(ReplacedLimiter()).front();
  // Every column has a text and a value: its own, or a fleet column's of the same name.
  for (const CraneColumn& column : kCraneColumns) {
    const bool borrowed = std::any_of(kFleetColumns.begin(), kFleetColumns.end(),
                                      [&column](const FleetColumn& fleet) { return fleet.name == column.name; });
    EXPECT_TRUE(column.text != nullptr || borrowed) << column.name;
    EXPECT_TRUE(column.value != nullptr || borrowed) << column.name;
  }
  const auto column = [](std::string_view name) {
    return *std::find_if(kCraneColumns.begin(), kCraneColumns.end(),
                         [name](const CraneColumn& column) { return column.name == name; });
  };
  EXPECT_EQ(CraneCellText(column("craneSerial"), row, ","), "1001");
  EXPECT_EQ(CraneCellText(column("file"), row, ","), "/d/c.bin");
  EXPECT_EQ(CraneCellText(column("readings"), row, ","), "3");
  EXPECT_EQ(CraneCellText(column("readingDate"), row, ","), "19.07.2017") << "the newest frame's date of a raw dump";
  EXPECT_EQ(std::get<std::string_view>(CraneCellValue(column("file"), row)), "/d/c.bin");
  EXPECT_EQ(std::get<double>(CraneCellValue(column("resourcePercent"), row)), 41.5);
  EXPECT_EQ(ValueName(column("file")), "path");
  EXPECT_EQ(ValueName(column("readingDate")), "readingSeconds");
  EXPECT_EQ(ValueName(column("readings")), "readings");
  EXPECT_TRUE(HoldsPath(column("file")));
  EXPECT_FALSE(HoldsPath(column("owner")));
}

}  // namespace
}  // namespace em5::fleet
