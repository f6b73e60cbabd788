#include "fleet/fleet_scan.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "samples/sample_image.h"

namespace em5::fleet {
namespace {

namespace fs = std::filesystem;

TEST(PlanScanTest, ReadsNewAndChangedFilesRemovesDeletedOnesKeepsTheRest) {
  const std::vector<FileStamp> known = {
      {"/d/same.bin", 10, 100}, {"/d/resized.bin", 10, 100}, {"/d/touched.bin", 10, 100}, {"/d/deleted.bin", 10, 100}};
  const std::vector<FileStamp> listed = {
      {"/d/new.bin", 10, 100}, {"/d/resized.bin", 11, 100}, {"/d/same.bin", 10, 100}, {"/d/touched.bin", 10, 101}};
  const ScanPlan plan = PlanScan(listed, known);
  EXPECT_EQ(plan.toRead, (std::vector<FileStamp>{listed[0], listed[1], listed[3]}));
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

class ReadEntriesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("em5-fleet-scan-" + std::to_string(::getpid()));
    fs::create_directories(folder_ / "sub");
    fs::create_directories(folder_ / ".hidden");
  }
  void TearDown() override { fs::remove_all(folder_); }

  void Write(const fs::path& name, std::uint64_t seed) {
    ASSERT_TRUE(samples::WriteSampleFile(samples::MakeSampleImage({.seed = seed}), samples::SampleForm::Archive,
                                         folder_ / name).written());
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

  std::error_code error;
  const std::vector<FileStamp> flat = ListFolder(folder_, false, error);
  ASSERT_FALSE(error);
  std::vector<fs::path> names;
  for (const FileStamp& file : flat) names.push_back(file.path.lexically_relative(folder_));
  EXPECT_EQ(names, (std::vector<fs::path>{"a.bin", "b.bin", "short.bin"}));
  const std::vector<FileStamp> deep = ListFolder(folder_, true, error);
  EXPECT_EQ(deep.size(), 4u);

  std::vector<FleetEntry> entries;
  const std::atomic<bool> cancel{false};
  ReadEntries(deep, 3, [&entries](FleetEntry&& entry) { entries.push_back(std::move(entry)); }, cancel);
  ASSERT_EQ(entries.size(), deep.size());
  for (std::size_t i = 0; i < deep.size(); ++i) EXPECT_EQ(entries[i].path, deep[i].path.string());
  EXPECT_TRUE(entries[0].accepted);
  EXPECT_EQ(deep[2].path.filename(), "short.bin");
  EXPECT_FALSE(entries[2].accepted);
  EXPECT_TRUE(entries[3].accepted);
  EXPECT_NE(entries[0].craneSerial, entries[1].craneSerial);

  ListFolder(folder_ / "missing", false, error);
  EXPECT_TRUE(error);
}

TEST_F(ReadEntriesTest, CancelledBeforehandReadsNothing) {
  Write("a.bin", 1);
  std::error_code error;
  const std::vector<FileStamp> files = ListFolder(folder_, false, error);
  std::size_t taken = 0;
  const std::atomic<bool> cancel{true};
  ReadEntries(files, 2, [&taken](FleetEntry&&) { ++taken; }, cancel);
  EXPECT_EQ(taken, 0u);
}

}  // namespace
}  // namespace em5::fleet
