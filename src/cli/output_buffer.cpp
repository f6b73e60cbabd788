#include "output_buffer.h"

namespace em5::cli {

namespace {

constexpr std::size_t kPieceSize = 1 << 20;

}  // namespace

OutputBuffer::OutputBuffer(std::FILE* stream) : stream_(stream) { text_.reserve(2 * kPieceSize); }

OutputBuffer::~OutputBuffer() { flush(); }

void OutputBuffer::flushIfFull() {
  if (text_.size() >= kPieceSize) flush();
}

bool OutputBuffer::flush() {
  if (!text_.empty() && std::fwrite(text_.data(), 1, text_.size(), stream_) != text_.size()) failed_ = true;
  text_.clear();
  if (std::fflush(stream_) != 0) failed_ = true;
  return !failed_;
}

}  // namespace em5::cli
