// Text output in one growing buffer, handed on in large pieces: listing all
// 262,144 frames writes over a hundred megabytes, and neither holding them
// all nor writing them piece by piece would do.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace em5::cli {

class OutputBuffer {
 public:
  // Takes each piece; false once the output has refused any.
  using Sink = std::function<bool(std::string_view piece)>;
  explicit OutputBuffer(Sink sink);
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  std::string& text() { return text_; }
  // Whether the buffer holds a piece or more.
  bool full() const;
  // Hands the buffer on once it is full; call between items.
  void flushIfFull();
  // Hands everything on; false when the output refused any of it.
  bool flush();

  // What was to be written could not be made (a workbook): the errno, for
  // the output to fail with.
  void fail(int error) { error_ = error; }
  int error() const { return error_; }

 private:
  Sink sink_;
  std::string text_;
  bool failed_ = false;
  int error_ = 0;
};

}  // namespace em5::cli
