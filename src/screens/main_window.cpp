#include "main_window.h"

#include "files/file_messages.h"

namespace em5::main_window {

// Builds the window title from the session's shown file and the last file read.
std::string WindowTitle(const Session& session) {
  std::string title(kCaption);
  const std::string& shown = session.shown->fileName();
  const ImageFacts& lastRead = *session.lastRead;
  // Until a file has been read, the title is the bare caption.
  if (lastRead.fileName().empty()) return title;
  title.append(" — ").append(shown);
  if (!lastRead.accepted()) {
    // The "; " goes in only when a shown file name comes before it.
    if (!shown.empty()) title.append("; ");
    title.append("не принят: ").append(lastRead.fileName()).append(messages::kNotAcceptedMark);
  }
  return title;
}

}  // namespace em5::main_window
