// The tab "Парк" of the window: the fleet table of a folder, by file or by
// crane, with a text filter, the progress of its scan and a command for a
// crane's history.
// Control names, the texts of the controls and the place each column of the
// fleet table takes in the window; the cells themselves are the fleet
// table's own.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fleet/crane_table.h"
#include "fleet/fleet_scan.h"
#include "fleet/fleet_table.h"

namespace em5::fleet_tab {

struct Control {
  std::string_view name;
  std::string_view text;
};

inline constexpr std::string_view kTable = "Grid_Fleet";
// The filter keeps the rows of which any cell holds its text, whatever the case.
inline constexpr Control kFilter{"Edit_FleetFilter", "Поиск по всем столбцам"};
inline constexpr Control kRecursive{"CheckBox_Recursive", "Вложенные папки"};
// One row per crane rather than per file.
inline constexpr Control kByCrane{"CheckBox_ByCrane", "По кранам"};
inline constexpr Control kHistoryButton{"Button_CraneHistory", "История крана"};
// The table's context menu.
inline constexpr Control kHistoryItem{"N11", "История крана"};
inline constexpr std::string_view kStatus = "Label_FleetStatus";
// Where the scan keeps what it read: an SQLite file, or a shared database's
// address; empty, the file in the user's folder of caches. Remembered.
inline constexpr Control kIndexLabel{"Label_FleetIndex", "Указатель:"};
inline constexpr std::string_view kIndexField = "Edit_FleetIndex";
inline constexpr std::string_view kIndexHint =
    "Файл SQLite или адрес общего указателя на сервере PostgreSQL: "
    "postgresql://ПОЛЬЗОВАТЕЛЬ@СЕРВЕР[:ПОРТ]/БАЗА[?sslmode=…]. Пароль — в PGPASSWORD или ~/.pgpass, "
    "не в адресе. Пусто — файл в папке кэшей.";
// The setting that remembers the index's field.
inline constexpr std::string_view kIndexSetting = "fleet/index";
// Shown while a scan runs.
inline constexpr std::string_view kProgress = "ProgressBar_Scan";
inline constexpr Control kCancelButton{"Button_CancelScan", "Отмена"};

// The background of the row of a file that is not accepted (0xRRGGBB); its
// cells' tooltip is the reason.
inline constexpr std::uint32_t kRejectedColour = 0xFFD6D6;
// The background of a crane whose resource over its whole life is a lower
// bound ("не менее"); its resource and state cells tell why in their tooltip.
inline constexpr std::uint32_t kAtLeastColour = 0xFFF3C8;

// A column of the fleet table, by file or by crane, in the window: its
// width in pixels (wider where its heading needs it) and whether its texts
// are numbers, set flush right.
struct ColumnPlace {
  std::string_view column;  // kFleetColumns' or kCraneColumns' name
  int width;
  bool number;
  // A text too long for the column shows its end: of a path, the file's name.
  bool keepEnd = false;
};

// clang-format off
inline constexpr std::array<ColumnPlace, 18> kColumnPlaces = {{
    {"craneModel", 84, false},
    {"craneSerial", 54, true},
    {"owner", 136, false},
    {"resourcePercent", 110, true},
    {"resourceYear", 60, true},
    {"state", 170, false},
    {"readings", 80, true},
    {"registrationNumber", 70, false},
    {"limiterSerial", 74, true},
    {"limiterSerials", 150, false},
    {"readingDate", 96, true},
    {"normativeGroup", 80, false},
    {"currentGroup", 74, false},
    {"powerOnTime", 84, true},
    {"overloads", 78, true},
    {"remarks", 260, false},
    {"form", 78, false},
    {"file", 130, false, true},
}};
// clang-format on

// The place of the column of that name in kColumnPlaces, or its end.
constexpr auto PlaceFound(std::string_view column) {
  return std::find_if(kColumnPlaces.begin(), kColumnPlaces.end(),
                      [column](const ColumnPlace& place) { return place.column == column; });
}

// The place of the column of that name.
constexpr const ColumnPlace& PlaceOf(std::string_view column) { return *PlaceFound(column); }

constexpr bool EveryColumnHasAPlace() {
  const auto placed = [](const auto& column) { return PlaceFound(column.name) != kColumnPlaces.end(); };
  return std::all_of(fleet::kFleetColumns.begin(), fleet::kFleetColumns.end(), placed) &&
         std::all_of(fleet::kCraneColumns.begin(), fleet::kCraneColumns.end(), placed);
}
static_assert(EveryColumnHasAPlace(), "a place for each column of the fleet table by file and by crane");

// "Файлов: 150 (прочитано сейчас: 12), не принято: 5." with what went wrong
// before it: a folder that could not be read, the index that could not be
// used, a scan stopped early.
std::string ScanStatusText(const fleet::FleetScan& scan);

}  // namespace em5::fleet_tab
