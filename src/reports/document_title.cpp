/*
 * Builds the text that names a document's image. The title is made from the summary tab's crane
 * and limiter texts, or from the file name when the last file read was refused. It also builds the
 * page mark for such a file and picks which image's facts the card prints.
 */
#include "document_title.h"

#include "files/file_messages.h"

namespace em5::reports {

namespace {

// A file is marked only when it was read and refused. An empty name means no file yet, so nothing
// is marked even though accepted is false.
bool Marked(std::string_view fileName, bool accepted) { return !accepted && !fileName.empty(); }

}  // namespace

ImageSource SourceOf(const ImageFacts& facts) {
  // The failure flags can be set only for an accepted image; a refused image reports neither
  // identification as failed.
  return {.fileName = facts.fileName(),
          .accepted = facts.accepted(),
          .craneFailed = facts.accepted() && !facts.decoded().crane,
          .limiterFailed = facts.accepted() && !facts.decoded().limiter};
}

const ImageFacts& CardFacts(const Session& session) {
  // An empty file name on the shown image means none has been accepted yet, so the last file read
  // is used instead.
  return session.shown->fileName().empty() ? *session.lastRead : *session.shown;
}

std::string PageMark(std::string_view fileName, bool accepted) {
  if (!Marked(fileName, accepted)) return {};
  return std::string(kPageMarkStart) + std::string(fileName) + std::string(messages::kNotAcceptedMark);
}

std::string DocumentTitle(const MainScreen& screen, const TitleWords& words) {
  const ImageFacts& facts = *screen.session.lastRead;
  if (Marked(facts.fileName(), facts.accepted())) {
    return std::string(words.fileStart) + facts.fileName() + std::string(messages::kNotAcceptedMark);
  }
  const SummaryTabState& summary = screen.summary;
  return std::string(words.start) + summary.text(SummaryLabelId::Label_MKran) + std::string(kTitleSerial) +
         summary.text(SummaryLabelId::Label_NKran) + std::string(words.limiter) +
         summary.text(SummaryLabelId::Label_NLMR);
}

}  // namespace em5::reports
