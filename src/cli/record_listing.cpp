/*
 * Writes a range of frame or overload records into an OutputBuffer in the chosen listing form. The
 * table and JSON forms are built here from the viewers' text columns, one filled column per
 * record, and the frame loops offer the buffer a flush after each frame. JSON Lines, CSV and the
 * workbook go through the typed listings kFrameListing and kOverloadListing, fed by a function
 * that turns a row position into a record index.
 */
#include "record_listing.h"

#include <algorithm>
#include <array>

#include "analysis/working_cycles.h"
#include "cli/json_writer.h"
#include "cli/listing_forms.h"
#include "screens/listings.h"
#include "image/frame.h"
#include "image/frame_texts.h"
#include "image/overload.h"
#include "screens/frame_viewer.h"
#include "screens/overload_viewer.h"

namespace em5::cli {

namespace {

// One line of tab-separated cells.
template <class Cells>
void AppendTableLine(std::string& out, const Cells& cells) {
  // The flag puts a tab only between cells, so ["a", "b"] becomes "a\tb\n" with no leading or
  // trailing tab.
  bool first = true;
  for (const auto& cell : cells) {
    if (!first) out += '\t';
    first = false;
    out += cell;
  }
  out += '\n';
}

// One frame as an object: its index, whether it is valid, the viewer's texts under "screen", and
// the printed texts only for a valid frame, otherwise null.
void WriteFrameJson(JsonWriter& json, const RecorderImage& image, const WorkingCycles& cycles, std::uint32_t n,
                    FrameColumn& column, std::string_view decimalSeparator) {
  const FrameBytes bytes = FrameAt(image, n);
  const bool valid = FrameIsValid(bytes);
  json.beginObject().key("index").number(n).key("valid").boolean(valid).key("screen");
  // The same column is reused for every frame and refilled each time, so no texts are kept from
  // the frame before.
  FillFrameColumn(column, image, cycles, n, decimalSeparator);
  json.strings(column);
  json.key("print");
  if (valid) {
    const OperationalFrame frame = DecodeFrame(bytes);
    // The room asked for grows with the separator's length for each printed column, since each
    // printed text may hold the decimal separator.
    json.stringsFrom(kPrintedColumnCount, kPrintedColumnCount * (kPrintedFrameTextRoom + decimalSeparator.size()),
                     [&](std::size_t printedColumn, char* to) {
                       return WritePrintedFrameText(to, printedColumn, n, frame, decimalSeparator);
                     });
  } else {
    json.null();
  }
  json.endObject();
}

}  // namespace

void ListFrames(const RecorderImage& image, IndexRange range, ListingForm form, std::string_view decimalSeparator,
                OutputBuffer& out) {
  std::string& text = out.text();
  // Both ends count, so first 10 and last 12 give 3 rows.
  const std::size_t count = range.last - range.first + 1;
  // Row position i (from 0) maps to record first + i for the typed listings.
  const auto rowAt = [&image, range](std::size_t i) {
    return listing::FrameRowAt(image, range.first + static_cast<std::uint32_t>(i));
  };
  WorkingCycles cycles;
  // Working cycles are searched for only in the forms that fill the viewer's column; the typed
  // forms leave them empty.
  if (form == ListingForm::Table || form == ListingForm::Json) cycles.Find(image);
  FrameColumn column;
  switch (form) {
    case ListingForm::Table: {
      AppendTableLine(text, kFrameRowHeadings);
      for (std::uint32_t n = range.first; n <= range.last; ++n) {
        FillFrameColumn(column, image, cycles, n, decimalSeparator);
        AppendTableLine(text, column);
        // Offering a flush after each line keeps the buffer near one piece even over the whole
        // ring.
        out.flushIfFull();
      }
      break;
    }
    case ListingForm::Json: {
      JsonWriter json(text, 1);
      json.beginArray();
      for (std::uint32_t n = range.first; n <= range.last; ++n) {
        WriteFrameJson(json, image, cycles, n, column, decimalSeparator);
        out.flushIfFull();
      }
      json.endArray();
      // The array ends with a newline, as the table's lines do.
      text += '\n';
      break;
    }
    case ListingForm::JsonLines:
    case ListingForm::Csv:
      AppendListed<listing::kFrameListing>(form, count, rowAt, decimalSeparator, out);
      break;
    case ListingForm::Workbook: {
      reports::Workbook book;
      // The workbook is built in memory in full and only then appended to the buffer.
      AddSheet<listing::kFrameListing>(book, count, rowAt);
      AppendWorkbook(book, out);
      break;
    }
  }
}

void ListOverloads(const RecorderImage& image, IndexRange range, ListingForm form, std::string_view decimalSeparator,
                   OutputBuffer& out) {
  std::string& text = out.text();
  const std::size_t count = range.last - range.first + 1;
  const auto rowAt = [&image, range](std::size_t i) {
    return listing::OverloadRowAt(image, range.first + static_cast<std::uint32_t>(i));
  };
  OverloadColumn column;
  switch (form) {
    case ListingForm::Table:
      AppendTableLine(text, kOverloadRowHeadings);
      for (std::uint32_t k = range.first; k <= range.last; ++k) {
        FillOverloadColumn(column, image, k, decimalSeparator);
        AppendTableLine(text, column);
      }
      break;
    case ListingForm::Json: {
      JsonWriter json(text, 1);
      json.beginArray();
      for (std::uint32_t k = range.first; k <= range.last; ++k) {
        // Validity here is judged from the overload record alone, not from the column's texts.
        json.beginObject().key("index").number(k).key("valid").boolean(OverloadIsValid(OverloadRecordAt(image, k)));
        json.key("rows");
        FillOverloadColumn(column, image, k, decimalSeparator);
        json.strings(column);
        json.endObject();
      }
      json.endArray();
      text += '\n';
      break;
    }
    case ListingForm::JsonLines:
    case ListingForm::Csv:
      AppendListed<listing::kOverloadListing>(form, count, rowAt, decimalSeparator, out);
      break;
    case ListingForm::Workbook: {
      reports::Workbook book;
      AddSheet<listing::kOverloadListing>(book, count, rowAt);
      AppendWorkbook(book, out);
      break;
    }
  }
}

}  // namespace em5::cli
