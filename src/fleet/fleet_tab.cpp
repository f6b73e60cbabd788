/*
 * Builds the fleet tab's status line from a scan. It lists what went wrong first: a folder that
 * could not be listed, the index's failure and a stop. Then it gives the counts of files, of files
 * read now and of files not accepted.
 */
#include "fleet_tab.h"

#include <algorithm>

#include "fleet/fleet_messages.h"

namespace em5::fleet_tab {

std::string ScanStatusText(const fleet::FleetScan& scan) {
  std::string text;
  const std::vector<fleet::UnlistedFolder>& unlisted = scan.summary.unlisted;
  if (!unlisted.empty()) {
    text += unlisted.front().path.string() + ": " + fleet::FolderFailureText(unlisted.front().error);
    // With three unlisted folders, only the first is named with its reason, followed by ", и ещё
    // папок: 2".
    if (unlisted.size() > 1) text += ", и ещё папок: " + std::to_string(unlisted.size() - 1);
    text += ". ";
  }
  // A shared index's failure ends the scan: nothing was read without it.
  if (!scan.indexError.empty()) {
    // A local index's failure is reworded by ReadWithoutIndexText, because the files were still
    // read.
    text += (scan.sharedIndex ? scan.indexError : fleet::ReadWithoutIndexText(scan.indexError)) + " ";
  }
  if (scan.summary.cancelled) text += "Просмотр прерван. ";
  // Counted over every entry of the scan, not only those read now.
  const auto rejected = std::count_if(scan.entries.begin(), scan.entries.end(),
                                      [](const fleet::FleetEntry& entry) { return !entry.accepted; });
  return text + "Файлов: " + std::to_string(scan.entries.size()) + " (прочитано сейчас: " +
         std::to_string(scan.summary.read) + "), не принято: " + std::to_string(rejected) + ".";
}

}  // namespace em5::fleet_tab
