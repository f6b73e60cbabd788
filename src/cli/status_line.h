// A command's progress on the terminal's last line, each text written over
// the one before. Drawn only on a terminal that understands the control
// sequence which erases the line: stderr must be a terminal and TERM must
// name one other than "dumb", so that a redirected stderr carries the
// program's messages alone and a dumb terminal gets no escape sequences.
#pragma once

#include <cstdio>
#include <string_view>

namespace em5::cli {

class StatusLine {
 public:
  // `wanted`: whether the command has progress worth showing at all.
  explicit StatusLine(bool wanted = true, std::FILE* stream = stderr);
  ~StatusLine();
  StatusLine(const StatusLine&) = delete;
  StatusLine& operator=(const StatusLine&) = delete;

  void show(std::string_view text);
  // Empties the line, before other output or at the end.
  void clear();

 private:
  std::FILE* stream_;
  bool shown_;
};

}  // namespace em5::cli
