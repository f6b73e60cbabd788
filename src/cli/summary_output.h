// em5-cli's summary: what the window shows after opening a file first after
// start-up, read from the same screen model the window mirrors, so its
// messages, labels, counts, bars and positions are exactly the window's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/image_file.h"
#include "screens/open_command.h"

namespace em5::cli {

// The file as given (its name as bytes, whatever their encoding), its size,
// its form (none for a size of neither form) and whether the image was
// accepted.
struct OpenedFile {
  std::string name;
  std::uint64_t size = 0;
  std::optional<FileForm> form;
  bool accepted = false;
};

// {"file", "form" (null for a size of neither form), "accepted", "messages"
// (the window's), "failures" (the verdict typed, VerdictFailures),
// "labels" (the 41 value labels in the order of the tab), "counts", "bars",
// "resource", "values" (typed, typed_records.h), "remarks" (each kind's
// number of episodes by its key; null for an image not accepted),
// "framePosition", "overloadPosition"}. The remarks need the session's frames
// in time order (FindRemarksAlongTimeline).
void AppendSummaryJson(std::string& out, const OpenedFile& file, const MainScreen& screen,
                       const BatchDialogs& dialogs);

// The same as a report for reading, grouped like the tabs, the remarks
// after the load spectrum.
void AppendSummaryReport(std::string& out, const OpenedFile& file, const MainScreen& screen,
                         const BatchDialogs& dialogs);

}  // namespace em5::cli
