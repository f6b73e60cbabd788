// Rows of comma-separated values as RFC 4180 writes them, for a spreadsheet
// under the user's regional settings.
#pragma once

#include <string>
#include <string_view>

#include "image/text_room.h"

namespace em5::reports {

// ';' where the decimal separator is a comma, as spreadsheets expect there;
// ',' everywhere else.
char CsvFieldSeparator(std::string_view decimalSeparator);

// Starts a CSV document with the UTF-8 byte-order mark, without which the
// spreadsheet most users open a CSV with by double-click reads it in a
// legacy code page.
void StartCsvDocument(std::string& out);

// A row is written through a pointer into room at the end of `out`
// (image/text_room.h tells why) and is part of `out` once ended.
class CsvWriter {
 public:
  CsvWriter(std::string& out, char separator);

  // A field is put between quotes, its quotes doubled, when it holds a ','
  // or a ';' (whichever separates the fields: a spreadsheet that guesses the
  // separator tries both), a quote or a line break.
  CsvWriter& field(std::string_view text);
  // The same for a text of at most `room` bytes that `write(char*)` writes
  // straight into the row, returning its end.
  template <class Write>
  CsvWriter& fieldFrom(std::size_t room, Write write) {
    char* const start = beginField(2 * room + 2);
    char* const end = write(start);
    room_.wroteTo(needsQuotes(WrittenText(start, end)) ? quoteInPlace(start, end) : end);
    return *this;
  }
  // A number in the user's form, which holds no quote and no line break:
  // quoted when its decimal separator is a ',' or a ';', without looking at
  // the digits (a listing of every frame writes two million of them).
  template <class Write>
  CsvWriter& numberFieldFrom(std::size_t room, Write write, std::string_view decimalSeparator) {
    const bool quoted = decimalSeparator == "," || decimalSeparator == ";";
    char* to = beginField(room + 2);
    if (quoted) *to++ = '"';
    to = write(to);
    if (quoted) *to++ = '"';
    room_.wroteTo(to);
    return *this;
  }
  // A field that can only hold digits, signs, colons and spaces, none of
  // which is ever the separator: written as it is, without looking.
  CsvWriter& plainField(std::string_view text);
  template <class Write>
  CsvWriter& plainFieldFrom(std::size_t room, Write write) {
    room_.wroteTo(write(beginField(room)));
    return *this;
  }
  // Each character a plain field of its own (the bits of a byte).
  CsvWriter& characterFields(std::string_view characters);
  // One character as a plain field (a flag's 0 or 1), and an empty field:
  // written where they are called, as a listing writes millions of them.
  CsvWriter& characterField(char c) {
    char* to = beginField(1);
    *to++ = c;
    room_.wroteTo(to);
    return *this;
  }
  CsvWriter& emptyField() {
    room_.wroteTo(beginField(0));
    return *this;
  }
  // Ends the row with CR LF.
  void endRow();

 private:
  // Writes the separator before every field but the first of a row, with
  // room for `size` bytes after it; returns where the field begins.
  char* beginField(std::size_t size) {
    char* to = room_.at(size + 1);
    if (rowStarted_) *to++ = separator_;
    rowStarted_ = true;
    return to;
  }
  static bool needsQuotes(std::string_view text);
  // Puts the text from `start` to `end` between quotes in place, in room for
  // twice its length and the quotes; returns its new end.
  static char* quoteInPlace(char* start, char* end);

  TextRoom room_;
  char separator_;
  bool rowStarted_ = false;
};

}  // namespace em5::reports
