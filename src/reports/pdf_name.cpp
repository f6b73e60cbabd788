/*
 * Builds the offered file name of a saved document from its word and the crane fields of the
 * summary tab.
 */
#include "pdf_name.h"

#include <array>

#include "files/archive_name.h"

namespace em5::reports {

std::string DefaultDocumentName(std::string_view documentWord, const MainScreen& screen, std::string_view extension) {
  std::string name(documentWord);
  const SummaryTabState& summary = screen.summary;
  // False when the last read file has a name but the image is not valid; then every part is
  // skipped and only word and extension remain.
  const bool showsLastFile = screen.session.validImage() || screen.session.lastRead->fileName().empty();
  for (SummaryLabelId part : std::array{SummaryLabelId::Label_MKran, SummaryLabelId::Label_NKran,
                                        SummaryLabelId::Label_DataSch}) {
    const std::string& text = summary.text(part);
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos || !showsLastFile) continue;
    // Appends the text trimmed of leading and trailing spaces; an all-space field was skipped by
    // the npos check.
    name.append("_").append(text, start, text.find_last_not_of(' ') + 1 - start);
  }
  return FileNameSafe(name.append(extension));
}

}  // namespace em5::reports
