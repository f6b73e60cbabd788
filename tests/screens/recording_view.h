// A view that records what the open command and the summary show, in order.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "screens/open_command.h"

namespace em5 {

// Fake OpenCommandView for tests. It logs each call as one text line in calls, in call order, and
// keeps the latest text and bar value per control. askOperatorRecord hands back whatever the test
// put in record.
struct RecordingView : OpenCommandView {
  // Every call as one line: "text Label_Qn=25", "message ...", "bar CGauge_10=99".
  std::vector<std::string> calls;
  // std::less<> allows lookup by string_view without building a std::string. A later setText on
  // the same control replaces the earlier value, while calls keeps both.
  std::map<std::string, std::string, std::less<>> texts;
  std::map<std::string, std::uint32_t, std::less<>> bars;
  OperatorRecord record{};
  // Counts offerArchiveSave calls.
  int saveOffers = 0;
  // Counts refreshViewers calls.
  int refreshes = 0;

  void setText(std::string_view control, const std::string& text) override {
    calls.push_back("text " + std::string(control) + "=" + text);
    texts[std::string(control)] = text;
  }
  void setBar(std::string_view gauge, std::uint32_t value) override {
    calls.push_back("bar " + std::string(gauge) + "=" + std::to_string(value));
    bars[std::string(gauge)] = value;
  }
  void showMessage(std::string_view message) override { calls.push_back("message " + std::string(message)); }
  void setFramePosition(std::uint32_t position) override {
    calls.push_back("frame position " + std::to_string(position));
  }
  void setOverloadPosition(std::uint32_t position) override {
    calls.push_back("overload position " + std::to_string(position));
  }
  OperatorRecord askOperatorRecord() override {
    calls.emplace_back("operator dialog");
    return record;
  }
  void offerArchiveSave() override {
    calls.emplace_back("save dialog");
    ++saveOffers;
  }
  void refreshViewers() override {
    calls.emplace_back("refresh viewers");
    ++refreshes;
  }

  // Pulls just the messages out of the call log, in order. substr(8) drops the 8-character
  // "message " prefix.
  std::vector<std::string> messages() const {
    std::vector<std::string> found;
    for (const auto& call : calls) {
      if (call.starts_with("message ")) found.push_back(call.substr(8));
    }
    return found;
  }
};

}  // namespace em5
