/*
 * Checks how recorder image files are read and saved: a file's size alone decides whether it is a
 * raw dump or an archive, reading fills a RecorderImage and reports size, form, error and a
 * running image sum, and CompleteRawDump then puts an operator record in and sets the sum. Streams
 * from a pipe are read by the length they carry. Names that cannot be opened leave the image
 * untouched, and a name swapped after opening is not followed. SaveArchive writes archives that
 * ReadImageFile reads back byte for byte, even over the file just read.
 */
#include "files/image_file.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <set>
#include <thread>
#include <vector>

#include "image/integrity.h"
#include "support/scratch_folder.h"

namespace em5 {
namespace {

namespace fs = std::filesystem;

class ImageFileTest : public testing::ScratchFolder {};

TEST_F(ImageFileTest, SizeTellsRawDumpFromArchive) {
  // 8,421,376 is 0x808000; the other sizes, one byte either side, zero and 2^32 (whose low 32 bits
  // are zero), are all archives.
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
  // Record byte 219 lies past 216, where the image sum begins (0x8080D8 − 0x808000), so the sum
  // written afterwards covers it.
  record[219] = 0x77;  // lost under the image sum
  CompleteRawDump(image, record, result.imageSum);
  EXPECT_EQ(image.bytes()[layout::kOperatorRecordOffset], '1');
  EXPECT_TRUE(ImageSumHolds(image));
}

// The passed sum counts 0x33 at every record byte, so the sum must be adjusted for the zeros and
// 0xF0 that replace them.
TEST(CompleteRawDump, SumHoldsWhateverTheRecordReplaces) {
  RecorderImage image;
  std::ranges::fill(image.bytes(), std::uint8_t{0x33});
  OperatorRecord record{};
  record[5] = 0xF0;
  CompleteRawDump(image, record, ComputeImageSum(image));
  EXPECT_EQ(image.bytes()[layout::kOperatorRecordOffset], 0);
  EXPECT_TRUE(ImageSumHolds(image));
}

// The sum must match ComputeImageSum whatever the size, short, raw dump, one byte past the sum
// offset or long; only files of at least kImageSize are whole archives.
TEST_F(ImageFileTest, SumAddedUpWhileReadingIsTheImageSumOfAWholeArchiveOnly) {
  for (std::size_t size : {std::size_t{3}, std::size_t{1} << 20, layout::kRawDumpSize, layout::kImageSumOffset + 1,
                           layout::kImageSize, layout::kImageSize + 7}) {
    RecorderImage image;
    const ReadResult result = ReadImageFile(Write("any.bin", size, 0xFE), image);
    EXPECT_EQ(result.imageSum, ComputeImageSum(image)) << size;
    EXPECT_EQ(result.wholeArchive, size >= layout::kImageSize) << size;
  }
}

// The image is reused, so reading must clear bytes the shorter file does not reach.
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

// Bytes past kImageSize are counted in the size but not stored.
TEST_F(ImageFileTest, LongFileContributesOnlyItsFirstArchiveBytes) {
  RecorderImage image;
  const ReadResult result = ReadImageFile(Write("long.bin", layout::kImageSize + 10, 0x01), image);
  EXPECT_EQ(result.size, layout::kImageSize + 10);
  EXPECT_EQ(image.bytes()[layout::kImageSize - 1], 0x01);
}

// A pipe tells no size: the form comes from the bytes that came through it,
// those past a whole archive counted but not kept.
TEST_F(ImageFileTest, StreamIsReadAsAFileOfTheLengthItCarries) {
  for (std::size_t size : {std::size_t{100}, layout::kRawDumpSize, layout::kImageSize, layout::kImageSize + 70'000}) {
    SCOPED_TRACE(size);
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    // Runs in its own thread because a full pipe would block the writer while nobody reads.
    std::jthread writer([&pipe, size] {
      const std::vector<std::uint8_t> bytes(size, 0x5A);
      for (std::size_t written = 0; written < size;) {
        const ssize_t n = ::write(pipe[1], bytes.data() + written, size - written);
        // Stops on error so the write end is still closed and the reader sees end of file.
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
      }
      ::close(pipe[1]);
    });
    RecorderImage image;
    // A marker at the last byte shows whether the read overwrote it with 0x5A or cleared it.
    image.bytes()[layout::kImageSize - 1] = 0x77;
    const ReadResult result = ReadImageStream(pipe[0], image);
    // Joined before the read end is closed, so the writer never writes into a closed pipe.
    writer.join();
    ::close(pipe[0]);
    EXPECT_EQ(result.status, ReadStatus::Read);
    EXPECT_EQ(result.size, size);
    EXPECT_EQ(result.form, size == layout::kRawDumpSize ? FileForm::RawDump : FileForm::Archive);
    EXPECT_EQ(result.wholeArchive, size >= layout::kImageSize);
    EXPECT_EQ(image.bytes()[layout::kImageSize - 1], size >= layout::kImageSize ? 0x5A : 0);
    EXPECT_EQ(result.imageSum, ComputeImageSum(image));
  }
}

TEST_F(ImageFileTest, NameInAnyEncodingOpensAsTheBytesGiven) {
  RecorderImage image;
  const fs::path cp1251 = Write("\xD0\xCF\xCA.bin", 5, 0x07);  // "РПК.bin" in code page 1251
  EXPECT_EQ(ReadImageFile(cp1251, image).status, ReadStatus::Read);
  EXPECT_EQ(image.bytes()[4], 0x07);
}

// Each reason is the errno of the call that failed; nothing waits on a pipe.
TEST_F(ImageFileTest, WhatCannotBeOpenedSaysWhyAndChangesNothing) {
  // The fifo and /dev/zero exist but are not regular files, so they give kNotRegularFile rather
  // than an errno.
  ASSERT_EQ(::mkfifo((folder_ / "pipe").c_str(), 0600), 0);
  fs::create_symlink("loop-b", folder_ / "loop-a");
  fs::create_symlink("loop-a", folder_ / "loop-b");
  Write("plain.bin", 10, 0);
  const struct {
    fs::path path;
    int error;
  } cases[] = {
      {folder_ / "missing.bin", ENOENT},
      {folder_, EISDIR},
      {folder_ / "pipe", kNotRegularFile},
      {"/dev/zero", kNotRegularFile},
      {folder_ / "loop-a", ELOOP},
      {folder_ / std::string(PATH_MAX, 'x'), ENAMETOOLONG},
      {folder_ / "plain.bin" / "inner.bin", ENOTDIR},
  };
  RecorderImage image;
  // A marker byte shows that a failed open leaves the image as it was.
  image.bytes()[5] = 0x55;
  for (const auto& c : cases) {
    const ReadResult result = ReadImageFile(c.path, image);
    EXPECT_EQ(result.status, ReadStatus::CannotOpen) << c.path;
    EXPECT_EQ(result.error, c.error) << c.path;
    EXPECT_EQ(image.bytes()[5], 0x55);
  }
}

// Once the name is open, swapping it for a pipe or for another file changes
// neither the size nor the bytes read.
TEST_F(ImageFileTest, NameSwappedAfterOpeningIsNotFollowed) {
  // Each swap replaces the opened name with something whose size or bytes would differ if the name
  // were opened again.
  const std::pair<const char*, std::function<void(const fs::path&)>> swaps[] = {
      {"pipe", [](const fs::path& name) { ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0); }},
      {"longer file", [this](const fs::path& name) { fs::rename(Write("other.bin", 5000, 0x99), name); }},
  };
  for (const auto& entry : swaps) {
    // Not a structured binding: clang 14 (make lint) cannot capture one in the lambda below.
    const char* what = entry.first;
    const std::function<void(const fs::path&)>& swap = entry.second;
    const fs::path path = Write("swapped.bin", layout::kRawDumpSize, 0x3C);
    RecorderImage image;
    // The callback runs once the name is open, before the bytes are read.
    const ReadResult result = ReadImageFile(path, image, [&] {
      fs::remove(path);
      swap(path);
    });
    EXPECT_EQ(result.status, ReadStatus::Read) << what;
    EXPECT_EQ(result.size, layout::kRawDumpSize) << what;
    // The last raw-dump byte is still 0x3C, not bytes of the replacement.
    EXPECT_EQ(image.bytes()[layout::kRawDumpSize - 1], 0x3C) << what;
    fs::remove(path);
  }
}

TEST_F(ImageFileTest, SavedArchiveUnderTheLongestLegalNameReadsBackWhole) {
  RecorderImage image;
  image.bytes()[7] = 0x70;
  StoreImageSum(image);
  // std::string::size counts bytes, not characters, so the name comes out exactly NAME_MAX bytes
  // long.
  const std::string name = "РПК_" + std::string(NAME_MAX - 4 - std::string("РПК_").size(), '5') + ".bin";
  ASSERT_EQ(name.size(), std::size_t{NAME_MAX});
  const fs::path target = folder_ / name;
  ASSERT_TRUE(SaveArchive(image, target).written());
  EXPECT_EQ(fs::file_size(target), layout::kImageSize);
  // The folder holds only the target, so saving leaves no other entry behind.
  EXPECT_EQ(Names(folder_), std::set<std::string>{name});

  RecorderImage reread;
  EXPECT_EQ(ReadImageFile(target, reread).form, FileForm::Archive);
  EXPECT_TRUE(std::ranges::equal(reread.bytes(), image.bytes()));
}

TEST_F(ImageFileTest, SavingOverTheRawDumpJustOpenedKeepsEveryByte) {
  const fs::path path = Write("raw.bin", layout::kRawDumpSize, 0x5A);
  RecorderImage image;
  // The raw dump is read, then completed with an empty record and the sum gathered while reading,
  // before it is saved over its own file.
  CompleteRawDump(image, OperatorRecord{}, ReadImageFile(path, image).imageSum);
  ASSERT_TRUE(SaveArchive(image, path).written());

  RecorderImage reread;
  EXPECT_EQ(ReadImageFile(path, reread).form, FileForm::Archive);
  EXPECT_EQ(reread.bytes()[layout::kRawDumpSize - 1], 0x5A);
  EXPECT_TRUE(ImageSumHolds(reread));
}

TEST_F(ImageFileTest, TargetThatCannotBeCreated) {
  RecorderImage image;
  EXPECT_EQ(SaveArchive(image, folder_ / "no-such-folder" / "a.bin").status, WriteStatus::CannotCreate);
  fs::create_directory(folder_ / "a folder");
  EXPECT_EQ(SaveArchive(image, folder_ / "a folder").status, WriteStatus::CannotCreate);
  // A failed save leaves the existing directory in place.
  EXPECT_TRUE(fs::is_directory(folder_ / "a folder"));
  // An empty path cannot be created either.
  EXPECT_EQ(SaveArchive(image, "").status, WriteStatus::CannotCreate);
}

}  // namespace
}  // namespace em5
