// A workbook where there is no libxlsxwriter (the WebAssembly build): no
// sheet is written and closing gives ENOTSUP, so that an output asked for in
// this form fails with its reason. The page offers no workbook.
#include <cerrno>

#include "reports/workbook.h"

namespace em5::reports {

Workbook::Workbook() = default;

Workbook::~Workbook() = default;

Sheet& Workbook::addSheet(std::string_view) {
  sheets_.push_back(std::unique_ptr<Sheet>(new Sheet(*this, nullptr)));
  return *sheets_.back();
}

Workbook::Closed Workbook::close() { return {.bytes = {}, .error = ENOTSUP}; }

void Sheet::heading(std::string_view, listing::Kind) {}

void Sheet::cell(listing::Kind, int, const listing::Cell&, std::string_view, std::string_view) {}

void Sheet::skip(listing::Kind) {}

void Sheet::endRow() {}

}  // namespace em5::reports
