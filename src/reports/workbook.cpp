/*
 * Writes listing rows into an .xlsx workbook that lives in an anonymous in-memory file, through
 * libxlsxwriter functions looked up at run time. The Workbook constructor finds the functions,
 * creates the memory file, the workbook and its shared cell formats. Each Sheet is then filled
 * left to right, row by row, and records the widest text of every column. close() finishes every
 * sheet, closes the workbook and reads its bytes back. When any setup step fails, the handles stay
 * null: sheets still count rows and columns but write nothing, and close() reports an errno.
 */
#include "reports/workbook.h"

#include <sys/mman.h>
#include <unistd.h>

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "files/shared_library.h"
#include "image/number_text.h"
#include "image/time_texts.h"

namespace em5::reports {

namespace {

using listing::Kind;

// Excel's dates run from 1900 to 9999; a date beyond is written as its text.
constexpr int kFirstExcelYear = 1900;
constexpr int kLastExcelYear = 9999;
constexpr double kSecondsPerDay = 86'400;
constexpr double kNanosecondsPerSecond = 1e9;
// Excel counts days from 30.12.1899: 01.01.1970 is day 25,569.
constexpr double kExcelDayAt1970 = 25'569;
// Room around a column's widest text, in characters.
constexpr std::size_t kWidthMargin = 2;
// No column is set wider than this, and a heading alone widens its column to at most half of it.
constexpr std::size_t kWidestColumn = 60;
// The widths of the texts of a kind's cells, as their formats show them.
constexpr std::size_t kDateWidth = 10;
constexpr std::size_t kDateTimeWidth = 19;
constexpr std::size_t kDurationWidth = 10;
constexpr std::size_t kFlagWidth = 5;

// Cyrillic letters take two bytes each in UTF-8, so "Дата" is 8 bytes but 4 characters; only lead
// bytes are counted.
std::size_t CharacterCount(std::string_view text) {
  // Every byte that does not continue a UTF-8 character starts one.
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The width is the count of characters WriteDecimal writes, a minus sign included; for example
// -305 gives 4.
std::size_t NumberWidth(std::int64_t number) {
  char digits[kNumberTextRoom];
  return static_cast<std::size_t>(WriteDecimal(digits, number) - digits);
}

lxw_datetime ExcelDateTime(const listing::Clock& clock) {
  return {clock.year, clock.month, clock.day, clock.hour, clock.minute, static_cast<double>(clock.second)};
}

}  // namespace

// Each pointer takes its type from the header's own declaration, so a call through it is checked
// against the prototypes this code compiles with.
struct XlsxFunctions {
  decltype(&::workbook_new_opt) workbook_new_opt;
  decltype(&::workbook_add_format) workbook_add_format;
  decltype(&::workbook_add_worksheet) workbook_add_worksheet;
  decltype(&::workbook_close) workbook_close;
  decltype(&::format_set_bold) format_set_bold;
  decltype(&::format_set_text_wrap) format_set_text_wrap;
  decltype(&::format_set_align) format_set_align;
  decltype(&::format_set_num_format) format_set_num_format;
  decltype(&::worksheet_write_string) worksheet_write_string;
  decltype(&::worksheet_write_number) worksheet_write_number;
  decltype(&::worksheet_write_boolean) worksheet_write_boolean;
  decltype(&::worksheet_write_datetime) worksheet_write_datetime;
  decltype(&::worksheet_set_column) worksheet_set_column;
  decltype(&::worksheet_freeze_panes) worksheet_freeze_panes;
  decltype(&::worksheet_autofilter) worksheet_autofilter;
};

namespace {

XlsxFunctions FindXlsxFunctions(SharedLibrary& library) {
  return {
      .workbook_new_opt = library.function<decltype(::workbook_new_opt)>("workbook_new_opt"),
      .workbook_add_format = library.function<decltype(::workbook_add_format)>("workbook_add_format"),
      .workbook_add_worksheet = library.function<decltype(::workbook_add_worksheet)>("workbook_add_worksheet"),
      .workbook_close = library.function<decltype(::workbook_close)>("workbook_close"),
      .format_set_bold = library.function<decltype(::format_set_bold)>("format_set_bold"),
      .format_set_text_wrap = library.function<decltype(::format_set_text_wrap)>("format_set_text_wrap"),
      .format_set_align = library.function<decltype(::format_set_align)>("format_set_align"),
      .format_set_num_format = library.function<decltype(::format_set_num_format)>("format_set_num_format"),
      .worksheet_write_string = library.function<decltype(::worksheet_write_string)>("worksheet_write_string"),
      .worksheet_write_number = library.function<decltype(::worksheet_write_number)>("worksheet_write_number"),
      .worksheet_write_boolean = library.function<decltype(::worksheet_write_boolean)>("worksheet_write_boolean"),
      .worksheet_write_datetime =
          library.function<decltype(::worksheet_write_datetime)>("worksheet_write_datetime"),
      .worksheet_set_column = library.function<decltype(::worksheet_set_column)>("worksheet_set_column"),
      .worksheet_freeze_panes = library.function<decltype(::worksheet_freeze_panes)>("worksheet_freeze_panes"),
      .worksheet_autofilter = library.function<decltype(::worksheet_autofilter)>("worksheet_autofilter"),
  };
}

// libxlsxwriter's functions, the library opened on the first call; nullptr
// when it or any of them is missing.
const XlsxFunctions* OpenedXlsxFunctions() {
  // Function-local statics: the library is opened and searched once, on the first call, and every
  // later Workbook shares the result. The soname is built from the header's LXW_SOVERSION, so the
  // loaded library matches the header.
  static SharedLibrary library("libxlsxwriter.so." LXW_SOVERSION);
  static const XlsxFunctions functions = FindXlsxFunctions(library);
  return library.foundAll() ? &functions : nullptr;
}

}  // namespace

Workbook::Workbook() : xlsx_(OpenedXlsxFunctions()) {
  // Each failed step returns early and leaves the later handles null. close() uses those nulls to
  // choose which error to report.
  if (!xlsx_) return;
  // MFD_CLOEXEC keeps the descriptor from passing to programs started with exec.
  memory_ = ::memfd_create("em5-workbook", MFD_CLOEXEC);
  if (memory_ < 0) return;
  // libxlsxwriter names the file it writes: the file in memory, by its descriptor.
  const std::string name = "/proc/self/fd/" + std::to_string(memory_);
  // In constant-memory mode libxlsxwriter writes each row out as the next one begins. Rows must
  // therefore come in order, which is how Sheet fills them.
  lxw_workbook_options options{.constant_memory = LXW_TRUE, .tmpdir = nullptr, .use_zip64 = LXW_TRUE};
  book_ = xlsx_->workbook_new_opt(name.c_str(), &options);
  if (!book_) return;
  heading_ = xlsx_->workbook_add_format(book_);
  xlsx_->format_set_bold(heading_);
  xlsx_->format_set_text_wrap(heading_);
  xlsx_->format_set_align(heading_, LXW_ALIGN_VERTICAL_TOP);
  const auto numberFormat = [this](const char* form) {
    lxw_format* made = xlsx_->workbook_add_format(book_);
    xlsx_->format_set_num_format(made, form);
    return made;
  };
  tenths_ = numberFormat("0.0");
  hundredths_ = numberFormat("0.00");
  date_ = numberFormat("yyyy-mm-dd");
  dateTime_ = numberFormat("yyyy-mm-dd hh:mm:ss");
  // [h] lets the hours run past 24: a duration of 1.5 days shows as 36:00:00.
  duration_ = numberFormat("[h]:mm:ss");
}

Workbook::~Workbook() {
  // close() sets book_ to null, so this branch runs only when close() was never reached.
  if (book_) {
    // Nothing of an unfinished workbook is kept: it is closed into memory and dropped.
    xlsx_->workbook_close(book_);
  }
  if (memory_ >= 0) ::close(memory_);
}

Sheet& Workbook::addSheet(std::string_view name) {
  lxw_worksheet* made = book_ ? xlsx_->workbook_add_worksheet(book_, std::string(name).c_str()) : nullptr;
  sheets_.push_back(std::unique_ptr<Sheet>(new Sheet(*this, made)));
  return *sheets_.back();
}

// Scaled cells with 1 decimal get the tenths format and any other count gets hundredths. A kind
// with no format gets nullptr, which leaves the library's default.
lxw_format* Workbook::format(Kind kind, int decimals) {
  switch (kind) {
    case Kind::Scaled:
      return decimals == 1 ? tenths_ : hundredths_;
    case Kind::Date:
      return date_;
    case Kind::DateTime:
    case Kind::Stamp:
      return dateTime_;
    case Kind::Duration:
      return duration_;
    default:
      return nullptr;
  }
}

Workbook::Closed Workbook::close() {
  if (!xlsx_) return {.bytes = {}, .error = ELIBACC};
  if (memory_ < 0 || !book_) return {.bytes = {}, .error = memory_ < 0 ? errno : ENOMEM};
  // Column widths, frozen panes and filters must be set before workbook_close writes the sheets
  // out.
  for (const auto& sheet : sheets_) sheet->finish();
  const lxw_error closed = xlsx_->workbook_close(book_);
  book_ = nullptr;
  if (closed != LXW_NO_ERROR) return {.bytes = {}, .error = closed == LXW_ERROR_MEMORY_MALLOC_FAILED ? ENOMEM : EIO};
  Closed result;
  // The file's size is its end offset. pread takes explicit offsets, so the position this leaves
  // behind does not matter.
  const off_t size = ::lseek(memory_, 0, SEEK_END);
  if (size < 0) return {.bytes = {}, .error = errno};
  result.bytes.resize(static_cast<std::size_t>(size));
  // pread may return fewer bytes than asked, so the loop continues from where it stopped. A zero
  // return before the end counts as EIO.
  for (std::size_t done = 0; done < result.bytes.size();) {
    const ssize_t read =
        ::pread(memory_, result.bytes.data() + done, result.bytes.size() - done, static_cast<off_t>(done));
    if (read <= 0) return {.bytes = {}, .error = read < 0 ? errno : EIO};
    done += static_cast<std::size_t>(read);
  }
  return result;
}

void Sheet::widen(std::size_t width) {
  // The width list grows only when a column is first written, with new slots starting at zero.
  if (widths_.size() <= column_) widths_.resize(column_ + 1u, 0);
  widths_[column_] = std::max(widths_[column_], width);
}

void Sheet::text(std::string_view text) {
  widen(CharacterCount(text));
  if (sheet_) book_.xlsx_->worksheet_write_string(sheet_, row_, column_, std::string(text).c_str(), nullptr);
  // The column moves on even without a sheet, so skipped columns and later cells stay aligned.
  ++column_;
}

void Sheet::heading(std::string_view heading, Kind kind) {
  const auto write = [this](std::string_view text) {
    // The heading format wraps its text, so a long heading breaks onto more lines instead of
    // widening its column past 30 characters.
    widen(std::min(CharacterCount(text), kWidestColumn / 2));
    if (sheet_) book_.xlsx_->worksheet_write_string(sheet_, row_, column_, std::string(text).c_str(), book_.heading_);
    ++column_;
  };
  if (kind != Kind::Bits) return write(heading);
  for (int bit = 0; bit < listing::kBitsPerByte; ++bit) write(listing::BitHeading(heading, bit));
}

// A Bits column takes one sheet column per bit, so skipping it advances kBitsPerByte columns.
void Sheet::skip(Kind kind) { column_ += static_cast<std::uint16_t>(kind == Kind::Bits ? listing::kBitsPerByte : 1); }

void Sheet::cell(Kind kind, int decimals, const listing::Cell& cell, std::string_view yes, std::string_view no) {
  if (cell.none) return skip(kind);
  lxw_format* const format = book_.format(kind, decimals);
  const auto number = [&](double value, std::size_t width) {
    widen(width);
    if (sheet_) book_.xlsx_->worksheet_write_number(sheet_, row_, column_, value, format);
    ++column_;
  };
  switch (kind) {
    case Kind::Whole:
      return number(static_cast<double>(cell.number), NumberWidth(cell.number));
    case Kind::Scaled: {
      // A stored 1234 with 1 decimal is written as 123.4. Its width is its 4 digits plus 2.
      const double scale = decimals == 1 ? 10 : 100;
      return number(static_cast<double>(cell.number) / scale, NumberWidth(cell.number) + 2);
    }
    case Kind::Fraction:
      return number(cell.fraction, NumberWidth(static_cast<std::int64_t>(cell.fraction)) + 4);
    case Kind::Duration:
      // Excel keeps durations as fractions of a day: 5400 seconds becomes 0.0625 and shows as
      // 1:30:00.
      return number(static_cast<double>(cell.number) / kSecondsPerDay, kDurationWidth);
    case Kind::Flag:
      // With yes/no texts given, a flag is written as one of those texts; otherwise it becomes an
      // Excel TRUE/FALSE.
      if (!yes.empty()) return text(cell.number != 0 ? yes : no);
      widen(kFlagWidth);
      if (sheet_) book_.xlsx_->worksheet_write_boolean(sheet_, row_, column_, cell.number != 0, nullptr);
      ++column_;
      return;
    case Kind::Text:
      return text(cell.text);
    case Kind::Bits:
      // Each bit is written as 0 or 1, lowest bit first. The Bits kind has no number format.
      for (int bit = 0; bit < listing::kBitsPerByte; ++bit) number((cell.number >> bit) & 1, 1);
      return;
    case Kind::Stamp: {
      // UTC, to the millisecond Excel keeps.
      const double seconds = static_cast<double>(cell.number) / kNanosecondsPerSecond;
      // One day after 1970, 86,400e9 nanoseconds, becomes day 25,570.
      return number(seconds / kSecondsPerDay + kExcelDayAt1970, kDateTimeWidth);
    }
    case Kind::Date:
    case Kind::DateTime:
      break;
  }
  // Excel cannot hold such dates, so the record's own digits are kept as text.
  if (!listing::HasRealDate(cell, kind) || cell.clock.year < kFirstExcelYear || cell.clock.year > kLastExcelYear) {
    return text(listing::RawDateText(cell, kind));
  }
  widen(kind == Kind::Date ? kDateWidth : kDateTimeWidth);
  lxw_datetime moment = ExcelDateTime(cell.clock);
  if (sheet_) book_.xlsx_->worksheet_write_datetime(sheet_, row_, column_, &moment, format);
  ++column_;
}

void Sheet::endRow() {
  // columns_ keeps the widest row seen, and finish() uses it as the filter's width.
  columns_ = std::max(columns_, column_);
  column_ = 0;
  ++row_;
}

void Sheet::finish() {
  if (!sheet_) return;
  for (std::size_t c = 0; c < widths_.size(); ++c) {
    // Each width is the widest text plus 2, capped at 60: a 19-character date-time column gets 21.
    const auto width = static_cast<double>(std::min(widths_[c] + kWidthMargin, kWidestColumn));
    book_.xlsx_->worksheet_set_column(sheet_, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), width, nullptr);
  }
  book_.xlsx_->worksheet_freeze_panes(sheet_, 1, 0);
  // The filter covers the heading row down to the last row written. With only the heading written
  // (row_ is 1) it covers row 0 alone.
  if (columns_ > 0) book_.xlsx_->worksheet_autofilter(sheet_, 0, 0, row_ > 1 ? row_ - 1 : 0, static_cast<lxw_col_t>(columns_ - 1));
}

}  // namespace em5::reports
