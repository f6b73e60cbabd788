#include "status_line.h"

#include <unistd.h>

#include <cstdio>
#include <string>

namespace em5::cli {

namespace {
constexpr std::string_view kEraseLine = "\r\x1b[K";
}  // namespace

StatusLine::StatusLine(bool wanted) : shown_(wanted && isatty(fileno(stderr)) != 0) {}

StatusLine::~StatusLine() { clear(); }

void StatusLine::show(std::string_view text) {
  if (!shown_) return;
  std::string line(kEraseLine);
  line += text;
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

void StatusLine::clear() {
  if (shown_) std::fwrite(kEraseLine.data(), 1, kEraseLine.size(), stderr);
}

}  // namespace em5::cli
