// Rows of comma-separated values as RFC 4180 writes them, for a spreadsheet
// under the user's regional settings.
#pragma once

#include <string>
#include <string_view>

namespace em5::reports {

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

  // A field is put between quotes, its quotes doubled, when it holds a ','
  // or a ';' (whichever separates the fields: a spreadsheet that guesses the
  // separator tries both), a quote or a line break.
  CsvWriter& field(std::string_view text);
  // The same for a text that `append(std::string&)` writes straight into the row.
  template <class Append>
  CsvWriter& fieldFrom(Append append) {
    const std::size_t start = beginField();
    append(out_);
    if (needsQuotes(std::string_view(out_).substr(start))) quoteFrom(start);
    return *this;
  }
  // A field that can only hold digits, signs, colons and spaces, none of
  // which is ever the separator: written as it is, without looking.
  CsvWriter& plainField(std::string_view text);
  template <class Append>
  CsvWriter& plainFieldFrom(Append append) {
    beginField();
    append(out_);
    return *this;
  }
  // Each character a plain field of its own (the bits of a byte).
  CsvWriter& characterFields(std::string_view characters);
  // Ends the row with CR LF.
  void endRow();

 private:
  // Writes the separator before every field but the first of a row; returns
  // where the field begins.
  std::size_t beginField() {
    if (rowStarted_) out_ += separator_;
    rowStarted_ = true;
    return out_.size();
  }
  static bool needsQuotes(std::string_view text);
  void appendQuoted(std::string_view text);
  // Puts the text from `start` to the end between quotes.
  void quoteFrom(std::size_t start);

  std::string& out_;
  char separator_;
  bool rowStarted_ = false;
};

}  // namespace em5::reports
