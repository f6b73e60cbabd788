#include "csv_writer.h"

#include <algorithm>
#include <cstddef>

namespace em5::reports {

char CsvFieldSeparator(std::string_view decimalSeparator) { return decimalSeparator == "," ? ';' : ','; }

void StartCsvDocument(std::string& out) { out += "\xEF\xBB\xBF"; }

CsvWriter::CsvWriter(std::string& out, char separator) : out_(out), separator_(separator) {}

// One pass of plain comparisons, which the compiler can vectorise, rather
// than a search of the text for each special character.
bool CsvWriter::needsQuotes(std::string_view text) {
  bool special = false;
  for (const char c : text) special |= c == ',' || c == ';' || c == '"' || c == '\r' || c == '\n';
  return special;
}

void CsvWriter::appendQuoted(std::string_view text) {
  out_ += '"';
  for (const char c : text) {
    if (c == '"') out_ += '"';
    out_ += c;
  }
  out_ += '"';
}

// In place, from the back: a decimal under Russian settings is quoted in
// every row, and a copy of each would cost an allocation.
void CsvWriter::quoteFrom(std::size_t start) {
  const std::size_t end = out_.size();
  const auto quotes = static_cast<std::size_t>(std::count(out_.begin() + static_cast<std::ptrdiff_t>(start), out_.end(), '"'));
  out_.resize(end + quotes + 2);
  std::size_t to = out_.size();
  out_[--to] = '"';
  for (std::size_t from = end; from > start;) {
    const char c = out_[--from];
    out_[--to] = c;
    if (c == '"') out_[--to] = '"';
  }
  out_[--to] = '"';
}

CsvWriter& CsvWriter::field(std::string_view text) {
  beginField();
  if (needsQuotes(text)) {
    appendQuoted(text);
  } else {
    out_ += text;
  }
  return *this;
}

CsvWriter& CsvWriter::plainField(std::string_view text) {
  beginField();
  out_ += text;
  return *this;
}

CsvWriter& CsvWriter::characterFields(std::string_view characters) {
  if (characters.empty()) return *this;
  plainField(characters.substr(0, 1));
  const std::size_t start = out_.size();
  out_.resize(start + 2 * (characters.size() - 1));
  char* field = out_.data() + start;
  for (const char c : characters.substr(1)) {
    *field++ = separator_;
    *field++ = c;
  }
  return *this;
}

void CsvWriter::endRow() {
  out_ += "\r\n";
  rowStarted_ = false;
}

}  // namespace em5::reports
