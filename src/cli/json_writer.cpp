#include "json_writer.h"

#include <cassert>

namespace em5::cli {

JsonWriter::JsonWriter(std::string& out, std::size_t prettyDepth) : out_(out), prettyDepth_(prettyDepth) {}

void JsonWriter::AppendEscaped(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (byte < 0x20) {
          out += "\\u00";
          out += kHex[byte >> 4];
          out += kHex[byte & 0x0F];
        } else {
          out += c;
        }
    }
  }
}

void JsonWriter::newLine(std::size_t depth) {
  out_ += '\n';
  out_.append(2 * depth, ' ');
}

void JsonWriter::beforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (filled_.empty()) return;
  if (filled_.back()) out_ += ',';
  filled_.back() = true;
  if (pretty(filled_.size())) newLine(filled_.size());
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

JsonWriter& JsonWriter::key(std::string_view name) {
  beforeValue();
  out_ += '"';
  AppendEscaped(out_, name);
  out_ += pretty(filled_.size()) ? "\": " : "\":";
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::string(std::string_view text) {
  beforeValue();
  out_ += '"';
  AppendEscaped(out_, text);
  out_ += '"';
  return *this;
}

JsonWriter& JsonWriter::number(std::int64_t value) {
  beforeValue();
  out_ += std::to_string(value);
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
