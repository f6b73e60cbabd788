#include "open_command.h"

#include "files/file_messages.h"
#include "image/integrity.h"
#include "image/pointers.h"
#include "screens/show_decoded_image.h"

namespace em5 {

OpenReport ReadAndCheckImage(Session& session, const std::filesystem::path& path, OpenCommandDialogs& dialogs) {
  OpenReport report;
  report.read = ReadImageFile(path, session.image);
  if (report.read.status != ReadStatus::CannotOpen) session.fileName = path.filename().string();
  switch (report.read.status) {
    case ReadStatus::CannotOpen:
      dialogs.showMessage(messages::kFileCannotBeOpened);
      return report;
    case ReadStatus::ReadFailed:
      // The buffer no longer holds the image shown: the viewers stop following it.
      session.validImage = false;
      dialogs.showMessage(messages::kFileCannotBeOpened);
      return report;
    case ReadStatus::Read:
      break;
  }
  if (report.read.form == FileForm::RawDump) {
    CompleteRawDump(session.image, dialogs.askOperatorRecord(), report.read.imageSum);
    dialogs.offerArchiveSave();
    session.validImage = ImageSumHolds(session.image);
  } else {
    session.validImage = ArchiveSumHolds(report.read, session.image);
  }
  if (!session.validImage) {
    dialogs.showMessage(messages::kFileDamaged);
    report.outcome = OpenOutcome::Damaged;
    return report;
  }
  report.outcome = OpenOutcome::Accepted;
  return report;
}

OpenReport OpenImageFile(MainScreen& screen, const std::filesystem::path& path, OpenCommandDialogs& dialogs) {
  const OpenReport report = ReadAndCheckImage(screen.session, path, dialogs);
  if (report.outcome != OpenOutcome::Accepted) return report;
  Session& session = screen.session;
  session.cycles.Find(session.image);
  // Only for the tabs that draw them: em5-cli's commands other than cycles
  // start without this pass over the ring, which in a fresh process costs
  // more than everything else an opening does.
  if (screen.timelineViews.any()) FindCyclesInTime(session);
  ShowDecodedImage(screen, [&dialogs](std::string_view message) { dialogs.showMessage(message); });
  screen.refreshViewers();
  return report;
}

void FindCyclesInTime(Session& session) {
  session.timeline.Unroll(session.image, VoteFramePointer(session.image));
  session.timedCycles.Find(session.image, session.timeline.frames());
}

}  // namespace em5
