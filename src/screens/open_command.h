// The open command behind "Файл" → "Открыть...": reads a file into the
// image, completes a raw dump into an archive, checks the image sum and shows
// an accepted image. The window and em5-cli run the same steps through their
// own view.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "files/image_file.h"
#include "files/operator_record.h"
#include "image/recorder_image.h"
#include "screens/show_decoded_image.h"

namespace em5 {

// The program-wide state the open command works on.
struct Session {
  RecorderImage image;
  // Whether the image sum of the last file read held; the viewers draw only
  // while it is true.
  bool validImage = false;
  DecodedImage decoded;
};

class OpenCommandView : public SummaryView {
 public:
  // The operator dialog: the record composed from its texts, or 220 zero
  // bytes when it was closed without "ОК".
  virtual OperatorRecord askOperatorRecord() = 0;
  // Offers to save the completed raw dump as an archive.
  virtual void offerArchiveSave() = 0;
  // Redraws the overload viewer, then the frame viewer.
  virtual void refreshViewers() = 0;
};

enum class OpenOutcome { NotOpened, Damaged, Accepted };

struct OpenReport {
  OpenOutcome outcome = OpenOutcome::NotOpened;
  ReadResult read;
};

OpenReport OpenImageFile(Session& session, const std::filesystem::path& path, OpenCommandView& view,
                         std::string_view decimalSeparator);

// The message a failed save shows, none when it was saved.
std::optional<std::string_view> SaveFailureMessage(SaveStatus status);

}  // namespace em5
