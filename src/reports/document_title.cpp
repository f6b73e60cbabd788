#include "document_title.h"

#include "files/file_messages.h"

namespace em5::reports {

std::string DocumentTitle(const MainScreen& screen, const TitleWords& words) {
  const ImageFacts& facts = *screen.session.lastRead;
  if (!facts.accepted() && !facts.fileName().empty()) {
    return std::string(words.fileStart) + facts.fileName() + std::string(messages::kNotAcceptedMark);
  }
  const SummaryTabState& summary = screen.summary;
  return std::string(words.start) + summary.text(SummaryLabelId::Label_MKran) + std::string(kTitleSerial) +
         summary.text(SummaryLabelId::Label_NKran) + std::string(words.limiter) +
         summary.text(SummaryLabelId::Label_NLMR);
}

}  // namespace em5::reports
