#include "document_title.h"

namespace em5::reports {

std::string DocumentTitle(const MainScreen& screen, const TitleWords& words) {
  const Session& session = screen.session;
  if (!session.validImage && !session.fileName.empty()) {
    return std::string(words.fileStart) + session.fileName + std::string(kNotAcceptedTitleEnd);
  }
  const SummaryTabState& summary = screen.summary;
  return std::string(words.start) + summary.text(SummaryLabelId::Label_MKran) + std::string(kTitleSerial) +
         summary.text(SummaryLabelId::Label_NKran) + std::string(words.limiter) +
         summary.text(SummaryLabelId::Label_NLMR);
}

}  // namespace em5::reports
