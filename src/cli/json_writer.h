// A JSON writer that appends to a text as it goes: members keep the order in
// which they are written (the summary lists its labels in the order of the
// tab) and a listing of all frames never has to be held as a document.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace em5::cli {

class JsonWriter {
 public:
  // Containers nested up to `prettyDepth` deep put each member on a line of
  // its own, indented by two spaces a level; deeper ones stay on one line.
  JsonWriter(std::string& out, std::size_t prettyDepth);

  JsonWriter& beginObject();
  JsonWriter& endObject();
  JsonWriter& beginArray();
  JsonWriter& endArray();
  // The name of the next member of the open object: one of ours, which
  // needs no escape (control names, English member names).
  JsonWriter& key(std::string_view name);
  JsonWriter& string(std::string_view text);
  // The same for a text that `append(std::string&)` writes straight into the document.
  template <class Append>
  JsonWriter& stringFrom(Append append) {
    beforeValue();
    out_ += '"';
    const std::size_t start = out_.size();
    append(out_);
    escapeFrom(start);
    out_ += '"';
    return *this;
  }
  JsonWriter& number(std::int64_t value);
  // A number whose text `append(std::string&)` writes straight into the
  // document: a JSON number, with '.' for its decimal point.
  template <class Append>
  JsonWriter& numberFrom(Append append) {
    beforeValue();
    append(out_);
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
  // Inline: it runs before every value of a listing.
  void beforeValue() {
    if (afterKey_) {
      afterKey_ = false;
      return;
    }
    if (filled_.empty()) return;
    if (filled_.back()) out_ += ',';
    filled_.back() = true;
    if (pretty(filled_.size())) newLine(filled_.size());
  }
  // Escapes the text from `start` to the end, where it needs it.
  void escapeFrom(std::size_t start);
  void begin(char bracket);
  void end(char bracket);
  void newLine(std::size_t depth);
  bool pretty(std::size_t depth) const { return depth <= prettyDepth_; }

  std::string& out_;
  std::size_t prettyDepth_;
  // For each open container, whether a member has been written into it.
  // Bytes rather than bits: they are looked at before every value.
  std::vector<std::uint8_t> filled_;
  bool afterKey_ = false;
};

}  // namespace em5::cli
