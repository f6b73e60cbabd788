// Writing texts through a pointer into room made at the end of a string.
// A listing of every frame writes some sixty short texts a row; a string
// append for each, with its capacity check and its call, costs more than the
// texts themselves, so the listings' writers make room for a row at once and
// the texts have forms that write at a pointer and return their end, as
// std::to_chars does.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace em5 {

// Makes room for `room` bytes at the end of `out`, lets `write(char*)` write
// into it and keeps what it wrote.
template <class Write>
void AppendWritten(std::string& out, std::size_t room, Write write) {
  const std::size_t start = out.size();
  out.resize(start + room);
  out.resize(static_cast<std::size_t>(write(out.data() + start) - out.data()));
}

// Copies a text. Texts up to 16 bytes (a member name, a decimal separator)
// take two overlapping moves of fixed size, which the compiler inlines: a
// call of memcpy costs more than such a copy.
inline char* WriteText(char* to, std::string_view text) {
  const char* const from = text.data();
  const std::size_t size = text.size();
  if (size >= 8 && size <= 16) {
    std::memcpy(to, from, 8);
    std::memcpy(to + size - 8, from + size - 8, 8);
  } else if (size >= 4 && size < 8) {
    std::memcpy(to, from, 4);
    std::memcpy(to + size - 4, from + size - 4, 4);
  } else if (size > 0 && size < 4) {
    to[0] = from[0];
    to[size / 2] = from[size / 2];
    to[size - 1] = from[size - 1];
  } else {
    std::copy(text.begin(), text.end(), to);
  }
  return to + size;
}

// The text written from `start` up to `end`.
inline std::string_view WrittenText(const char* start, const char* end) {
  return {start, static_cast<std::size_t>(end - start)};
}

// Room at the end of a text, made in large steps while open. What was written
// is part of the text once the room is closed (at the latest when it is
// destroyed); nothing else may change the text while it is open.
class TextRoom {
 public:
  explicit TextRoom(std::string& text) : text_(text) {}
  TextRoom(const TextRoom&) = delete;
  TextRoom& operator=(const TextRoom&) = delete;
  ~TextRoom() { close(); }

  // Where to write up to `size` more bytes; opens the room when closed.
  char* at(std::size_t size) {
    if (static_cast<std::size_t>(end_ - at_) < size) grow(size);
    return at_;
  }
  // Where the writing from `at` ended.
  void wroteTo(char* end) { at_ = end; }
  // The text ends where the writing ended.
  void close();

 private:
  void grow(std::size_t size);

  std::string& text_;
  // Where the next byte goes and where the room ends; both null when closed.
  char* at_ = nullptr;
  char* end_ = nullptr;
};

}  // namespace em5
