#include "status_line.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace em5::cli {

namespace {

constexpr std::string_view kEraseLine = "\r\x1b[K";

// Whether `stream` is a terminal that takes kEraseLine: TERM unset or
// "dumb" names one that does not.
bool ErasesLines(std::FILE* stream) {
  const char* terminal = std::getenv("TERM");
  return isatty(fileno(stream)) != 0 && terminal != nullptr && *terminal != '\0' &&
         std::string_view(terminal) != "dumb";
}

}  // namespace

StatusLine::StatusLine(bool wanted, std::FILE* stream) : stream_(stream), shown_(wanted && ErasesLines(stream)) {}

StatusLine::~StatusLine() { clear(); }

void StatusLine::show(std::string_view text) {
  if (!shown_) return;
  std::string line(kEraseLine);
  line += text;
  std::fwrite(line.data(), 1, line.size(), stream_);
  std::fflush(stream_);
}

void StatusLine::clear() {
  if (shown_) std::fwrite(kEraseLine.data(), 1, kEraseLine.size(), stream_);
}

}  // namespace em5::cli
