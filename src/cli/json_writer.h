// A JSON writer that appends to a text as it goes: members keep the order in
// which they are written (the summary lists its labels in the order of the
// tab) and a listing of all frames never has to be held as a document.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "image/text_room.h"

namespace em5::cli {

// Values are written through a pointer into room at the end of the text
// (image/text_room.h tells why); the text holds them once the container
// around them ends, so nothing else may change it before.
class JsonWriter {
 public:
  // How a container ends: the text then holds it and all before it (a
  // document), or, for JSON Lines, a value at the top is followed by a line
  // break and the room stays open for the next line, the text holding them
  // once close() is called. Room made and given back for every record cost
  // a listing of short records (the search's results) a fifth of its time.
  enum class Ends { Closing, InLines };
  // Containers nested up to `prettyDepth` deep put each member on a line of
  // its own, indented by two spaces a level; deeper ones stay on one line.
  JsonWriter(std::string& out, std::size_t prettyDepth, Ends ends = Ends::Closing);

  // The text holds everything written.
  void close() { room_.close(); }

  JsonWriter& beginObject();
  JsonWriter& endObject();
  JsonWriter& beginArray();
  JsonWriter& endArray();
  // The name of the next member of the open object: one of ours, which
  // needs no escape (control names, English member names); `suffix` is
  // written after `name` (timeRaw).
  JsonWriter& key(std::string_view name, std::string_view suffix = {});
  JsonWriter& string(std::string_view text);
  // The same for a text of at most `room` bytes that `write(char*)` writes
  // straight into the document, returning its end.
  template <class Write>
  JsonWriter& stringFrom(std::size_t room, Write write) {
    char* const start = beforeValue(room + 2) + 1;
    start[-1] = '"';
    char* end = write(start);
    if (AnyNeedsEscape(WrittenText(start, end))) end = escapeInPlace(start, end);
    *end++ = '"';
    room_.wroteTo(end);
    return *this;
  }
  // An array of `count` texts, as beginArray(), stringFrom() for each and
  // endArray() would write it, text i written by `write(i, char*)`, which
  // returns its end; the texts together take at most `room` bytes. One room
  // and one look for escapes for them all (a frame's forty short texts on
  // the screen, its twenty in print).
  template <class Write>
  JsonWriter& stringsFrom(std::size_t count, std::size_t room, Write write) {
    if (pretty(depth_ + 1)) return stringsOneByOne(count, room, write);
    const std::size_t arrayRoom = room + 3 * count + 2;
    // Room for what comes before the array too: nothing moves until the end.
    char* const before = room_.at(arrayRoom + 2 + 2 * depth_);
    const bool afterKey = afterKey_;
    const bool filled = depth_ > 0 && filled_[depth_ - 1];
    char* const start = beforeValue(arrayRoom);
    char* to = start;
    *to++ = '[';
    for (std::size_t i = 0; i < count; ++i) {
      if (i > 0) *to++ = ',';
      *to++ = '"';
      to = write(i, to);
      *to++ = '"';
    }
    *to++ = ']';
    if (!AnyStringNeedsEscape(WrittenText(start, to), count)) {
      room_.wroteTo(to);
      return *this;
    }
    // Rare: written again from before the array, each text escaped.
    afterKey_ = afterKey;
    if (depth_ > 0) filled_[depth_ - 1] = filled;
    room_.wroteTo(before);
    return stringsOneByOne(count, room, write);
  }
  // The same for texts held as strings.
  JsonWriter& strings(std::span<const std::string> texts);
  JsonWriter& number(std::int64_t value);
  // A number of at most `room` bytes whose text `write(char*)` writes
  // straight into the document: a JSON number, with '.' for its decimal point.
  template <class Write>
  JsonWriter& numberFrom(std::size_t room, Write write) {
    room_.wroteTo(write(beforeValue(room)));
    return *this;
  }
  // The shortest text that reads back as the same double; null when it is not finite.
  JsonWriter& decimal(double value);
  // A single-precision value as the shortest text that reads back as that
  // float (22810.834, not 22810.833984375).
  JsonWriter& decimal(float value);
  JsonWriter& boolean(bool value);
  JsonWriter& null();

  // The same text the writer would put between quotes: quotes, backslashes
  // and control characters escaped, UTF-8 passed through.
  static void AppendEscaped(std::string& out, std::string_view text);

 private:
  // Inline: it runs before every value of a listing. Writes the comma and
  // the line break the value needs; returns where the value goes, with room
  // for `size` bytes.
  char* beforeValue(std::size_t size) {
    char* to = room_.at(size + 2 + 2 * depth_);
    if (afterKey_) {
      afterKey_ = false;
      return to;
    }
    if (depth_ == 0) return to;
    if (filled_[depth_ - 1]) *to++ = ',';
    filled_[depth_ - 1] = true;
    return pretty(depth_) ? newLine(to, depth_) : to;
  }
  template <class Write>
  JsonWriter& stringsOneByOne(std::size_t count, std::size_t room, Write write) {
    beginArray();
    for (std::size_t i = 0; i < count; ++i) stringFrom(room, [&](char* to) { return write(i, to); });
    return endArray();
  }
  // true, false or null.
  JsonWriter& literal(std::string_view text);
  static bool AnyNeedsEscape(std::string_view text);
  // Whether `written`, an array of `count` strings written unescaped, holds
  // a text that needs an escape: a control character, a backslash, or a
  // quote besides the two around each string.
  static bool AnyStringNeedsEscape(std::string_view written, std::size_t count);
  // Escapes the text written from `start` to `end`; returns its new end.
  char* escapeInPlace(char* start, char* end);
  void begin(char bracket);
  void end(char bracket);
  static char* newLine(char* to, std::size_t depth);
  bool pretty(std::size_t depth) const { return depth <= prettyDepth_; }

  TextRoom room_;
  std::size_t prettyDepth_;
  Ends ends_;
  // For each open container, whether a member has been written into it.
  // Bytes rather than bits: they are looked at before every value. Held in
  // place: a listing makes a writer for every record.
  static constexpr std::size_t kDeepest = 16;
  std::array<std::uint8_t, kDeepest> filled_{};
  std::size_t depth_ = 0;
  bool afterKey_ = false;
};

}  // namespace em5::cli
