/*
 * Tests the opening of recorder images into a `MainScreen` from a path, from bytes in memory and
 * from an image handed over. `RecordingDialogs` records each dialog and message in order. The
 * file's size alone decides its form: only the exact raw-dump size is a raw dump, which asks for
 * the operator and offers a save. The session keeps every read in `lastRead`, but only accepted
 * images in `shown`, and each read clears the search results derived from the image before.
 */
#include "screens/open_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>

#include "files/file_messages.h"
#include "image/integrity.h"
#include "support/recording_dialogs.h"

namespace em5 {
namespace {

namespace fs = std::filesystem;

// Each run works in its own temporary folder named by the process id, and `TearDown` removes it.
class OpenCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("em5-open-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Writes `size` bytes that all equal `fill`, and returns the path.
  fs::path Write(const std::string& name, std::size_t size, std::uint8_t fill) {
    const fs::path path = folder_ / name;
    std::ofstream(path, std::ios::binary) << std::string(size, static_cast<char>(fill));
    return path;
  }

  fs::path folder_;
  MainScreen screen{","};
  // Bound to the screen's session; declared after `screen`, so the screen already exists when the
  // reference is bound.
  Session& session = screen.session;
  test::RecordingDialogs view;
};

TEST_F(OpenCommandTest, RawDumpAsksOperatorOffersSaveAndIsAccepted) {
  OperatorTexts texts;
  texts.name = "Петров";
  // The operator dialog returns this record, whose name then reaches the summary label.
  view.record = ComposeOperatorRecord(texts);
  const OpenReport report = OpenImageFile(screen, Write("raw.bin", layout::kRawDumpSize, 0xFF), view);

  EXPECT_EQ(report.outcome, OpenOutcome::Accepted);
  EXPECT_TRUE(session.validImage());
  ASSERT_GE(view.calls.size(), 2u);
  EXPECT_EQ(view.calls[0], "operator dialog");
  EXPECT_EQ(view.calls[1], "save dialog");
  EXPECT_EQ(screen.summary.text(SummaryLabelId::Label_Name), "Петров");
}

TEST_F(OpenCommandTest, DamagedArchiveIsReportedAndShowsNothing) {
  // A first image of 0x11 bytes is accepted, so the damaged file later can be seen to leave it in
  // place.
  ASSERT_EQ(OpenImageFile(screen, Write("raw.bin", layout::kRawDumpSize, 0x11), view).outcome, OpenOutcome::Accepted);
  const SharedImageFacts accepted = session.shown;
  view.calls.clear();
  // An archive-sized file of 0xFF bytes fails its check. Its only dialog is the damaged message,
  // with no operator or save dialog.
  const OpenReport report = OpenImageFile(screen, Write("bad.bin", layout::kImageSize, 0xFF), view);
  EXPECT_EQ(report.outcome, OpenOutcome::Damaged);
  EXPECT_FALSE(session.validImage());
  EXPECT_EQ(view.calls, std::vector<std::string>{"message " + std::string(messages::kFileDamaged)});
  EXPECT_EQ(session.shown, accepted) << "the tabs keep the image accepted before";
  EXPECT_EQ(session.lastRead->fileName(), "bad.bin");
  EXPECT_EQ(session.lastRead->image().bytes()[0], 0xFF) << "the search and the report work on the new buffer";
  EXPECT_EQ(session.shown->image().bytes()[0], 0x11) << "and nothing of it reaches the image the tabs show";
}

// Files of zero bytes, whose stored sum 0 would match the sum 0 of their
// bytes if the bytes past a short file's end counted: only a raw dump and a
// file holding a whole archive are accepted.
TEST_F(OpenCommandTest, EverySizeAroundBothFormsOpensAsItsSizeSays) {
  // Only exactly `kRaw` bytes make a raw dump. Every other size is read as an archive, which is
  // accepted only from `kArchive` bytes up, larger files included.
  constexpr std::uint64_t kRaw = layout::kRawDumpSize, kArchive = layout::kImageSize;
  const struct {
    std::uint64_t size;
    FileForm form;
    OpenOutcome outcome;
  } cases[] = {
      {0, FileForm::Archive, OpenOutcome::Damaged},
      {1, FileForm::Archive, OpenOutcome::Damaged},
      {kRaw - 1, FileForm::Archive, OpenOutcome::Damaged},
      {kRaw, FileForm::RawDump, OpenOutcome::Accepted},
      {kRaw + 1, FileForm::Archive, OpenOutcome::Damaged},
      {kArchive - 1, FileForm::Archive, OpenOutcome::Damaged},
      {kArchive, FileForm::Archive, OpenOutcome::Accepted},
      {kArchive + 1, FileForm::Archive, OpenOutcome::Accepted},
#if !defined(__EMSCRIPTEN__)  // emscripten's files lie in memory, every byte of them
      {std::uint64_t{1} << 32, FileForm::Archive, OpenOutcome::Accepted},  // sparse, read no further than an archive
#endif
  };
  // One file is resized for every case, and a fresh screen keeps earlier cases from leaving an
  // image behind.
  for (const auto& c : cases) {
    const fs::path path = Write("zeros.bin", 0, 0);
    fs::resize_file(path, c.size);
    MainScreen fresh(",");
    test::RecordingDialogs opened;
    const OpenReport report = OpenImageFile(fresh, path, opened);
    // The size reported is the file's full size, even where it exceeds what an archive reads.
    EXPECT_EQ(report.read.size, c.size);
    EXPECT_EQ(report.read.form, c.form) << c.size;
    EXPECT_EQ(report.outcome, c.outcome) << c.size;
    EXPECT_EQ(fresh.session.validImage(), c.outcome == OpenOutcome::Accepted) << c.size;
    // The save dialog comes once for a raw dump and never otherwise.
    EXPECT_EQ(std::count(opened.calls.begin(), opened.calls.end(), "save dialog"), c.form == FileForm::RawDump ? 1 : 0)
        << c.size;
    const std::vector<std::string> damaged{std::string(messages::kFileDamaged)};
    // The damaged message is the only message exactly when the outcome is Damaged.
    EXPECT_EQ(opened.messages() == damaged, c.outcome == OpenOutcome::Damaged) << c.size;
  }
}

TEST_F(OpenCommandTest, FileThatCannotBeOpenedOrReadChangesNothing) {
  ASSERT_EQ(OpenImageFile(screen, Write("raw.bin", layout::kRawDumpSize, 0x42), view).outcome, OpenOutcome::Accepted);
  const SharedImageFacts before = session.lastRead;
  view.calls.clear();
  // A folder opens but cannot be read as a file.
  for (const fs::path& path : {folder_ / "missing.bin", folder_}) {
    // Both a missing path and a folder give NotOpened with one message each. `lastRead` and
    // `shown` keep the very pointers they held before.
    const OpenReport report = OpenImageFile(screen, path, view);
    EXPECT_EQ(report.outcome, OpenOutcome::NotOpened) << path;
    EXPECT_EQ(session.lastRead, before) << path;
    EXPECT_EQ(session.shown, before) << path;
  }
  EXPECT_TRUE(session.validImage());
  EXPECT_EQ(session.lastRead->image().bytes()[0], 0x42);
  const std::string message = "message " + std::string(messages::kFileCannotBeOpened);
  EXPECT_EQ(view.calls, (std::vector<std::string>{message, message}));
}

// What an opening gives the screens is one value per file: after each file
// read, everything the views draw from comes from that file's bytes alone.
TEST_F(OpenCommandTest, EachFileReadReplacesEverythingDerivedFromTheImageBefore) {
  // Opening along frames with remarks, timeline and cycles lets search condition 0 run.
  // `searched()` then points at the image last read.
  ASSERT_EQ(OpenImageFile(screen, Write("a.bin", layout::kRawDumpSize, 0xFF), view, AlongFrames::RemarksTimelineAndCycles)
                .outcome,
            OpenOutcome::Accepted);
  screen.search.chooseCondition(0);
  screen.search.Button1Click();
  EXPECT_EQ(screen.search.searched(), session.lastRead);

  // Even a damaged read drops the earlier results. It sets `lastRead` to the new file, while
  // `shown` keeps the earlier accepted file.
  ASSERT_EQ(OpenImageFile(screen, Write("b.bin", layout::kImageSize, 0xFF), view).outcome, OpenOutcome::Damaged);
  EXPECT_TRUE(screen.search.results().empty()) << "the results of another image are gone";
  EXPECT_EQ(screen.search.searched(), nullptr);
  EXPECT_EQ(screen.search.countText(), kInitialCountText);
  EXPECT_EQ(session.lastRead->fileName(), "b.bin");
  EXPECT_EQ(session.shown->fileName(), "a.bin");
  EXPECT_FALSE(session.lastRead->decoded().crane) << "an image not accepted is never decoded";
}

TEST_F(OpenCommandTest, BytesInMemoryOpenAsTheSameFileWould) {
  std::vector<std::uint8_t> bytes(layout::kRawDumpSize, 0x5A);
  MainScreen fromFile(","), fromBytes(",");
  test::RecordingDialogs fileDialogs, bytesDialogs;
  std::ofstream(folder_ / "dump.bin", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  const OpenReport file = OpenImageFile(fromFile, folder_ / "dump.bin", fileDialogs);
  // The same bytes opened from memory must give the same outcome, size, dialog calls, image bytes
  // and crane-number label as the file.
  const OpenReport memory = OpenImageBytes(fromBytes, "dump.bin", bytes, bytesDialogs);
  EXPECT_EQ(memory.outcome, file.outcome);
  EXPECT_EQ(memory.read.size, file.read.size);
  EXPECT_EQ(memory.read.form, FileForm::RawDump);
  EXPECT_EQ(bytesDialogs.calls, fileDialogs.calls);
  const auto fromBytesImage = fromBytes.session.lastRead->image().bytes();
  const auto fromFileImage = fromFile.session.lastRead->image().bytes();
  EXPECT_TRUE(std::equal(fromBytesImage.begin(), fromBytesImage.end(), fromFileImage.begin()));
  EXPECT_EQ(fromBytes.summary.text(SummaryLabelId::Label_NKran), fromFile.summary.text(SummaryLabelId::Label_NKran));

  // A piece of an archive is no archive, as a short file is none.
  const std::span<const std::uint8_t> piece(bytes.data(), 1000);
  // A piece of 1000 bytes is too short for an archive. The image holds zeros past the bytes given.
  EXPECT_EQ(OpenImageBytes(fromBytes, "piece.bin", piece, bytesDialogs).outcome, OpenOutcome::Damaged);
  EXPECT_EQ(fromBytes.session.lastRead->image().bytes()[1000], 0) << "zero past its end";
}

TEST_F(OpenCommandTest, BytesHandedOverIntoTheImageOpenAsTheSameFileWouldWithoutACopy) {
  std::vector<std::uint8_t> bytes(layout::kRawDumpSize, 0x5A);
  MainScreen fromFile(","), inPlace(",");
  test::RecordingDialogs fileDialogs, inPlaceDialogs;
  std::ofstream(folder_ / "dump.bin", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  const OpenReport file = OpenImageFile(fromFile, folder_ / "dump.bin", fileDialogs);
  // Whatever lies beyond the bytes handed over is not the file's.
  auto handed = std::make_shared<RecorderImage>();
  // Every byte of the handed-over image is first set to 0x77, and the dump is then copied over its
  // start. Only `bytes.size()` of them count as the file.
  std::fill(handed->bytes().begin(), handed->bytes().end(), std::uint8_t{0x77});
  std::copy(bytes.begin(), bytes.end(), handed->bytes().begin());
  const RecorderImage* given = handed.get();
  const OpenReport placed = OpenImageInPlace(inPlace, "dump.bin", std::move(handed), bytes.size(), inPlaceDialogs);
  EXPECT_EQ(placed.outcome, file.outcome);
  EXPECT_EQ(placed.read.size, file.read.size);
  EXPECT_EQ(placed.imageSum, file.imageSum);
  EXPECT_EQ(inPlaceDialogs.calls, fileDialogs.calls);
  // The address comparison shows that the session keeps the very object handed over, with no copy.
  EXPECT_EQ(&inPlace.session.lastRead->image(), given) << "the image read is the one handed over";
  const auto placedImage = inPlace.session.lastRead->image().bytes();
  const auto fileImage = fromFile.session.lastRead->image().bytes();
  EXPECT_TRUE(std::equal(placedImage.begin(), placedImage.end(), fileImage.begin()));

  auto piece = std::make_shared<RecorderImage>();
  std::fill(piece->bytes().begin(), piece->bytes().end(), std::uint8_t{0x77});
  EXPECT_EQ(OpenImageInPlace(inPlace, "piece.bin", std::move(piece), 1000, inPlaceDialogs).outcome,
            OpenOutcome::Damaged);
  // Byte 1000 was 0x77 before the opening. It reads 0 afterwards, so the bytes past the size
  // handed over are cleared in place.
  EXPECT_EQ(inPlace.session.lastRead->image().bytes()[1000], 0) << "zero past its end";
}

}  // namespace
}  // namespace em5
