#include "fleet/fleet_scan.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <ostream>

#include "files/failure_codes.h"
#include "samples/sample_image.h"
#include "support/deep_folder.h"

namespace em5::fleet {

// A folder as a failed expectation shows it.
void PrintTo(const UnlistedFolder& folder, std::ostream* out) { *out << folder.path << " errno " << folder.error; }

namespace {

namespace fs = std::filesystem;

// A file is read again when any part of its stamp differs: a file replaced
// by another of the same size and time has another inode (rsync -a renames
// a new file over it) or a new change time (cp -p writes into it).
TEST(PlanScanTest, ReadsNewAndChangedFilesRemovesDeletedOnesKeepsTheRest) {
  const std::vector<FileStamp> known = {{"/d/same.bin", 10, 100, 7, 100},     {"/d/resized.bin", 10, 100, 7, 100},
                                        {"/d/touched.bin", 10, 100, 7, 100},  {"/d/deleted.bin", 10, 100, 7, 100},
                                        {"/d/renamed.bin", 10, 100, 7, 100},  {"/d/rewritten.bin", 10, 100, 7, 100}};
  const std::vector<FileStamp> listed = {{"/d/new.bin", 10, 100, 7, 100},      {"/d/renamed.bin", 10, 100, 8, 100},
                                         {"/d/resized.bin", 11, 100, 7, 100},  {"/d/rewritten.bin", 10, 100, 7, 101},
                                         {"/d/same.bin", 10, 100, 7, 100},     {"/d/touched.bin", 10, 101, 7, 100}};
  const ScanPlan plan = PlanScan(listed, known);
  EXPECT_EQ(plan.toRead, (std::vector<FileStamp>{listed[0], listed[1], listed[2], listed[3], listed[5]}));
  EXPECT_EQ(plan.toRemove, std::vector<std::string>{"/d/deleted.bin"});
  EXPECT_EQ(plan.unchanged, 1u);
}

TEST(ListedInTest, DirectlyInsideUnlessRecursive) {
  struct Case {
    const char* path;
    bool recursive;
    bool listed;
  };
  const Case cases[] = {
      {"/d/a.bin", false, true},   {"/d/sub/a.bin", false, false}, {"/d/sub/a.bin", true, true},
      {"/dx/a.bin", true, false},  {"/d", true, false},            {"/e/a.bin", false, false},
  };
  for (const Case& c : cases) EXPECT_EQ(ListedIn(c.path, "/d", c.recursive), c.listed) << c.path << c.recursive;
}

// Runs `check` as the user nobody when the tests run as the superuser, who
// passes any folder's mode, in a child process whose exit status says
// whether its expectations held; as the user running the tests otherwise.
void AsUnprivilegedUser(const std::function<void()>& check) {
  if (::geteuid() != 0) {
    check();
    return;
  }
  const passwd* nobody = ::getpwnam("nobody");
  ASSERT_NE(nobody, nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const bool dropped = ::setgroups(0, nullptr) == 0 && ::setgid(nobody->pw_gid) == 0 && ::setuid(nobody->pw_uid) == 0;
    if (dropped) check();
    ::_exit(dropped && !::testing::Test::HasFailure() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the unprivileged check failed";
}

class ReadEntriesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("em5-fleet-scan-" + std::to_string(::getpid()));
    fs::create_directories(folder_ / "sub");
    fs::create_directories(folder_ / ".hidden");
  }
  void TearDown() override { fs::remove_all(folder_); }

  void Write(const fs::path& name, std::uint64_t seed) {
    fs::create_directories((folder_ / name).parent_path());
    samples::SampleOptions options;
    options.seed = seed;
    ASSERT_TRUE(samples::WriteSampleFile(samples::MakeSampleImage(options), options.form, folder_ / name).written());
  }

  // The listed files' paths inside the folder.
  std::vector<fs::path> Names(const Listing& listing) const {
    std::vector<fs::path> names;
    for (const FileStamp& file : listing.files) names.push_back(file.path.lexically_relative(folder_));
    return names;
  }

  fs::path folder_;
};

TEST_F(ReadEntriesTest, ListsRegularVisibleFilesAndReadsThemInListOrderOnSeveralThreads) {
  Write("b.bin", 2);
  Write("a.bin", 1);
  Write("sub/c.bin", 3);
  Write(".hidden/d.bin", 4);
  std::ofstream(folder_ / ".em5-save.tmp") << "x";
  std::ofstream(folder_ / "short.bin") << "short";

  const Listing flat = ListFolders({folder_}, false, {});
  EXPECT_TRUE(flat.unlisted.empty());
  EXPECT_EQ(Names(flat), (std::vector<fs::path>{"a.bin", "b.bin", "short.bin"}));
  struct stat status {};
  ASSERT_EQ(::stat((folder_ / "a.bin").c_str(), &status), 0);
  EXPECT_EQ(flat.files[0].inode, static_cast<std::int64_t>(status.st_ino));
  EXPECT_EQ(flat.files[0].changedNs, status.st_ctim.tv_sec * 1'000'000'000 + status.st_ctim.tv_nsec);
  // Given twice, or once inside the other, the files are listed once.
  const std::vector<fs::path> folders = {folder_, folder_ / "sub", folder_ / "sub" / ".."};
  const std::vector<FileStamp> deep = ListFolders(folders, true, {}).files;
  ASSERT_EQ(deep.size(), 4u);

  std::vector<FleetEntry> entries;
  const std::atomic<bool> cancel{false};
  ReadEntries(
      deep, 3,
      [&entries](FleetEntry&& entry) {
        entries.push_back(std::move(entry));
        return true;
      },
      cancel);
  ASSERT_EQ(entries.size(), deep.size());
  for (std::size_t i = 0; i < deep.size(); ++i) EXPECT_EQ(entries[i].path, deep[i].path.string());
  EXPECT_TRUE(entries[0].accepted);
  EXPECT_EQ(deep[2].path.filename(), "short.bin");
  EXPECT_FALSE(entries[2].accepted);
  EXPECT_TRUE(entries[3].accepted);
  EXPECT_NE(entries[0].craneSerial, entries[1].craneSerial);
}

// Whatever name the index is given by, neither it nor SQLite's files beside
// it are dumps; a file that only begins with its name is.
TEST_F(ReadEntriesTest, LeavesOutTheIndexAndItsCompanions) {
  Write("a.bin", 1);
  for (const char* name : {"index.sqlite", "index.sqlite-wal", "index.sqlite-shm", "index.sqlite-journal",
                           "index.sqlite.bak"}) {
    std::ofstream(folder_ / name) << "x";
  }
  const fs::path index = folder_ / "sub" / ".." / "index.sqlite";
  EXPECT_EQ(Names(ListFolders({folder_}, false, index)), (std::vector<fs::path>{"a.bin", "index.sqlite.bak"}));
  EXPECT_EQ(ReadFolders({folder_}, {}, index, {}, std::atomic<bool>{false}).entries.size(), 2u);
}

TEST_F(ReadEntriesTest, AFolderThatCannotBeListedSaysWhy) {
  std::ofstream(folder_ / "file.bin") << "x";
  struct Case {
    fs::path folder;
    int error;
  };
  const Case cases[] = {{folder_, 0}, {folder_ / "missing", ENOENT}, {folder_ / "file.bin", ENOTDIR}};
  for (const Case& c : cases) {
    EXPECT_EQ(FolderListingError(c.folder), c.error) << c.folder;
    const Listing listing = ListFolders({{c.folder}}, false, {});
    const std::vector<UnlistedFolder> unlisted =
        c.error == 0 ? std::vector<UnlistedFolder>{} : std::vector<UnlistedFolder>{{IndexedFolder(c.folder), c.error}};
    EXPECT_EQ(listing.unlisted, unlisted) << c.folder;
  }
}

// A folder without any right (mode 000) is named with the reason; one that
// may be read but not entered (no execute bit) lists its names, its files as
// rows that say why they cannot be read and its subfolders as unlisted.
TEST_F(ReadEntriesTest, FoldersThatCannotBeEnteredAreNamedAndTheirFilesAreRows) {
  Write("a.bin", 1);
  Write("locked/b.bin", 2);
  Write("unsearchable/c.bin", 3);
  fs::create_directories(folder_ / "unsearchable" / "inner");
  fs::permissions(folder_ / "locked", fs::perms::none);
  fs::permissions(folder_ / "unsearchable", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  AsUnprivilegedUser([&] {
    const Listing listing = ListFolders({folder_}, true, {});
    EXPECT_EQ(listing.unlisted, (std::vector<UnlistedFolder>{{folder_ / "locked", EACCES},
                                                             {folder_ / "unsearchable" / "inner", EACCES}}));
    ASSERT_EQ(Names(listing), (std::vector<fs::path>{"a.bin", "unsearchable/c.bin"}));
    FleetWorkspace workspace;
    const FleetEntry unreadable = ReadFleetEntry(listing.files[1], workspace);
    EXPECT_FALSE(unreadable.accepted);
    EXPECT_EQ(unreadable.failures, std::vector{ReadFailureOf(EACCES)});
  });
  fs::permissions(folder_ / "locked", fs::perms::owner_all);
  fs::permissions(folder_ / "unsearchable", fs::perms::owner_all);
}

TEST_F(ReadEntriesTest, AFolderTooDeepToBeListedIsNamed) {
  Write("a.bin", 1);
  const test::DeepFolder deep(folder_ / "sub");
  ASSERT_TRUE(deep.made());
  const Listing listing = ListFolders({folder_}, true, {});
  ASSERT_EQ(listing.unlisted.size(), 1u);
  EXPECT_EQ(listing.unlisted[0].error, ENAMETOOLONG);
  EXPECT_TRUE(ListedIn(listing.unlisted[0].path, deep.top(), true));
  EXPECT_EQ(Names(listing), std::vector<fs::path>{"a.bin"});
}

TEST_F(ReadEntriesTest, CancelledBeforehandReadsNothing) {
  Write("a.bin", 1);
  const std::vector<FileStamp> files = ListFolders({folder_}, false, {}).files;
  std::size_t taken = 0;
  const std::atomic<bool> cancel{true};
  ReadEntries(
      files, 2,
      [&taken](FleetEntry&&) {
        ++taken;
        return true;
      },
      cancel);
  EXPECT_EQ(taken, 0u);
}

// A taker that refuses an entry (the index could not write it) ends the
// reading: nothing more is handed over.
TEST_F(ReadEntriesTest, RefusedEntryEndsTheReading) {
  Write("a.bin", 1);
  Write("b.bin", 2);
  Write("c.bin", 3);
  const std::vector<FileStamp> files = ListFolders({folder_}, false, {}).files;
  std::size_t taken = 0;
  ReadEntries(
      files, 2,
      [&taken](FleetEntry&&) {
        ++taken;
        return false;
      },
      std::atomic<bool>{false});
  EXPECT_EQ(taken, 1u);
}

}  // namespace
}  // namespace em5::fleet
