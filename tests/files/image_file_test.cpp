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
  std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
  }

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

TEST_F(ImageFileTest, SumAddedUpWhileReadingIsTheImageSumOfAWholeArchiveOnly) {
  for (std::size_t size : {std::size_t{3}, std::size_t{1} << 20, layout::kRawDumpSize, layout::kImageSumOffset + 1,
                           layout::kImageSize, layout::kImageSize + 7}) {
    RecorderImage image;
    const ReadResult result = ReadImageFile(Write("any.bin", size, 0xFE), image);
    EXPECT_EQ(result.imageSum, ComputeImageSum(image)) << size;
    EXPECT_EQ(result.wholeArchive, size >= layout::kImageSize) << size;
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
  const ReadResult result = ReadImageFile(Write("long.bin", layout::kImageSize + 10, 0x01), image);
  EXPECT_EQ(result.size, layout::kImageSize + 10);
  EXPECT_EQ(image.bytes()[layout::kImageSize - 1], 0x01);
}

TEST_F(ImageFileTest, NameInAnyEncodingOpensAsTheBytesGiven) {
  RecorderImage image;
  const fs::path cp1251 = Write("\xD0\xCF\xCA.bin", 5, 0x07);  // "РПК.bin" in code page 1251
  EXPECT_EQ(ReadImageFile(cp1251, image).status, ReadStatus::Read);
  EXPECT_EQ(image.bytes()[4], 0x07);
}

// Each reason is the errno of the call that failed; nothing waits on a pipe.
TEST_F(ImageFileTest, WhatCannotBeOpenedSaysWhyAndChangesNothing) {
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
    const ReadResult result = ReadImageFile(path, image, [&] {
      fs::remove(path);
      swap(path);
    });
    EXPECT_EQ(result.status, ReadStatus::Read) << what;
    EXPECT_EQ(result.size, layout::kRawDumpSize) << what;
    EXPECT_EQ(image.bytes()[layout::kRawDumpSize - 1], 0x3C) << what;
    fs::remove(path);
  }
}

TEST_F(ImageFileTest, SavedArchiveUnderTheLongestLegalNameReadsBackWhole) {
  RecorderImage image;
  image.bytes()[7] = 0x70;
  StoreImageSum(image);
  const std::string name = "РПК_" + std::string(NAME_MAX - 4 - std::string("РПК_").size(), '5') + ".bin";
  ASSERT_EQ(name.size(), std::size_t{NAME_MAX});
  const fs::path target = folder_ / name;
  ASSERT_EQ(SaveArchive(image, target), SaveStatus::Saved);
  EXPECT_EQ(fs::file_size(target), layout::kImageSize);
  EXPECT_EQ(Names(folder_), std::set<std::string>{name});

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
  EXPECT_EQ(SaveArchive(image, ""), SaveStatus::CannotCreate);
}

// The user the unprivileged saves run as when the tests run as the superuser.
constexpr uid_t kNobody = 65534;

bool RunningAsSuperuser() { return ::geteuid() == 0; }

// SaveArchive as an ordinary user would run it: the superuser passes every
// permission check, so there it runs in a child process that has given up
// its privileges.
SaveStatus SaveWithoutPrivileges(const RecorderImage& image, const fs::path& target) {
  if (!RunningAsSuperuser()) return SaveArchive(image, target);
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(100);
    ::_exit(static_cast<int>(SaveArchive(image, target)));
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) < 100) << "the unprivileged save did not run";
  return static_cast<SaveStatus>(WEXITSTATUS(status));
}

// A file size limit of 1 MB: the write breaks off as on a full disk.
SaveStatus SaveUnderFileSizeLimit(const RecorderImage& image, const fs::path& target) {
  rlimit saved{};
  EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved;
  limited.rlim_cur = 1 << 20;
  EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  const SaveStatus status = SaveArchive(image, target);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);
  return status;
}

// Every case has an old archive "old.bin" of 1000 bytes 0x33 in its folder and
// saves to `target`; a failed save leaves it byte for byte, and no save leaves
// a temporary file.
struct SaveFault {
  const char* what;
  // Sets the folder up; returns why the case cannot run here, or nothing.
  std::function<std::string(const fs::path& folder)> prepare;
  const char* target;
  SaveStatus (*save)(const RecorderImage&, const fs::path&);
  SaveStatus expected;
  // The names in the folder afterwards.
  std::set<std::string> names;
  // Checks of what a successful save kept.
  std::function<void(const fs::path& folder)> kept;
};

TEST_F(ImageFileTest, SaveFaultsKeepTheOldArchiveAndLeaveNoTemporaryFile) {
  const std::string temporary(kSaveTemporaryName);
  const SaveFault faults[] = {
      {"write-protected target (\"Файл не удалось открыть для записи!\")",
       [](const fs::path& folder) {
         fs::permissions(folder / "old.bin", fs::perms(0444));
         return std::string();
       },
       "old.bin", SaveWithoutPrivileges, SaveStatus::CannotCreate, {"old.bin"},
       [](const fs::path& folder) { EXPECT_EQ(fs::status(folder / "old.bin").permissions(), fs::perms(0444)); }},
      {"write-protected target, saved by the superuser",
       [](const fs::path& folder) {
         fs::permissions(folder / "old.bin", fs::perms(0444));
         return std::string();
       },
       "old.bin", SaveArchive, SaveStatus::CannotCreate, {"old.bin"}, nullptr},
      {"mode and owner kept",
       [](const fs::path& folder) {
         fs::permissions(folder / "old.bin", fs::perms(0640));
         if (RunningAsSuperuser()) {
           EXPECT_EQ(::chown((folder / "old.bin").c_str(), kNobody, kNobody), 0);
         }
         return std::string();
       },
       "old.bin", SaveArchive, SaveStatus::Saved, {"old.bin"},
       [](const fs::path& folder) {
         struct stat saved {};
         ASSERT_EQ(::stat((folder / "old.bin").c_str(), &saved), 0);
         EXPECT_EQ(saved.st_mode & 07777, 0640u);
         EXPECT_EQ(saved.st_uid, RunningAsSuperuser() ? kNobody : ::geteuid());
       }},
      {"symbolic link kept",
       [](const fs::path& folder) {
         fs::create_symlink("old.bin", folder / "link.bin");
         return std::string();
       },
       "link.bin", SaveArchive, SaveStatus::Saved, {"old.bin", "link.bin"},
       [](const fs::path& folder) {
         EXPECT_TRUE(fs::is_symlink(folder / "link.bin"));
         EXPECT_EQ(fs::file_size(folder / "old.bin"), layout::kImageSize);
       }},
      {"left-over of a killed save removed",
       [temporary](const fs::path& folder) {
         std::ofstream(folder / temporary) << "killed";
         return std::string();
       },
       "new.bin", SaveArchive, SaveStatus::Saved, {"old.bin", "new.bin"}, nullptr},
      {"folder without write permission",
       [](const fs::path& folder) {
         fs::permissions(folder / "old.bin", fs::perms(0666));
         fs::permissions(folder, fs::perms(0555));
         return std::string();
       },
       "old.bin", SaveWithoutPrivileges, SaveStatus::CannotCreate, {"old.bin"}, nullptr},
      {"write breaks off at the file size limit", [](const fs::path&) { return std::string(); }, "old.bin",
       SaveUnderFileSizeLimit, SaveStatus::CannotWrite, {"old.bin"}, nullptr},
      {"full disk",
       [](const fs::path& folder) -> std::string {
         if (!RunningAsSuperuser()) return "mounting a small tmpfs needs the superuser";
         const fs::path old = folder.parent_path() / "old.bin";
         fs::rename(folder / "old.bin", old);
         if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=4m") != 0) {
           return std::string("mounting a small tmpfs failed: ") + std::strerror(errno);
         }
         fs::copy_file(old, folder / "old.bin");
         return {};
       },
       "old.bin", SaveArchive, SaveStatus::CannotWrite, {"old.bin"}, nullptr},
      {"failing rename: another user's file in a sticky folder",
       [](const fs::path& folder) -> std::string {
         if (!RunningAsSuperuser()) return "needs a file of another user, made by the superuser";
         fs::permissions(folder / "old.bin", fs::perms(0666));
         fs::permissions(folder, fs::perms(01777));
         return {};
       },
       "old.bin", SaveWithoutPrivileges, SaveStatus::CannotWrite, {"old.bin"}, nullptr},
  };
  RecorderImage image;
  StoreImageSum(image);
  for (std::size_t i = 0; i < std::size(faults); ++i) {
    const SaveFault& fault = faults[i];
    SCOPED_TRACE(fault.what);
    const fs::path folder = folder_ / std::to_string(i);
    fs::create_directory(folder);
    std::ofstream(folder / "old.bin", std::ios::binary) << std::string(1000, '\x33');
    const std::string skipped = fault.prepare(folder);
    if (!skipped.empty()) {
      std::cout << "[  SKIPPED ] " << fault.what << ": " << skipped << '\n';
      continue;
    }
    EXPECT_EQ(fault.save(image, folder / fault.target), fault.expected);
    EXPECT_EQ(Names(folder), fault.names);
    if (fault.expected != SaveStatus::Saved) {
      EXPECT_EQ(Contents(folder / "old.bin"), std::vector<char>(1000, 0x33));
    }
    if (fault.kept) fault.kept(folder);
    ::umount2(folder.c_str(), MNT_DETACH);
    fs::permissions(folder, fs::perms(0755));
  }
}

}  // namespace
}  // namespace em5
