// The open command behind "Файл" → "Открыть...": reads a file into the
// image, completes a raw dump into an archive, checks the image sum and shows
// an accepted image on every tab. The window and em5-cli run the same steps
// with their own dialogs.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "files/image_file.h"
#include "files/operator_record.h"
#include "image/failure.h"
#include "screens/main_screen.h"

namespace em5 {

// What the open command asks of the user and tells them.
class OpenCommandDialogs {
 public:
  virtual ~OpenCommandDialogs() = default;
  // A failure in a modal message; the command goes on when it has been closed.
  virtual void showFailure(const Failure& failure) = 0;
  // The operator dialog: the record composed from its texts, or 220 zero
  // bytes when it was closed without "ОК".
  virtual OperatorRecord askOperatorRecord() = 0;
  // Offers to save the completed raw dump as an archive.
  virtual void offerArchiveSave(const RecorderImage& archive) = 0;
};

// The open command's dialogs without a window, for batch work: the operator
// dialog closed without "ОК", nothing saved, every failure kept in the order
// shown.
class BatchDialogs final : public OpenCommandDialogs {
 public:
  void showFailure(const Failure& failure) override { failures_.push_back(failure); }
  OperatorRecord askOperatorRecord() override { return {}; }
  void offerArchiveSave(const RecorderImage&) override {}

  const std::vector<Failure>& failures() const { return failures_; }

 private:
  std::vector<Failure> failures_;
};

enum class OpenOutcome { NotOpened, Damaged, Accepted };

struct OpenReport {
  OpenOutcome outcome = OpenOutcome::NotOpened;
  ReadResult read;
  // The image sum of the image checked: as read, or as a raw dump was completed.
  std::uint32_t imageSum = 0;
};

// The whole command: the file read into a new image buffer and checked; then
// an accepted image decoded onto every tab and both viewers redrawn, or one
// that was not accepted handed to the tabs drawn along its frames. A file
// that cannot be opened or read changes nothing. `along` says what the
// frames in time order are followed for.
OpenReport OpenImageFile(MainScreen& screen, const std::filesystem::path& path, OpenCommandDialogs& dialogs,
                         AlongFrames along = AlongFrames::Nothing);
// The same for a file's bytes in memory, named `fileName`.
OpenReport OpenImageBytes(MainScreen& screen, std::string fileName, std::span<const std::uint8_t> bytes,
                          OpenCommandDialogs& dialogs, AlongFrames along = AlongFrames::Nothing);
// The same for a file whose first `size` bytes were handed over into a new
// image's start (ReadImageInPlace): the image becomes the one read, and no
// second 8 MB is held while it is checked.
OpenReport OpenImageInPlace(MainScreen& screen, std::string fileName, std::shared_ptr<RecorderImage> image,
                            std::size_t size, OpenCommandDialogs& dialogs, AlongFrames along = AlongFrames::Nothing);

// Its first part alone, which decides whether the image is accepted: the file
// read into `image`, a raw dump completed and offered for saving, the image
// sum checked, with the failures of a file that cannot be opened or is damaged.
OpenReport ReadAndCheckImage(RecorderImage& image, const std::filesystem::path& path, OpenCommandDialogs& dialogs);

}  // namespace em5
