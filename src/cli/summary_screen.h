// What the window shows after opening a file first after start-up, collected
// without a window: em5-cli's summary runs the window's open command against
// this view, so its messages, labels, counts, bars and positions are exactly
// the window's.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "files/image_file.h"
#include "screens/open_command.h"

namespace em5::cli {

class SummaryScreen : public OpenCommandView {
 public:
  // The tabs as at start-up: the labels' blanks and design captions, the
  // count fields' zeros, the bars' design sample, both positions 0.
  SummaryScreen();

  void setText(std::string_view control, const std::string& text) override;
  void setBar(std::string_view gauge, std::uint32_t value) override;
  void showMessage(std::string_view message) override;
  void setFramePosition(std::uint32_t position) override { framePosition_ = position; }
  void setOverloadPosition(std::uint32_t position) override { overloadPosition_ = position; }
  // No operator dialog: the record of a dialog closed without "ОК".
  OperatorRecord askOperatorRecord() override { return {}; }
  // Nothing is saved and there are no viewers to redraw.
  void offerArchiveSave() override {}
  void refreshViewers() override {}

  const std::vector<std::string>& messages() const { return messages_; }
  // The text of a summary label or load spectrum count field.
  const std::string& text(std::string_view control) const;
  std::uint32_t bar(std::string_view gauge) const;
  std::uint32_t framePosition() const { return framePosition_; }
  std::uint32_t overloadPosition() const { return overloadPosition_; }

 private:
  std::vector<std::string> messages_;
  std::map<std::string, std::string, std::less<>> texts_;
  std::map<std::string, std::uint32_t, std::less<>> bars_;
  std::uint32_t framePosition_ = 0;
  std::uint32_t overloadPosition_ = 0;
};

// The file as given (its name as bytes, whatever their encoding), its form
// and whether the image was accepted.
struct OpenedFile {
  std::string name;
  FileForm form = FileForm::Archive;
  bool accepted = false;
};

// {"file", "form", "accepted", "messages", "labels" (the 41 value labels in
// the order of the tab), "counts", "bars", "framePosition", "overloadPosition"}.
void AppendSummaryJson(std::string& out, const OpenedFile& file, const SummaryScreen& screen);

// The same as a report for reading, grouped like the tabs.
void AppendSummaryReport(std::string& out, const OpenedFile& file, const SummaryScreen& screen);

// "raw" or "archive", as JSON names the forms.
std::string_view FormKey(FileForm form);
// "сырой дамп" or "архив".
std::string_view FormText(FileForm form);

}  // namespace em5::cli
