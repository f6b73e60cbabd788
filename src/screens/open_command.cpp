#include "open_command.h"

#include "files/file_messages.h"
#include "image/integrity.h"

namespace em5 {

OpenReport OpenImageFile(Session& session, const std::filesystem::path& path, OpenCommandView& view,
                         std::string_view decimalSeparator) {
  OpenReport report;
  report.read = ReadImageFile(path, session.image);
  switch (report.read.status) {
    case ReadStatus::CannotOpen:
      view.showMessage(messages::kFileCannotBeOpened);
      return report;
    case ReadStatus::ReadFailed:
      // The buffer no longer holds the image shown: the viewers stop following it.
      session.validImage = false;
      view.showMessage(messages::kFileCannotBeOpened);
      return report;
    case ReadStatus::Read:
      break;
  }
  if (report.read.form == FileForm::RawDump) {
    CompleteRawDump(session.image, view.askOperatorRecord(), report.read.imageSum);
    view.offerArchiveSave();
    session.validImage = ImageSumHolds(session.image);
  } else {
    session.validImage = report.read.imageSum == StoredImageSum(session.image);
  }
  if (!session.validImage) {
    view.showMessage(messages::kFileDamaged);
    report.outcome = OpenOutcome::Damaged;
    return report;
  }
  ShowDecodedImage(session.image, session.decoded, view, decimalSeparator);
  view.refreshViewers();
  report.outcome = OpenOutcome::Accepted;
  return report;
}

std::optional<std::string_view> SaveFailureMessage(SaveStatus status) {
  switch (status) {
    case SaveStatus::Saved:
      return std::nullopt;
    case SaveStatus::CannotCreate:
      return messages::kFileCannotBeOpenedForWriting;
    case SaveStatus::CannotWrite:
      return messages::kFileCannotBeWritten;
  }
  return std::nullopt;
}

}  // namespace em5
