// A described listing (screens/listing.h) in the forms em5-cli writes of it
// for programs and spreadsheets: JSON Lines, CSV and an Excel workbook, row
// by row into the output; a table of the texts people read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "cli/listing_json.h"
#include "cli/output_buffer.h"
#include "cli/record_listing.h"
#include "reports/listing_csv.h"
#include "reports/workbook.h"

namespace em5::cli {

// Records 0 to count - 1 as JSON Lines, `write(json, i)` writing record i:
// one writer for all the lines, the output handed on as it fills.
template <class Write>
void AppendLines(std::size_t count, Write write, OutputBuffer& out) {
  JsonWriter lines(out.text(), 0, JsonWriter::Ends::InLines);
  for (std::size_t i = 0; i < count; ++i) {
    write(lines, i);
    if (out.full()) {
      lines.close();
      out.flush();
    }
  }
  lines.close();
}

// Rows `rowAt(0)` to `rowAt(count - 1)` as JSON Lines or CSV (the forms
// written row by row, the output handed on as it fills).
template <const auto& kListing, class RowAt>
void AppendListed(ListingForm form, std::size_t count, RowAt rowAt, std::string_view decimalSeparator,
                  OutputBuffer& out) {
  std::string& text = out.text();
  if (form == ListingForm::Csv) {
    reports::ListingCsv<kListing> csv(text, decimalSeparator);
    for (std::size_t i = 0; i < count; ++i) {
      csv.row(rowAt(i));
      out.flushIfFull();
    }
    return;
  }
  AppendLines(count, [&rowAt](JsonWriter& json, std::size_t i) { WriteRow<kListing>(json, rowAt(i)); }, out);
}

// The same rows as a sheet of the workbook.
template <const auto& kListing, class RowAt>
void AddSheet(reports::Workbook& book, std::size_t count, RowAt rowAt) {
  reports::Sheet& sheet = book.addSheet(kListing.sheet);
  reports::WriteSheetHeadings<kListing>(sheet);
  for (std::size_t i = 0; i < count; ++i) reports::WriteSheetRow<kListing>(sheet, rowAt(i));
}

// The workbook's bytes into the output, or its failure.
void AppendWorkbook(reports::Workbook& book, OutputBuffer& out);

// The same rows as an array of records, a member of a JSON document written
// into `out`, handed on as it fills.
template <const auto& kListing, class RowAt>
void WriteRecords(JsonWriter& json, std::size_t count, RowAt rowAt, OutputBuffer& out) {
  json.beginArray();
  for (std::size_t i = 0; i < count; ++i) {
    WriteRow<kListing>(json, rowAt(i));
    out.flushIfFull();
  }
  json.endArray();
}

// Tab-separated: the headings, then each row's texts as a table shows them
// (screens/listing.h, ShownText).
template <const auto& kListing, class RowAt>
void AppendTable(OutputBuffer& out, std::size_t count, RowAt rowAt, std::string_view decimalSeparator) {
  std::string& text = out.text();
  for (std::size_t c = 0; c < kListing.columns.size(); ++c) {
    if (c != 0) text += '\t';
    text += kListing.columns[c].heading;
  }
  text += '\n';
  for (std::size_t i = 0; i < count; ++i) {
    const auto row = rowAt(i);
    for (std::size_t c = 0; c < kListing.columns.size(); ++c) {
      if (c != 0) text += '\t';
      if (c < kListing.keptColumns || row.valid) text += listing::ShownText(kListing.columns[c], row, decimalSeparator);
    }
    text += '\n';
    out.flushIfFull();
  }
}

}  // namespace em5::cli
