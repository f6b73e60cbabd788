// Files the benchmarks write for themselves, in a folder of this run's own
// under $TMPDIR (made with mkdtemp, removed when the program ends): two runs
// at once never write over each other's.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace em5 {

inline std::filesystem::path ScratchFile(std::string_view name) {
  struct Folder {
    std::filesystem::path path;
    Folder() {
      std::string pattern = (std::filesystem::temp_directory_path() / "em5-bench-XXXXXX").string();
      if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no scratch folder for the benchmark");
      path = pattern;
    }
    ~Folder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };
  static const Folder folder;
  return folder.path / name;
}

}  // namespace em5
