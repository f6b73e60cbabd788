// Rows of comma-separated values as RFC 4180 writes them, for a spreadsheet
// under the user's regional settings.
#pragma once

#include <string>
#include <string_view>

namespace em5::cli {

// ';' where the decimal separator is a comma, as spreadsheets expect there;
// ',' everywhere else.
char CsvFieldSeparator(std::string_view decimalSeparator);

// Starts a CSV document with the UTF-8 byte-order mark, without which the
// spreadsheet most users open a CSV with by double-click reads it in a
// legacy code page.
void StartCsvDocument(std::string& out);

class CsvWriter {
 public:
  CsvWriter(std::string& out, char separator);

  // A field is put between quotes, its quotes doubled, when it holds the
  // separator, a quote or a line break.
  CsvWriter& field(std::string_view text);
  // Ends the row with CR LF.
  void endRow();

 private:
  std::string& out_;
  char separator_;
  bool rowStarted_ = false;
};

}  // namespace em5::cli
