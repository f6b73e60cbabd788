// Text output in one growing buffer, handed to a stream in large pieces:
// listing all 262,144 frames writes about a hundred megabytes, and neither
// holding them all nor writing them piece by piece would do.
#pragma once

#include <cstdio>
#include <string>

namespace em5::cli {

class OutputBuffer {
 public:
  explicit OutputBuffer(std::FILE* stream);
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;
  ~OutputBuffer();

  std::string& text() { return text_; }
  // Writes the buffer out once it holds more than a piece; call between items.
  void flushIfFull();
  // Writes everything out; false when the stream refused any of it.
  bool flush();

 private:
  std::FILE* stream_;
  std::string text_;
  bool failed_ = false;
};

}  // namespace em5::cli
