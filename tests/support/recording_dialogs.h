// The open command's dialogs and the summary tab's view recorded by a test:
// every call as one line, in the order they came.
#pragma once

#include <string>
#include <vector>

#include "files/failure_codes.h"
#include "screens/open_command.h"
#include "screens/summary_tab.h"

namespace em5::test {

struct RecordingDialogs final : OpenCommandDialogs, SummaryTabView {
  // "text Label_Qn=25", "message ...", "operator dialog", "save dialog".
  std::vector<std::string> calls;
  OperatorRecord record{};
  const SummaryTabState* summary = nullptr;

  // Records the labels of `state` as they are set.
  void watch(SummaryTabState& state) {
    summary = &state;
    state.attach(this);
  }

  void showLabel(SummaryLabelId label) override {
    calls.push_back("text " + std::string(LabelOf(label).name) + "=" + summary->text(label));
  }
  void showStatusPath() override {}
  // A failure as the window's message box words it.
  void showFailure(const Failure& failure) override { calls.push_back("message " + std::string(FailureText(failure))); }
  OperatorRecord askOperatorRecord() override {
    calls.emplace_back("operator dialog");
    return record;
  }
  void offerArchiveSave(const RecorderImage&) override { calls.emplace_back("save dialog"); }

  std::vector<std::string> messages() const {
    std::vector<std::string> found;
    for (const auto& call : calls) {
      if (call.starts_with("message ")) found.push_back(call.substr(8));
    }
    return found;
  }
  bool labelSet(SummaryLabelId label) const {
    const std::string prefix = "text " + std::string(LabelOf(label).name) + "=";
    for (const auto& call : calls) {
      if (call.starts_with(prefix)) return true;
    }
    return false;
  }
};

}  // namespace em5::test
