#include "fleet_tab.h"

namespace em5::fleet_tab {

std::string ScanStatusText(const ScanCounts& counts) {
  std::string text;
  if (counts.folderUnreadable) text += "Папку не удалось прочитать. ";
  if (!counts.indexError.empty()) text += "Указатель не открыт (" + counts.indexError + "), файлы прочитаны без него. ";
  if (counts.cancelled) text += "Просмотр прерван. ";
  return text + "Файлов: " + std::to_string(counts.files) + " (прочитано сейчас: " + std::to_string(counts.read) +
         "), не принято: " + std::to_string(counts.rejected) + ".";
}

}  // namespace em5::fleet_tab
