#include <algorithm>

#include "fleet/content_hash.h"
#include "fleet/fleet_entry.h"
#include "files/failure_codes.h"
#include "files/image_file.h"
#include "image/layout.h"
#include "screens/open_command.h"

namespace em5::fleet {

FleetEntry ReadFleetEntry(const FileStamp& file, FleetWorkspace& workspace) {
  FleetEntry entry;
  entry.path = file.path.string();
  entry.size = file.size;
  entry.modifiedNs = file.modifiedNs;
  entry.inode = file.inode;
  entry.changedNs = file.changedNs;
  BatchDialogs dialogs;
  const OpenReport report = ReadAndCheckImage(workspace.image, file.path, dialogs);
  if (report.outcome == OpenOutcome::NotOpened) {
    SetFailures(entry, {ReadFailureOf(report.read.error)});
    return entry;
  }
  // The size of the descriptor the bytes came from, should the file have
  // changed since it was listed.
  entry.size = static_cast<std::int64_t>(report.read.size);
  entry.imageSum = report.read.imageSum;
  // A raw dump is completed past its end: its own bytes are the first ones.
  entry.contentSha256 = ContentSha256(
      workspace.image.bytes().first(static_cast<std::size_t>(std::min<std::uint64_t>(report.read.size, layout::kImageSize))));
  const std::optional<FileForm> form = FormBySize(report.read.size);
  entry.form = form ? FormKey(*form) : std::string_view();
  entry.accepted = report.outcome == OpenOutcome::Accepted;
  if (!entry.accepted) {
    SetFailures(entry, VerdictFailures(dialogs.failures(), report.read.size, false));
    return entry;
  }
  DecodeFleetEntry(workspace, entry);
  if (!form) SetFailures(entry, VerdictFailures(std::move(entry.failures), report.read.size, true));
  return entry;
}

}  // namespace em5::fleet
