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
  // The name of the next member of the open object.
  JsonWriter& key(std::string_view name);
  JsonWriter& string(std::string_view text);
  JsonWriter& number(std::int64_t value);
  JsonWriter& boolean(bool value);
  JsonWriter& null();

  // The same text the writer would put between quotes: quotes, backslashes
  // and control characters escaped, UTF-8 passed through.
  static void AppendEscaped(std::string& out, std::string_view text);

 private:
  void beforeValue();
  void begin(char bracket);
  void end(char bracket);
  void newLine(std::size_t depth);
  bool pretty(std::size_t depth) const { return depth <= prettyDepth_; }

  std::string& out_;
  std::size_t prettyDepth_;
  // For each open container, whether a member has been written into it.
  std::vector<bool> filled_;
  bool afterKey_ = false;
};

}  // namespace em5::cli
