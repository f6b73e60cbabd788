#include "files/image_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <iterator>
#include <vector>

#include "image/integrity.h"

namespace em5 {
namespace {

namespace fs = std::filesystem;

class ImageFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("em5-files-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path Write(const std::string& name, std::size_t size, std::uint8_t fill) {
    const fs::path path = folder_ / name;
    std::ofstream(path, std::ios::binary) << std::string(size, static_cast<char>(fill));
    return path;
  }
  std::vector<char> Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::size_t FilesInFolder() { return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_), {})); }

  fs::path folder_;
};

TEST_F(ImageFileTest, SizeTellsRawDumpFromArchive) {
  EXPECT_EQ(FormOfSize(8'421'376), FileForm::RawDump);
  for (std::uint64_t size : {8'421'375ull, 8'421'377ull, 8'421'596ull, 0ull, 1ull << 32}) {
    EXPECT_EQ(FormOfSize(size), FileForm::Archive) << size;
  }
}

TEST_F(ImageFileTest, RawDumpIsCompletedWithRecordAndSum) {
  RecorderImage image;
  const ReadResult result = ReadImageFile(Write("raw.bin", layout::kRawDumpSize, 0xFF), image);
  ASSERT_EQ(result.status, ReadStatus::Read);
  EXPECT_EQ(result.form, FileForm::RawDump);
  EXPECT_EQ(result.size, layout::kRawDumpSize);

  OperatorRecord record{};
  record[0] = '1';
  record[219] = 0x77;  // lost under the image sum
  CompleteRawDump(image, record, result.imageSum);
  EXPECT_EQ(image.bytes()[layout::kOperatorRecordOffset], '1');
  EXPECT_TRUE(ImageSumHolds(image));
}

TEST(CompleteRawDump, SumHoldsWhateverTheRecordReplaces) {
  RecorderImage image;
  std::ranges::fill(image.bytes(), std::uint8_t{0x33});
  OperatorRecord record{};
  record[5] = 0xF0;
  CompleteRawDump(image, record, ComputeImageSum(image));
  EXPECT_EQ(image.bytes()[layout::kOperatorRecordOffset], 0);
  EXPECT_TRUE(ImageSumHolds(image));
}

TEST_F(ImageFileTest, SumAddedUpWhileReadingIsTheImageSum) {
  for (std::size_t size : {std::size_t{3}, std::size_t{1} << 20, layout::kRawDumpSize, layout::kImageSumOffset + 1,
                           layout::kImageSize, layout::kImageSize + 7}) {
    RecorderImage image;
    const ReadResult result = ReadImageFile(Write("any.bin", size, 0xFE), image);
    EXPECT_EQ(result.imageSum, ComputeImageSum(image)) << size;
  }
}

TEST_F(ImageFileTest, BytesBeyondShortFileAreZeroNotLeftOversOfEarlierFile) {
  RecorderImage image;
  ReadImageFile(Write("full.bin", layout::kImageSize, 0x11), image);
  const ReadResult result = ReadImageFile(Write("short.bin", 100, 0x22), image);
  ASSERT_EQ(result.status, ReadStatus::Read);
  EXPECT_EQ(result.form, FileForm::Archive);
  EXPECT_EQ(image.bytes()[99], 0x22);
  EXPECT_EQ(image.bytes()[100], 0);
  EXPECT_EQ(image.bytes()[layout::kImageSize - 1], 0);
}

TEST_F(ImageFileTest, LongFileContributesOnlyItsFirstArchiveBytes) {
  RecorderImage image;
  const fs::path path = Write("long.bin", layout::kImageSize + 10, 0x01);
  const ReadResult result = ReadImageFile(path, image);
  EXPECT_EQ(result.size, layout::kImageSize + 10);
  EXPECT_EQ(image.bytes()[layout::kImageSize - 1], 0x01);

  // A sparse file of 4 GB is read no further than an archive.
  fs::resize_file(path, 1ull << 32);
  EXPECT_EQ(ReadImageFile(path, image).size, 1ull << 32);
  EXPECT_EQ(image.bytes()[0], 0x01);
}

TEST_F(ImageFileTest, FolderOrMissingFileCannotBeOpenedAndChangesNothing) {
  RecorderImage image;
  image.bytes()[5] = 0x55;
  for (const fs::path& path : {folder_, folder_ / "missing.bin"}) {
    EXPECT_EQ(ReadImageFile(path, image).status, ReadStatus::CannotOpen) << path;
    EXPECT_EQ(image.bytes()[5], 0x55);
  }
}

TEST_F(ImageFileTest, SavedArchiveReadsBackWholeAndLeavesNoTemporaryFile) {
  RecorderImage image;
  image.bytes()[7] = 0x70;
  StoreImageSum(image);
  const fs::path target = folder_ / "РПК_05.03.2017.bin";
  ASSERT_EQ(SaveArchive(image, target), SaveStatus::Saved);
  EXPECT_EQ(fs::file_size(target), layout::kImageSize);
  EXPECT_EQ(FilesInFolder(), 1u);

  RecorderImage reread;
  EXPECT_EQ(ReadImageFile(target, reread).form, FileForm::Archive);
  EXPECT_TRUE(std::ranges::equal(reread.bytes(), image.bytes()));
}

TEST_F(ImageFileTest, SavingOverTheRawDumpJustOpenedKeepsEveryByte) {
  const fs::path path = Write("raw.bin", layout::kRawDumpSize, 0x5A);
  RecorderImage image;
  CompleteRawDump(image, OperatorRecord{}, ReadImageFile(path, image).imageSum);
  ASSERT_EQ(SaveArchive(image, path), SaveStatus::Saved);

  RecorderImage reread;
  EXPECT_EQ(ReadImageFile(path, reread).form, FileForm::Archive);
  EXPECT_EQ(reread.bytes()[layout::kRawDumpSize - 1], 0x5A);
  EXPECT_TRUE(ImageSumHolds(reread));
}

TEST_F(ImageFileTest, TargetThatCannotBeCreated) {
  RecorderImage image;
  EXPECT_EQ(SaveArchive(image, folder_ / "no-such-folder" / "a.bin"), SaveStatus::CannotCreate);
  fs::create_directory(folder_ / "a folder");
  EXPECT_EQ(SaveArchive(image, folder_ / "a folder"), SaveStatus::CannotCreate);
  EXPECT_TRUE(fs::is_directory(folder_ / "a folder"));
}

TEST_F(ImageFileTest, FailedWriteKeepsExistingTargetAndRemovesTemporaryFile) {
  const fs::path target = Write("old.bin", 1000, 0x33);
  RecorderImage image;

  // A file size limit of 1 MB stands in for a full disk: the write breaks off.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved;
  limited.rlim_cur = 1 << 20;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  const SaveStatus status = SaveArchive(image, target);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_EQ(status, SaveStatus::CannotWrite);
  EXPECT_EQ(Contents(target), std::vector<char>(1000, 0x33));
  EXPECT_EQ(FilesInFolder(), 1u);
}

}  // namespace
}  // namespace em5
