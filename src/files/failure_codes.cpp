#include "files/failure_codes.h"

#include <array>

#include "files/file_messages.h"
#include "image/messages.h"

namespace em5 {

namespace {

// clang-format off
constexpr std::array<FailureCode, 15> kFailureCodes = {{
    {"crane-identification", messages::kCraneIdentificationFailed, FailurePlace::BothCopies},
    {"limiter-identification", messages::kLimiterIdentificationFailed, FailurePlace::BothCopies},
    {"characteristic-number", messages::kCharacteristicNumberFailed, FailurePlace::BothCopies},
    {"load-spectrum", messages::kLoadSpectrumFailed, FailurePlace::BothCopies},
    {"power-on-time", messages::kPowerOnTimeFailed, FailurePlace::BothCopies},
    {"load-time", messages::kLoadTimeFailed, FailurePlace::BothCopies},
    {"total-mass", messages::kTotalMassFailed, FailurePlace::BothCopies},
    {"current-day-mass", messages::kCurrentDayFailed, FailurePlace::BothCopies},
    {"previous-day-mass", messages::kPreviousDayFailed, FailurePlace::BothCopies},
    {"mechanism-times", messages::kMechanismTimesFailed, FailurePlace::BothCopies},
    {"image-sum", messages::kFileDamaged, FailurePlace::Image},
    {"size", messages::kSizeOfNoForm, FailurePlace::File},
    {"cannot-open", messages::kFileCannotBeOpened, FailurePlace::File},
    {"cannot-create", messages::kFileCannotBeOpenedForWriting, FailurePlace::File},
    {"cannot-write", messages::kFileCannotBeWritten, FailurePlace::File},
}};
// clang-format on

// "(reason)" after the fixed text and a space.
std::string ReasonAfter(std::string_view message, std::string_view fixed) {
  const std::string_view rest = message.substr(fixed.size());
  if (rest.size() < 3 || !rest.starts_with(" (") || !rest.ends_with(')')) return {};
  return std::string(rest.substr(2, rest.size() - 3));
}

}  // namespace

const FailureCode* FailureCodeOf(std::string_view message) {
  // The longest text that fits: one fixed text may begin another.
  const FailureCode* found = nullptr;
  for (const FailureCode& row : kFailureCodes) {
    const bool fits = message == row.text || (message.starts_with(row.text) && message.substr(row.text.size()).starts_with(" ("));
    if (fits && (!found || row.text.size() > found->text.size())) found = &row;
  }
  return found;
}

Failure FailureOf(std::string_view message) {
  const FailureCode* code = FailureCodeOf(message);
  return {code, std::string(message), code ? ReasonAfter(message, code->text) : std::string()};
}

std::vector<Failure> FailuresOf(std::string_view joinedMessages) {
  std::vector<Failure> failures;
  while (!joinedMessages.empty()) {
    const std::size_t end = joinedMessages.find(kMessageSeparator);
    failures.push_back(FailureOf(joinedMessages.substr(0, end)));
    if (end == std::string_view::npos) break;
    joinedMessages.remove_prefix(end + kMessageSeparator.size());
  }
  return failures;
}

}  // namespace em5
