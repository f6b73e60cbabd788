/*
 * Appends CSV rows to a string the caller owns; rowStarted_ puts the separator before every field
 * except a row's first, and endRow() clears it for the next row.
 */
#include "csv_writer.h"

namespace em5::cli {

char CsvFieldSeparator(std::string_view decimalSeparator) { return decimalSeparator == "," ? ';' : ','; }

void StartCsvDocument(std::string& out) { out += "\xEF\xBB\xBF"; }

CsvWriter::CsvWriter(std::string& out, char separator) : out_(out), separator_(separator) {}

CsvWriter& CsvWriter::field(std::string_view text) {
  if (rowStarted_) out_ += separator_;
  rowStarted_ = true;
  const char special[] = {separator_, '"', '\r', '\n'};
  if (text.find_first_of(std::string_view(special, sizeof special)) == std::string_view::npos) {
    out_ += text;
    return *this;
  }
  out_ += '"';
  for (const char c : text) {
    // Doubling each quote turns a"b into "a""b" once the field is enclosed.
    if (c == '"') out_ += '"';
    out_ += c;
  }
  out_ += '"';
  return *this;
}

void CsvWriter::endRow() {
  out_ += "\r\n";
  rowStarted_ = false;
}

}  // namespace em5::cli
