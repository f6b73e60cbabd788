// A chain of folders whose path outgrows PATH_MAX (4,096 bytes), so that no
// call given the whole path reaches its bottom, whoever runs the tests (the
// superuser passes any folder's mode, but not a path too long). It is made
// and removed through folder descriptors, one step at a time, as nothing
// else could.
#pragma once

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace em5::test {

class DeepFolder {
 public:
  // Folders named "deep00xxx…" in `base`, each in the one before, 240 bytes
  // a name, until the path is longer than PATH_MAX; a file "deep.bin" at
  // the bottom.
  explicit DeepFolder(const std::filesystem::path& base) : base_(base) {
    int folder = ::open(base_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (std::size_t length = base_.native().size(); length <= PATH_MAX && folder >= 0;) {
      const std::string name = NameAt(names_.size());
      if (::mkdirat(folder, name.c_str(), 0755) != 0) break;
      const int next = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      ::close(folder);
      folder = next;
      names_.push_back(name);
      length += name.size() + 1;
    }
    if (folder < 0) return;
    const int file = ::openat(folder, kFile, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    made_ = file >= 0 && ::write(file, "dump", 4) == 4;
    if (file >= 0) ::close(file);
    ::close(folder);
  }
  ~DeepFolder() {
    std::vector<int> folders{::open(base_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    for (const std::string& name : names_) {
      folders.push_back(::openat(folders.back(), name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    }
    ::unlinkat(folders.back(), kFile, 0);
    for (std::size_t i = names_.size(); i > 0; --i) ::unlinkat(folders[i - 1], names_[i - 1].c_str(), AT_REMOVEDIR);
    for (const int folder : folders) ::close(folder);
  }
  DeepFolder(const DeepFolder&) = delete;
  DeepFolder& operator=(const DeepFolder&) = delete;

  // Whether the whole chain and its file were made.
  bool made() const { return made_; }
  // The first folder of the chain, inside `base`.
  std::filesystem::path top() const { return base_ / names_.front(); }

 private:
  static constexpr char kFile[] = "deep.bin";
  static constexpr std::size_t kNameLength = 240;

  static std::string NameAt(std::size_t level) {
    std::string name = "deep" + std::to_string(100 + level).substr(1);
    name.resize(kNameLength, 'x');
    return name;
  }

  std::filesystem::path base_;
  std::vector<std::string> names_;
  bool made_ = false;
};

}  // namespace em5::test
