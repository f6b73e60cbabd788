/*
 * Puts a closed workbook's bytes into the output, or hands a nonzero error to it instead.
 */
#include "cli/listing_forms.h"

namespace em5::cli {

void AppendWorkbook(reports::Workbook& book, OutputBuffer& out) {
  const reports::Workbook::Closed closed = book.close();
  if (closed.error != 0) {
    out.fail(closed.error);
    return;
  }
  out.text() += closed.bytes;
}

}  // namespace em5::cli
