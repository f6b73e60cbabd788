// A command's progress on the terminal's last line, each text written over
// the one before. Drawn only when stderr is a terminal, so that a redirected
// stderr carries the program's messages alone.
#pragma once

#include <string_view>

namespace em5::cli {

class StatusLine {
 public:
  // `wanted`: whether the command has progress worth showing at all.
  explicit StatusLine(bool wanted = true);
  ~StatusLine();
  StatusLine(const StatusLine&) = delete;
  StatusLine& operator=(const StatusLine&) = delete;

  void show(std::string_view text);
  // Empties the line, before other output or at the end.
  void clear();

 private:
  bool shown_;
};

}  // namespace em5::cli
