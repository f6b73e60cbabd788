// A listing (screens/listing.h) as a sheet of an Excel workbook (.xlsx,
// through Debian's libxlsxwriter): numbers as numbers, dates and times as
// dates and times, durations as durations, the heading row frozen and
// filtered, the columns as wide as their widest text; a byte of bits as a
// column per bit, a date no calendar has as the record's own digits. The
// workbook is made in memory and its bytes go through the one file writer.
// libxlsxwriter is opened by the first workbook, not linked
// (files/shared_library.h tells why).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "screens/listing.h"

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace em5::reports {

class Workbook;
// The functions of libxlsxwriter, opened when the first workbook is made.
struct XlsxFunctions;

// A sheet being filled row by row, the headings first.
class Sheet {
 public:
  // A column's heading; a Bits column's one per bit.
  void heading(std::string_view text, listing::Kind kind);
  void cell(listing::Kind kind, int decimals, const listing::Cell& cell, std::string_view yes = {},
            std::string_view no = {});
  // The cells of a column the row leaves empty.
  void skip(listing::Kind kind);
  void endRow();

 private:
  friend class Workbook;
  Sheet(Workbook& book, lxw_worksheet* sheet) : book_(book), sheet_(sheet) {}
  // The widths of the columns, the heading frozen and filtered.
  void finish();
  void widen(std::size_t width);
  void text(std::string_view text);

  Workbook& book_;
  lxw_worksheet* sheet_;
  std::uint32_t row_ = 0;
  std::uint16_t column_ = 0;
  std::uint16_t columns_ = 0;
  std::vector<std::size_t> widths_;
};

class Workbook {
 public:
  Workbook();
  ~Workbook();
  Workbook(const Workbook&) = delete;
  Workbook& operator=(const Workbook&) = delete;

  // A new sheet after the others; sheets are filled one after another.
  Sheet& addSheet(std::string_view name);
  // Ends the workbook: its bytes, or the errno of what failed.
  struct Closed {
    std::string bytes;
    int error = 0;
  };
  Closed close();

 private:
  friend class Sheet;
  lxw_format* format(listing::Kind kind, int decimals);

  const XlsxFunctions* xlsx_ = nullptr;  // nullptr when libxlsxwriter cannot be opened
  int memory_ = -1;                       // where the workbook is written, a file in memory
  lxw_workbook* book_ = nullptr;
  std::vector<std::unique_ptr<Sheet>> sheets_;
  lxw_format* heading_ = nullptr;
  lxw_format* tenths_ = nullptr;
  lxw_format* hundredths_ = nullptr;
  lxw_format* date_ = nullptr;
  lxw_format* dateTime_ = nullptr;
  lxw_format* duration_ = nullptr;
};

// The headings of the listing kListing, and a row of it (a row that is not
// valid keeps its first columns alone).
template <const auto& kListing>
void WriteSheetHeadings(Sheet& sheet) {
  for (const auto& column : kListing.columns) sheet.heading(column.heading, column.kind);
  sheet.endRow();
}

template <const auto& kListing, std::size_t I, class Row>
void WriteSheetColumn(Sheet& sheet, const Row& row) {
  constexpr const auto& column = kListing.columns[I];
  if (I < kListing.keptColumns || row.valid) {
    sheet.cell(column.kind, column.decimals, column.value(row), column.yes, column.no);
  } else {
    sheet.skip(column.kind);
  }
}

template <const auto& kListing, class Row, std::size_t... I>
void WriteSheetColumns(Sheet& sheet, const Row& row, std::index_sequence<I...>) {
  (WriteSheetColumn<kListing, I>(sheet, row), ...);
}

template <const auto& kListing, class Row>
void WriteSheetRow(Sheet& sheet, const Row& row) {
  WriteSheetColumns<kListing>(sheet, row, std::make_index_sequence<kListing.columns.size()>());
  sheet.endRow();
}

// The extension that chooses a workbook where a file is named.
inline constexpr std::string_view kWorkbookExtension = ".xlsx";

}  // namespace em5::reports
