// The tab "Парк" of the window: the fleet table of a folder with a text
// filter, the progress of its scan and a command for a crane's history.
// Control names, the texts of the controls and the place each column of the
// fleet table takes in the window; the cells themselves are the fleet
// table's own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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
inline constexpr Control kHistoryButton{"Button_CraneHistory", "История крана"};
// The table's context menu.
inline constexpr Control kHistoryItem{"N11", "История крана"};
inline constexpr std::string_view kStatus = "Label_FleetStatus";
// Shown while a scan runs.
inline constexpr std::string_view kProgress = "ProgressBar_Scan";
inline constexpr Control kCancelButton{"Button_CancelScan", "Отмена"};

// The background of the row of a file that is not accepted (0xRRGGBB); its
// cells' tooltip is the reason.
inline constexpr std::uint32_t kRejectedColour = 0xFFD6D6;

// A column of the fleet table in the window: its width in pixels and whether
// its texts are numbers, set flush right.
struct ColumnPlace {
  std::string_view column;  // kFleetColumns' name
  int width;
  bool number;
  // A text too long for the column shows its end: of a path, the file's name.
  bool keepEnd = false;
};

// clang-format off
inline constexpr std::array<ColumnPlace, fleet::kFleetColumns.size()> kColumnPlaces = {{
    {"file", 130, false, true},
    {"form", 78, false},
    {"state", 170, false},
    {"craneModel", 84, false},
    {"craneSerial", 54, true},
    {"registrationNumber", 70, false},
    {"owner", 136, false},
    {"limiterSerial", 74, true},
    {"readingDate", 96, true},
    {"normativeGroup", 80, false},
    {"currentGroup", 74, false},
    {"resourcePercent", 66, true},
    {"resourceYear", 60, true},
    {"powerOnTime", 84, true},
    {"overloads", 78, true},
}};
// clang-format on

constexpr bool PlacesFollowColumns() {
  for (std::size_t i = 0; i < kColumnPlaces.size(); ++i) {
    if (kColumnPlaces[i].column != fleet::kFleetColumns[i].name) return false;
  }
  return true;
}
static_assert(PlacesFollowColumns(), "one place for each column of the fleet table, in its order");

// "Файлов: 150 (прочитано сейчас: 12), не принято: 5." with what went wrong
// before it: a folder that could not be read, the index that could not be
// used, a scan stopped early.
std::string ScanStatusText(const fleet::FleetScan& scan);

}  // namespace em5::fleet_tab
