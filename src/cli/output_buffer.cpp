/*
 * Collects text in one buffer and hands it to the sink a megabyte piece at a time; once the sink
 * refuses a piece, later text is cleared without being handed on.
 */
#include "output_buffer.h"

namespace em5::cli {

namespace {

constexpr std::size_t kPieceSize = 1 << 20;

}  // namespace

OutputBuffer::OutputBuffer(Sink sink) : sink_(std::move(sink)) { text_.reserve(2 * kPieceSize); }

bool OutputBuffer::full() const { return text_.size() >= kPieceSize; }

void OutputBuffer::flushIfFull() {
  if (full()) flush();
}

bool OutputBuffer::flush() {
  if (!text_.empty() && !failed_ && !sink_(text_)) failed_ = true;
  text_.clear();
  return !failed_;
}

}  // namespace em5::cli
