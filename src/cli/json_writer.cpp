#include "json_writer.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>

#include "image/floating_to_chars.h"
#include "image/number_text.h"

namespace em5::cli {

namespace {

bool NeedsEscape(char c) { return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20; }

// The longest escape of one byte: \u001f.
constexpr std::size_t kLongestEscape = 6;
constexpr std::string_view kTrue = "true", kFalse = "false", kNull = "null";
// Room for the shortest text of a double or a float that reads back.
constexpr std::size_t kDecimalRoom = 32;

// Runs of characters that need no escape are copied whole.
char* WriteEscaped(char* to, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (auto run = text.begin(); run != text.end();) {
    const auto special = std::find_if(run, text.end(), NeedsEscape);
    to = std::copy(run, special, to);
    if (special == text.end()) break;
    const auto byte = static_cast<unsigned char>(*special);
    switch (*special) {
      case '"': to = WriteText(to, "\\\""); break;
      case '\\': to = WriteText(to, "\\\\"); break;
      case '\n': to = WriteText(to, "\\n"); break;
      case '\r': to = WriteText(to, "\\r"); break;
      case '\t': to = WriteText(to, "\\t"); break;
      default:
        to = WriteText(to, "\\u00");
        *to++ = kHex[byte >> 4];
        *to++ = kHex[byte & 0x0F];
    }
    run = special + 1;
  }
  return to;
}

}  // namespace

JsonWriter::JsonWriter(std::string& out, std::size_t prettyDepth, Ends ends)
    : room_(out), prettyDepth_(prettyDepth), ends_(ends) {}

// Looks at every character without stopping early, a loop the compiler
// vectorises; almost no text needs an escape.
bool JsonWriter::AnyNeedsEscape(std::string_view text) {
  std::uint8_t any = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    any |= (byte < 0x20) | (byte == '"') | (byte == '\\');
  }
  return any != 0;
}

// One pass over the whole array, a loop the compiler vectorises: the quotes
// are counted a byte wide in blocks short enough not to overflow it.
bool JsonWriter::AnyStringNeedsEscape(std::string_view written, std::size_t count) {
  constexpr std::size_t kBlock = 255;
  std::uint8_t special = 0;
  std::size_t quotes = 0;
  for (std::size_t at = 0; at < written.size(); at += kBlock) {
    std::uint8_t blockQuotes = 0;
    for (const char c : written.substr(at, kBlock)) {
      const auto byte = static_cast<unsigned char>(c);
      special |= (byte < 0x20) | (byte == '\\');
      blockQuotes += byte == '"';
    }
    quotes += blockQuotes;
  }
  return special != 0 || quotes != 2 * count;
}

void JsonWriter::AppendEscaped(std::string& out, std::string_view text) {
  AppendWritten(out, kLongestEscape * text.size(), [text](char* to) { return WriteEscaped(to, text); });
}

// Rare: the text is copied out and written again escaped, with room for the
// closing quote.
char* JsonWriter::escapeInPlace(char* start, char* end) {
  const std::string text(start, end);
  room_.wroteTo(start);
  return WriteEscaped(room_.at(kLongestEscape * text.size() + 1), text);
}

char* JsonWriter::newLine(char* to, std::size_t depth) {
  *to++ = '\n';
  return std::fill_n(to, 2 * depth, ' ');
}

void JsonWriter::begin(char bracket) {
  char* to = beforeValue(1);
  *to++ = bracket;
  room_.wroteTo(to);
  assert(depth_ < kDeepest);
  filled_[depth_++] = false;
}

// The text holds the container, and what came before it, from here on;
// in lines, once the writer is closed.
void JsonWriter::end(char bracket) {
  assert(depth_ > 0 && !afterKey_);
  const bool filled = filled_[--depth_];
  char* to = room_.at(2 + 2 * depth_ + 2);
  if (filled && pretty(depth_ + 1)) to = newLine(to, depth_);
  *to++ = bracket;
  if (ends_ == Ends::InLines) {
    if (depth_ == 0) *to++ = '\n';
    room_.wroteTo(to);
    return;
  }
  room_.wroteTo(to);
  room_.close();
}

JsonWriter& JsonWriter::beginObject() {
  begin('{');
  return *this;
}

JsonWriter& JsonWriter::endObject() {
  end('}');
  return *this;
}

JsonWriter& JsonWriter::beginArray() {
  begin('[');
  return *this;
}

JsonWriter& JsonWriter::endArray() {
  end(']');
  return *this;
}

JsonWriter& JsonWriter::key(std::string_view name, std::string_view suffix) {
  assert(!AnyNeedsEscape(name) && !AnyNeedsEscape(suffix) && !afterKey_ && depth_ > 0);
  const bool prettyLine = pretty(depth_);
  char* to = beforeValue(name.size() + suffix.size() + 4);
  *to++ = '"';
  to = WriteText(to, name);
  if (!suffix.empty()) to = WriteText(to, suffix);
  *to++ = '"';
  *to++ = ':';
  if (prettyLine) *to++ = ' ';
  room_.wroteTo(to);
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::string(std::string_view text) {
  return stringFrom(kLongestEscape * text.size(), [text](char* to) { return WriteText(to, text); });
}

JsonWriter& JsonWriter::strings(std::span<const std::string> texts) {
  std::size_t room = 0;
  for (const std::string& text : texts) room += text.size();
  return stringsFrom(texts.size(), room, [texts](std::size_t i, char* to) { return WriteText(to, texts[i]); });
}

JsonWriter& JsonWriter::number(std::int64_t value) {
  return numberFrom(kNumberTextRoom, [value](char* to) { return WriteDecimal(to, value); });
}

JsonWriter& JsonWriter::decimal(double value) {
  if (!std::isfinite(value)) return null();
  return numberFrom(kDecimalRoom, [value](char* to) { return em5::to_chars(to, to + kDecimalRoom, value).ptr; });
}

JsonWriter& JsonWriter::decimal(float value) {
  if (!std::isfinite(value)) return null();
  return numberFrom(kDecimalRoom, [value](char* to) { return em5::to_chars(to, to + kDecimalRoom, value).ptr; });
}

JsonWriter& JsonWriter::boolean(bool value) { return literal(value ? kTrue : kFalse); }

JsonWriter& JsonWriter::null() { return literal(kNull); }

JsonWriter& JsonWriter::literal(std::string_view text) {
  return numberFrom(text.size(), [text](char* to) { return WriteText(to, text); });
}

}  // namespace em5::cli
