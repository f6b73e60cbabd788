// The fleet by crane: one row per crane (model and serial number) with its
// newest reading, how many readings there are, and the resource used over
// the whole life the readings show. Where the counters went back (a limiter
// replaced or its memory cleared), the last reading before the drop is added
// to what the limiter has counted since: the work between those two readings
// is unknown, so the figure is a lower bound, marked "не менее". The
// projection rests on the same figure, from the first installation date the
// readings give to the newest frame. em5-cli fleet --by-crane and the tab
// "Парк" show these rows.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fleet/crane_history.h"
#include "fleet/fleet_table.h"

namespace em5::fleet {

// The last reading before the counters went back: what it had counted then.
struct CountedBeforeDrop {
  std::optional<std::int64_t> time;  // ReadingTimeOf
  std::optional<double> resourcePercent;
};

struct WholeLifeResource {
  // The newest reading's own figure plus each one counted before a drop;
  // none when the newest reading has none.
  std::optional<double> percent;
  // Oldest first; empty when the counters never went back.
  std::vector<CountedBeforeDrop> beforeDrops;
  // The year 100 % is reached at the average rate over the whole life.
  std::optional<std::int64_t> projectedYear;

  // A lower bound: the work between a drop's two readings is not counted.
  bool atLeast() const { return !beforeDrops.empty(); }
};

WholeLifeResource WholeLifeResourceOf(const CraneHistory& history);

struct CraneRow {
  CraneKey crane;
  std::int64_t readings = 0;
  // The newest reading; its owner and registration number, which a raw
  // dump lacks, from the newest reading that has them.
  FleetEntry newest;
  std::optional<std::int64_t> newestTime;  // ReadingTimeOf
  WholeLifeResource resource;
  // The limiter serial numbers before the newest reading's, oldest first, each once.
  std::vector<std::string> earlierLimiters;
  // Whether the newest reading is accepted, why the counters went back, and
  // each reading whose typed date the recorder's clock contradicts.
  std::string state;
  // The same for programs: "accepted" and the newest reading's failures'
  // codes, "counters-went-back", and "typed-date-off" for each such reading.
  std::vector<std::string_view> stateCodes;
};

inline constexpr std::string_view kAcceptedCode = "accepted";
inline constexpr std::string_view kCountersWentBackCode = "counters-went-back";
inline constexpr std::string_view kTypedDateOffCode = "typed-date-off";

// The row of a crane with at least one reading.
CraneRow CraneRowOf(const CraneHistory& history);

// Every crane among the entries, in model and serial order.
std::vector<CraneRow> CraneRows(std::span<const FleetEntry> entries);

inline constexpr std::string_view kAtLeastText = "не менее";

// "не менее 37,25" or "37,25"; empty when there is no figure.
std::string WholeLifeResourceText(const CraneRow& row, std::string_view decimalSeparator);
// How the figure was made, for its tooltip: empty when the counters never went back.
std::string WholeLifeResourceHint(const CraneRow& row, std::string_view decimalSeparator);
// The newest serial number, the earlier ones after it: "1812 (ранее 1702)".
std::string LimiterSerialsText(const CraneRow& row, std::string_view decimalSeparator);

// A column of the fleet by crane. Without functions of its own it shows the
// fleet table's column of the same name for the newest reading.
struct CraneColumn {
  std::string_view name;
  std::string_view heading;
  std::string (*text)(const CraneRow& row, std::string_view decimalSeparator) = nullptr;
  // The value it sorts by and em5-cli --json writes; texts point into the row.
  FieldValue (*value)(const CraneRow& row) = nullptr;
  // The value's name in JSON: the column's own name, or for a fleet column
  // the row member it sorts by.
  std::string_view valueName = {};
};

FieldValue ReadingsValue(const CraneRow& row);
// The newest reading's limiter serial number.
FieldValue LimiterSerialValue(const CraneRow& row);
FieldValue ReadingTimeValue(const CraneRow& row);
std::string ReadingTimeText(const CraneRow& row, std::string_view);
FieldValue WholeLifeResourceValue(const CraneRow& row);
FieldValue ProjectedYearValue(const CraneRow& row);
FieldValue CraneStateValue(const CraneRow& row);
std::string ReadingsText(const CraneRow& row, std::string_view);
std::string ProjectedYearText(const CraneRow& row, std::string_view);
std::string CraneStateText(const CraneRow& row, std::string_view);

// clang-format off
inline constexpr std::array<CraneColumn, 16> kCraneColumns = {{
    {"craneModel", "Марка крана"},
    {"craneSerial", "Зав. №"},
    {"owner", "Владелец"},
    {"resourcePercent", "Ресурс за срок, %", WholeLifeResourceText, WholeLifeResourceValue},
    {"resourceYear", "Прогноз", ProjectedYearText, ProjectedYearValue},
    {"state", "Состояние", CraneStateText, CraneStateValue},
    {"readings", "Считываний", ReadingsText, ReadingsValue},
    {"readingDate", "Последнее считывание", ReadingTimeText, ReadingTimeValue, "readingSeconds"},
    {"limiterSerials", "Зав. № ОГП", LimiterSerialsText, LimiterSerialValue, "limiterSerial"},
    {"registrationNumber", "Рег. №"},
    {"normativeGroup", "Норм. группа"},
    {"currentGroup", "Тек. группа"},
    {"powerOnTime", "Наработка, ч"},
    {"overloads", "Перегрузки"},
    {"remarks", "Замечания"},
    {"file", "Файл"},
}};
// clang-format on

std::string CraneCellText(const CraneColumn& column, const CraneRow& row, std::string_view decimalSeparator);
FieldValue CraneCellValue(const CraneColumn& column, const CraneRow& row);
// The column holds the newest reading's path: the name's bytes, whatever their encoding.
bool HoldsPath(const CraneColumn& column);
std::string_view ValueName(const CraneColumn& column);

}  // namespace em5::fleet
