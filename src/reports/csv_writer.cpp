#include "csv_writer.h"

#include <algorithm>
#include <cstddef>

#include "image/number_text.h"

namespace em5::reports {

char CsvFieldSeparator(std::string_view decimalSeparator) { return decimalSeparator == "," ? ';' : ','; }

void StartCsvDocument(std::string& out) { out += "\xEF\xBB\xBF"; }

CsvWriter::CsvWriter(std::string& out, char separator) : room_(out), separator_(separator) {}

// One pass of plain comparisons, which the compiler can vectorise, rather
// than a search of the text for each special character.
bool CsvWriter::needsQuotes(std::string_view text) {
  bool special = false;
  for (const char c : text) special |= c == ',' || c == ';' || c == '"' || c == '\r' || c == '\n';
  return special;
}

// From the back: a decimal under Russian settings is quoted in every row.
char* CsvWriter::quoteInPlace(char* start, char* end) {
  char* const quotedEnd = end + std::count(start, end, '"') + 2;
  char* to = quotedEnd;
  *--to = '"';
  for (char* from = end; from > start;) {
    const char c = *--from;
    *--to = c;
    if (c == '"') *--to = '"';
  }
  *--to = '"';
  return quotedEnd;
}

CsvWriter& CsvWriter::field(std::string_view text) {
  return fieldFrom(text.size(), [text](char* to) { return WriteText(to, text); });
}

CsvWriter& CsvWriter::plainField(std::string_view text) {
  return plainFieldFrom(text.size(), [text](char* to) { return WriteText(to, text); });
}

CsvWriter& CsvWriter::characterFields(std::string_view characters) {
  if (characters.empty()) return *this;
  char* field = beginField(2 * characters.size());
  *field++ = characters.front();
  for (const char c : characters.substr(1)) {
    *field++ = separator_;
    *field++ = c;
  }
  room_.wroteTo(field);
  return *this;
}

void CsvWriter::endRow() {
  char* to = room_.at(2);
  *to++ = '\r';
  *to++ = '\n';
  room_.wroteTo(to);
  room_.close();
  rowStarted_ = false;
}

}  // namespace em5::reports
