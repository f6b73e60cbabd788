#include "open_command.h"

#include "files/failure_codes.h"
#include "image/integrity.h"
#include "screens/show_decoded_image.h"

namespace em5 {

namespace {

// What a read gives the open command: a raw dump completed and offered for
// saving, the image sum checked, and the failure of a file that cannot be
// opened or read or is damaged.
OpenReport CheckRead(RecorderImage& image, const ReadResult& read, OpenCommandDialogs& dialogs) {
  OpenReport report{.outcome = OpenOutcome::NotOpened, .read = read, .imageSum = read.imageSum};
  if (read.status != ReadStatus::Read) {
    dialogs.showFailure(ReadFailureOf(read.error));
    return report;
  }
  bool accepted = false;
  if (read.form == FileForm::RawDump) {
    report.imageSum = CompleteRawDump(image, dialogs.askOperatorRecord(), read.imageSum);
    dialogs.offerArchiveSave(image);
    // The sum was added up as the dump was read and completed: no second pass.
    accepted = StoredImageSum(image) == report.imageSum;
  } else {
    accepted = ArchiveSumHolds(read, image);
  }
  if (!accepted) dialogs.showFailure(ImageSumFailure());
  report.outcome = accepted ? OpenOutcome::Accepted : OpenOutcome::Damaged;
  return report;
}

// The open command over a read into a new buffer: the tabs go on showing
// what they showed until the new image is whole and checked.
template <typename Read>
OpenReport OpenImage(MainScreen& screen, std::string fileName, std::shared_ptr<RecorderImage> image, Read read,
                     OpenCommandDialogs& dialogs, AlongFrames along) {
  const OpenReport report = CheckRead(*image, read(*image), dialogs);
  if (report.outcome == OpenOutcome::NotOpened) return report;
  const FailureSink failures = [&dialogs](const Failure& failure) { dialogs.showFailure(failure); };
  ShowReadImage(screen, ReadImage{.image = std::move(image),
                                  .fileName = std::move(fileName),
                                  .accepted = report.outcome == OpenOutcome::Accepted,
                                  .along = along},
                failures);
  return report;
}

}  // namespace

OpenReport ReadAndCheckImage(RecorderImage& image, const std::filesystem::path& path, OpenCommandDialogs& dialogs) {
  return CheckRead(image, ReadImageFile(path, image), dialogs);
}

OpenReport OpenImageFile(MainScreen& screen, const std::filesystem::path& path, OpenCommandDialogs& dialogs,
                         AlongFrames along) {
  return OpenImage(
      screen, path.filename().string(), std::make_shared<RecorderImage>(),
      [&path](RecorderImage& image) { return ReadImageFile(path, image); }, dialogs, along);
}

OpenReport OpenImageBytes(MainScreen& screen, std::string fileName, std::span<const std::uint8_t> bytes,
                          OpenCommandDialogs& dialogs, AlongFrames along) {
  return OpenImage(
      screen, std::move(fileName), std::make_shared<RecorderImage>(),
      [bytes](RecorderImage& image) { return ReadImageBytes(bytes, image); }, dialogs, along);
}

OpenReport OpenImageInPlace(MainScreen& screen, std::string fileName, std::shared_ptr<RecorderImage> image,
                            std::size_t size, OpenCommandDialogs& dialogs, AlongFrames along) {
  return OpenImage(
      screen, std::move(fileName), std::move(image),
      [size](RecorderImage& read) { return ReadImageInPlace(size, read); }, dialogs, along);
}

}  // namespace em5
