// em5-cli's summary: what the window shows after opening a file first after
// start-up, read from the same screen model the window mirrors, so its
// messages, labels, counts, bars and positions are exactly the window's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/image_file.h"
#include "screens/open_command.h"

namespace em5::cli {

// The file as given (its name as bytes, whatever their encoding), its form
// and whether the image was accepted.
struct OpenedFile {
  std::string name;
  FileForm form = FileForm::Archive;
  bool accepted = false;
};

// {"file", "form", "accepted", "messages", "failures" (the messages typed),
// "labels" (the 41 value labels in the order of the tab), "counts", "bars",
// "resource", "values" (typed, typed_records.h), "framePosition",
// "overloadPosition"}.
void AppendSummaryJson(std::string& out, const OpenedFile& file, const MainScreen& screen,
                       const BatchDialogs& dialogs);

// The same as a report for reading, grouped like the tabs.
void AppendSummaryReport(std::string& out, const OpenedFile& file, const MainScreen& screen,
                         const BatchDialogs& dialogs);

}  // namespace em5::cli
