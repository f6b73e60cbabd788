#include "document_title.h"

namespace em5::reports {

namespace {

bool Marked(std::string_view fileName, bool accepted) { return !accepted && !fileName.empty(); }

}  // namespace

ImageSource SourceOf(const Session& session) { return {session.fileName, session.validImage}; }

std::string PageMark(std::string_view fileName, bool accepted) {
  if (!Marked(fileName, accepted)) return {};
  return std::string(kPageMarkStart) + std::string(fileName) + std::string(kNotAcceptedTitleEnd);
}

std::string DocumentTitle(const MainScreen& screen, const TitleWords& words) {
  const Session& session = screen.session;
  if (Marked(session.fileName, session.validImage)) {
    return std::string(words.fileStart) + session.fileName + std::string(kNotAcceptedTitleEnd);
  }
  const SummaryTabState& summary = screen.summary;
  return std::string(words.start) + summary.text(SummaryLabelId::Label_MKran) + std::string(kTitleSerial) +
         summary.text(SummaryLabelId::Label_NKran) + std::string(words.limiter) +
         summary.text(SummaryLabelId::Label_NLMR);
}

}  // namespace em5::reports
