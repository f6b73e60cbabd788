// A folder of its own for each test, under the system's temporary folder,
// removed with everything in it when the test ends.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace em5::testing {

// A gtest fixture: SetUp gives each test an empty folder under the system's temporary folder,
// named by the process id and the test's name, so that parallel runs and sibling tests never share
// one. Removing the folder before making it clears anything a crashed run with the same id left
// behind.
class ScratchFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("em5-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Writes a file of `size` bytes, each `fill`, in the test's folder and returns its path; zero
  // gives an empty file.
  std::filesystem::path Write(const std::string& name, std::size_t size, std::uint8_t fill) const {
    const std::filesystem::path path = folder_ / name;
    std::ofstream(path, std::ios::binary) << std::string(size, static_cast<char>(fill));
    return path;
  }
  // The whole file as bytes; a file that cannot be opened yields an empty vector.
  static std::vector<char> Contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The names of the entries directly in `folder`, sorted, without descending into subfolders.
  static std::set<std::string> Names(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
  }

  std::filesystem::path folder_;
};

}  // namespace em5::testing
