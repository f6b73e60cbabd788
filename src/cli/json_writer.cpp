#include "json_writer.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstring>

#include "image/number_text.h"

namespace em5::cli {

namespace {

bool NeedsEscape(char c) { return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20; }

// Looks at every character without stopping early, a loop the compiler
// vectorises; almost no text needs an escape.
bool AnyNeedsEscape(std::string_view text) {
  std::uint8_t any = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    any |= (byte < 0x20) | (byte == '"') | (byte == '\\');
  }
  return any != 0;
}

}  // namespace

JsonWriter::JsonWriter(std::string& out, std::size_t prettyDepth) : out_(out), prettyDepth_(prettyDepth) {}

// Runs of characters that need no escape are appended whole.
void JsonWriter::AppendEscaped(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (auto run = text.begin(); run != text.end();) {
    const auto special = std::find_if(run, text.end(), NeedsEscape);
    out.append(run, special);
    if (special == text.end()) break;
    const auto byte = static_cast<unsigned char>(*special);
    switch (*special) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        out += "\\u00";
        out += kHex[byte >> 4];
        out += kHex[byte & 0x0F];
    }
    run = special + 1;
  }
}

void JsonWriter::escapeFrom(std::size_t start) {
  const std::string_view written = std::string_view(out_).substr(start);
  if (!AnyNeedsEscape(written)) return;
  const std::string text(written);
  out_.resize(start);
  AppendEscaped(out_, text);
}

void JsonWriter::newLine(std::size_t depth) {
  out_ += '\n';
  out_.append(2 * depth, ' ');
}

void JsonWriter::begin(char bracket) {
  beforeValue();
  out_ += bracket;
  filled_.push_back(false);
}

void JsonWriter::end(char bracket) {
  assert(!filled_.empty() && !afterKey_);
  const bool filled = filled_.back();
  filled_.pop_back();
  if (filled && pretty(filled_.size() + 1)) newLine(filled_.size());
  out_ += bracket;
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

// One append of the comma, the quoted name and the colon where a line of
// members is written, rather than one for each: a listing of every frame
// writes seven million names.
JsonWriter& JsonWriter::key(std::string_view name) {
  assert(!AnyNeedsEscape(name) && !afterKey_ && !filled_.empty());
  constexpr std::size_t kLongestJoined = 64;
  const bool prettyLine = pretty(filled_.size());
  if (prettyLine || name.size() + 4 > kLongestJoined) {
    beforeValue();
    out_ += '"';
    out_ += name;
    out_ += prettyLine ? "\": " : "\":";
  } else {
    char joined[kLongestJoined];
    std::size_t size = 0;
    if (filled_.back()) joined[size++] = ',';
    filled_.back() = true;
    joined[size++] = '"';
    std::memcpy(joined + size, name.data(), name.size());
    size += name.size();
    joined[size++] = '"';
    joined[size++] = ':';
    out_.append(joined, size);
  }
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::string(std::string_view text) {
  beforeValue();
  out_ += '"';
  if (AnyNeedsEscape(text)) {
    AppendEscaped(out_, text);
  } else {
    out_ += text;
  }
  out_ += '"';
  return *this;
}

JsonWriter& JsonWriter::number(std::int64_t value) {
  beforeValue();
  AppendDecimal(out_, value);
  return *this;
}

JsonWriter& JsonWriter::decimal(double value) {
  if (!std::isfinite(value)) return null();
  beforeValue();
  char buffer[32];
  out_.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
  return *this;
}

JsonWriter& JsonWriter::decimal(float value) {
  if (!std::isfinite(value)) return null();
  beforeValue();
  char buffer[32];
  out_.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
  return *this;
}

JsonWriter& JsonWriter::boolean(bool value) {
  beforeValue();
  out_ += value ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::null() {
  beforeValue();
  out_ += "null";
  return *this;
}

}  // namespace em5::cli
