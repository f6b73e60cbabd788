// The stable codes of every failure em5 reports about a file, for programs
// that read em5-cli's JSON: one row each, beside the Russian text the window
// shows for it, and where it lies. Texts change with the language; codes
// never do.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace em5 {

// Where a failure lies: a record that failed its check in both copies, the
// image as a whole, or the file.
enum class FailurePlace { BothCopies, Image, File };

struct FailureCode {
  std::string_view code;
  std::string_view text;  // the message, or the start of it that its reason follows
  FailurePlace place;
};

// A failure as read back from its text: its row, and the reason that
// followed the fixed text in parentheses ("файл не найден"), if any.
struct Failure {
  const FailureCode* code = nullptr;
  std::string text;    // the whole text, as shown
  std::string reason;  // empty when the text has none
};

// The row whose text the message is, or begins with; none for a text of no row.
const FailureCode* FailureCodeOf(std::string_view message);

// A message read back; a text of no row has no code.
Failure FailureOf(std::string_view message);
// The failures of messages joined with "; ", as the fleet keeps them in a
// row's reason, in their order.
std::vector<Failure> FailuresOf(std::string_view joinedMessages);

// Joins messages as FailuresOf splits them.
inline constexpr std::string_view kMessageSeparator = "; ";

}  // namespace em5
