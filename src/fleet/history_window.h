// The window of a crane's history: its readings in the order of the
// recorder's clock, each counter with what it grew by since the reading
// before, a counter that went back marked, and the resource used over time
// as a small plot. Control names, columns and the text of every cell.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fleet/crane_history.h"

namespace em5::history_window {

inline constexpr std::string_view kName = "Form_CraneHistory";
inline constexpr std::string_view kTable = "Grid_History";
inline constexpr std::string_view kPlot = "Plot_Resource";
// Under the table while a counter of any reading went back.
inline constexpr std::string_view kWentBackLabel = "Label_WentBack";
// Above the table: the resource over the crane's whole life.
inline constexpr std::string_view kWholeLifeLabel = "Label_WholeLife";
inline constexpr std::string_view kResourceAxis = "Использовано ресурса, %";
inline constexpr std::string_view kLimiterChangedText = "Ограничитель не тот, что при прошлом считывании";
// The design size; on a smaller screen the window takes what it has.
inline constexpr int kWidth = 1180;
inline constexpr int kTableHeight = 150;
inline constexpr int kPlotHeight = 260;
inline constexpr int kHeight = kTableHeight + kPlotHeight + 90;
// The least the table and the plot keep, so that the window fits a screen
// of 1024 × 768 at scale 2.
inline constexpr int kLeastTableHeight = 90;
inline constexpr int kLeastPlotHeight = 140;

// "История крана КС-55713-1В, зав. № 1001"
std::string Caption(const fleet::CraneKey& crane);

// The resource over the whole life the readings show, as the fleet by crane
// gives it: "Ресурс за весь срок, %: не менее 18,87", and where the
// counters went back, how that lower bound was made.
std::string WholeLifeText(const fleet::CraneHistory& history, std::string_view decimalSeparator);

// A counter's growth in brackets after its value; one that went back says
// so: "1,00 (уменьшился на 16,87)".
std::string WithGrowth(std::string value, const std::string& growth);

// A column: its heading, width, the text of a reading's cell and, for a
// counter, its growth since the reading before.
struct HistoryColumn {
  std::string_view heading;
  int width;
  bool number;
  std::string (*text)(const fleet::Reading& reading, std::string_view decimalSeparator);
  // Below zero where the counter went back; none for the columns that are no counter.
  std::optional<double> (*growth)(const fleet::Reading& reading);
};

std::string DateCell(const fleet::Reading& reading, std::string_view);
std::string FileCell(const fleet::Reading& reading, std::string_view);
std::string LimiterCell(const fleet::Reading& reading, std::string_view);
std::string PowerOnCell(const fleet::Reading& reading, std::string_view);
std::string LoadCell(const fleet::Reading& reading, std::string_view);
std::string CyclesCell(const fleet::Reading& reading, std::string_view);
std::string OverloadsCell(const fleet::Reading& reading, std::string_view);
std::string Overloads110To125Cell(const fleet::Reading& reading, std::string_view);
std::string OverloadsOver125Cell(const fleet::Reading& reading, std::string_view);
std::string ResourceCell(const fleet::Reading& reading, std::string_view decimalSeparator);
std::string RemarksCell(const fleet::Reading& reading, std::string_view);

template <auto Member>
std::optional<double> GrowthOf(const fleet::Reading& reading) {
  const auto& value = reading.growth.*Member;
  return value ? std::optional<double>(static_cast<double>(*value)) : std::nullopt;
}

// clang-format off
inline constexpr std::array<HistoryColumn, 11> kColumns = {{
    {"Дата", 76, true, DateCell, nullptr},
    {"Файл", 116, false, FileCell, nullptr},
    {"Зав. № ОГП", 74, true, LimiterCell, nullptr},
    {"Наработка, ч", 172, true, PowerOnCell, GrowthOf<&fleet::Growth::powerOnSeconds>},
    {"Под нагрузкой, ч", 172, true, LoadCell, GrowthOf<&fleet::Growth::loadSeconds>},
    {"Циклы", 124, true, CyclesCell, GrowthOf<&fleet::Growth::cycles>},
    {"Перегрузки", 100, true, OverloadsCell, GrowthOf<&fleet::Growth::overloads>},
    {"110–125%", 92, true, Overloads110To125Cell, GrowthOf<&fleet::Growth::overloads110To125>},
    {"Свыше 125%", 92, true, OverloadsOver125Cell, GrowthOf<&fleet::Growth::overloadsOver125>},
    {"Ресурс, %", 112, true, ResourceCell, GrowthOf<&fleet::Growth::resourcePercent>},
    // Each reading's own ring: nothing to grow.
    {"Замечания", 260, false, RemarksCell, nullptr},
}};
// clang-format on

// The cell went back: its counter is lower than at the reading before.
bool WentBack(const HistoryColumn& column, const fleet::Reading& reading);

// Why a cell is marked: its counter went back, the limiter is another one
// than at the reading before, or the typed date is off the recorder's
// clock; empty for a cell as expected.
std::string_view Warning(const HistoryColumn& column, const fleet::Reading& reading);

// One point of the plot: the reading's date (seconds since 01.01.2000) and
// the resource used then.
struct ResourcePoint {
  std::int64_t seconds;
  double percent;
};

// The readings that have both a date and the resource used, oldest first.
std::vector<ResourcePoint> ResourcePoints(const fleet::CraneHistory& history);

}  // namespace em5::history_window
