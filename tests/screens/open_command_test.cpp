#include "screens/open_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "files/file_messages.h"
#include "image/integrity.h"
#include "support/recording_dialogs.h"

namespace em5 {
namespace {

namespace fs = std::filesystem;

class OpenCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("em5-open-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path Write(const std::string& name, std::size_t size, std::uint8_t fill) {
    const fs::path path = folder_ / name;
    std::ofstream(path, std::ios::binary) << std::string(size, static_cast<char>(fill));
    return path;
  }

  fs::path folder_;
  MainScreen screen{","};
  Session& session = screen.session;
  test::RecordingDialogs view;
};

TEST_F(OpenCommandTest, RawDumpAsksOperatorOffersSaveAndIsAccepted) {
  OperatorTexts texts;
  texts.name = "Петров";
  view.record = ComposeOperatorRecord(texts);
  const OpenReport report = OpenImageFile(screen, Write("raw.bin", layout::kRawDumpSize, 0xFF), view);

  EXPECT_EQ(report.outcome, OpenOutcome::Accepted);
  EXPECT_TRUE(session.validImage);
  ASSERT_GE(view.calls.size(), 2u);
  EXPECT_EQ(view.calls[0], "operator dialog");
  EXPECT_EQ(view.calls[1], "save dialog");
  EXPECT_EQ(screen.summary.text(SummaryLabelId::Label_Name), "Петров");
}

TEST_F(OpenCommandTest, DamagedArchiveIsReportedAndShowsNothing) {
  session.validImage = true;
  const OpenReport report = OpenImageFile(screen, Write("bad.bin", layout::kImageSize, 0xFF), view);
  EXPECT_EQ(report.outcome, OpenOutcome::Damaged);
  EXPECT_FALSE(session.validImage);
  EXPECT_EQ(view.calls, std::vector<std::string>{"message " + std::string(messages::kFileDamaged)});
}

// Files of zero bytes, whose stored sum 0 would match the sum 0 of their
// bytes if the bytes past a short file's end counted: only a raw dump and a
// file holding a whole archive are accepted.
TEST_F(OpenCommandTest, EverySizeAroundBothFormsOpensAsItsSizeSays) {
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
  for (const auto& c : cases) {
    const fs::path path = Write("zeros.bin", 0, 0);
    fs::resize_file(path, c.size);
    MainScreen fresh(",");
    test::RecordingDialogs opened;
    const OpenReport report = OpenImageFile(fresh, path, opened);
    EXPECT_EQ(report.read.size, c.size);
    EXPECT_EQ(report.read.form, c.form) << c.size;
    EXPECT_EQ(report.outcome, c.outcome) << c.size;
    EXPECT_EQ(fresh.session.validImage, c.outcome == OpenOutcome::Accepted) << c.size;
    EXPECT_EQ(std::count(opened.calls.begin(), opened.calls.end(), "save dialog"), c.form == FileForm::RawDump ? 1 : 0)
        << c.size;
    const std::vector<std::string> damaged{std::string(messages::kFileDamaged)};
    EXPECT_EQ(opened.messages() == damaged, c.outcome == OpenOutcome::Damaged) << c.size;
  }
}

TEST_F(OpenCommandTest, FileThatCannotBeOpenedChangesNothing) {
  session.validImage = true;
  session.image.bytes()[0] = 0x42;
  const OpenReport report = OpenImageFile(screen, folder_ / "missing.bin", view);
  EXPECT_EQ(report.outcome, OpenOutcome::NotOpened);
  EXPECT_TRUE(session.validImage);
  EXPECT_EQ(session.image.bytes()[0], 0x42);
  EXPECT_EQ(view.calls, std::vector<std::string>{"message " + std::string(messages::kFileCannotBeOpened)});
}

}  // namespace
}  // namespace em5
