#include "csv_writer.h"

#include <algorithm>
#include <cstddef>

namespace em5::reports {

namespace {

// Room for a frame's row and more, so that a row mostly needs one step.
constexpr std::size_t kRowRoom = 512;

}  // namespace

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

void CsvWriter::grow(std::size_t size) {
  const std::size_t written = rowStarted_ ? static_cast<std::size_t>(at_ - out_.data()) : out_.size();
  out_.resize(written + std::max(size, kRowRoom));
  at_ = out_.data() + written;
  end_ = out_.data() + out_.size();
}

// In place, from the back: a decimal under Russian settings is quoted in
// every row. The field's room holds the text twice and the quotes.
void CsvWriter::quoteFrom(char* start) {
  char* const end = at_;
  char* to = end + std::count(start, end, '"') + 2;
  at_ = to;
  *--to = '"';
  for (char* from = end; from > start;) {
    const char c = *--from;
    *--to = c;
    if (c == '"') *--to = '"';
  }
  *--to = '"';
}

CsvWriter& CsvWriter::field(std::string_view text) {
  return fieldFrom(text.size(), [text](char* to) { return std::copy(text.begin(), text.end(), to); });
}

CsvWriter& CsvWriter::plainField(std::string_view text) {
  return plainFieldFrom(text.size(), [text](char* to) { return std::copy(text.begin(), text.end(), to); });
}

CsvWriter& CsvWriter::characterFields(std::string_view characters) {
  if (characters.empty()) return *this;
  char* field = beginField(2 * characters.size());
  *field++ = characters.front();
  for (const char c : characters.substr(1)) {
    *field++ = separator_;
    *field++ = c;
  }
  at_ = field;
  return *this;
}

void CsvWriter::endRow() {
  makeRoom(2);
  *at_++ = '\r';
  *at_++ = '\n';
  out_.resize(static_cast<std::size_t>(at_ - out_.data()));
  rowStarted_ = false;
  at_ = end_ = nullptr;
}

}  // namespace em5::reports
