#include "files/file_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <barrier>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <iostream>
#include <thread>

#include "files/file_messages.h"
#include "support/scratch_folder.h"

namespace em5 {
namespace {

namespace fs = std::filesystem;

// The user the unprivileged writes run as when the tests run as the superuser.
constexpr uid_t kNobody = 65534;

// More than the small file system of the full-disk case holds.
const std::vector<std::uint8_t> kNewBytes(5 << 20, 0x5A);
const std::vector<char> kOldBytes(1000, 0x33);

bool RunningAsSuperuser() { return ::geteuid() == 0; }

WriteResult WriteNew(const fs::path& target) { return WriteWholeFile(target, kNewBytes); }

// The write made in a child process once `before` has changed what that
// process alone sees (its privileges, its mounts, the files it reads),
// reported back through a pipe.
WriteResult WriteInChild(const fs::path& target, bool (*before)(const fs::path& target)) {
  int report[2];
  EXPECT_EQ(::pipe(report), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    if (!before(target)) ::_exit(1);
    const WriteResult result = WriteNew(target);
    const int words[2] = {static_cast<int>(result.status), result.error};
    ::_exit(::write(report[1], words, sizeof words) == sizeof words ? 0 : 1);
  }
  ::close(report[1]);
  int words[2] = {-1, -1};
  const bool reported = ::read(report[0], words, sizeof words) == sizeof words;
  ::close(report[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(reported && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write in the child did not run";
  return {static_cast<WriteStatus>(words[0]), words[1]};
}

// A write as an ordinary user would make it: the superuser passes every
// permission check, so there it runs in a child process that has given up
// its privileges.
WriteResult WriteWithoutPrivileges(const fs::path& target) {
  if (!RunningAsSuperuser()) return WriteNew(target);
  return WriteInChild(target, [](const fs::path&) { return ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0; });
}

// A write by a process that has read the folder's "old.bin": whatever name
// leads there, it is not replaced.
WriteResult WriteOverTheInput(const fs::path& target) {
  return WriteInChild(target, [](const fs::path& target) {
    struct stat input {};
    if (::stat((target.parent_path() / "old.bin").c_str(), &input) != 0) return false;
    ProtectInput({static_cast<std::uint64_t>(input.st_dev), static_cast<std::uint64_t>(input.st_ino)});
    return true;
  });
}

// A write by a process without /proc, as in a container or a chroot: no
// unnamed file can be named there.
WriteResult WriteWithoutProc(const fs::path& target) {
  return WriteInChild(target, [](const fs::path&) {
    return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::umount2("/proc", MNT_DETACH) == 0;
  });
}

std::string NeedsTheSuperuser(const fs::path&) {
  return RunningAsSuperuser() ? std::string() : std::string("needs the superuser");
}

// The folder's attribute flags (chattr) with `flag` set or cleared.
bool SetFolderFlag(const fs::path& folder, int flag, bool set) {
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int flags = 0;
  bool done = descriptor >= 0 && ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
  flags = set ? flags | flag : flags & ~flag;
  done = done && ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
  if (descriptor >= 0) ::close(descriptor);
  return done;
}

// Files may only be added to the folder.
std::string AppendOnly(const fs::path& folder) {
  if (!RunningAsSuperuser()) return "chattr +a needs the superuser";
  if (!SetFolderFlag(folder, FS_APPEND_FL, true)) return std::string("chattr +a failed: ") + std::strerror(errno);
  return {};
}

// The new file of a save killed outright, and of one still writing, which holds it locked.
constexpr const char* kKilledSavesFile = ".em5-0123456789ab.tmp";
constexpr const char* kLivingSavesFile = ".em5-000000000000.tmp";
int gLivingSave = -1;

// A file size limit of 1 MB: the write breaks off as on a full disk.
WriteResult WriteUnderFileSizeLimit(const fs::path& target) {
  rlimit saved{};
  EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved;
  limited.rlim_cur = 1 << 20;
  EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  const WriteResult result = WriteNew(target);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);
  return result;
}

WriteResult WriteUnderOwnName(const fs::path& target) {
  return WriteWholeFile(target, kNewBytes, {.unnamedFiles = false, .beforeNaming = {}});
}

// Every case has an old file "old.bin" of 1000 bytes 0x33 in its folder and
// writes 5 MB to `target`; a failed write leaves it byte for byte, and no
// write leaves a file of its own behind.
struct OutputFault {
  const char* what;
  // Sets the folder up; returns why the case cannot run here, or nothing.
  std::function<std::string(const fs::path& folder)> prepare;
  const char* target;
  WriteResult (*write)(const fs::path&);
  WriteResult expected;
  // The names in the folder afterwards.
  std::set<std::string> names;
  // Checks of what the case kept.
  std::function<void(const fs::path& folder)> kept;
};

std::string Nothing(const fs::path&) { return {}; }

// The folder becomes a file system of 4 MB holding the old file.
std::string OnSmallDisk(const fs::path& folder) {
  if (!RunningAsSuperuser()) return "mounting a small tmpfs needs the superuser";
  const fs::path old = folder.parent_path() / (folder.filename().native() + "-old.bin");
  fs::rename(folder / "old.bin", old);
  if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=4m") != 0) {
    return std::string("mounting a small tmpfs failed: ") + std::strerror(errno);
  }
  fs::copy_file(old, folder / "old.bin");
  fs::remove(old);
  return {};
}

class FileWriterTest : public testing::ScratchFolder {};

std::string Protect(const fs::path& folder) {
  fs::permissions(folder / "old.bin", fs::perms(0444));
  return {};
}

TEST_F(FileWriterTest, OutputFaultsKeepTheOldFileAndLeaveNothingBehind) {
  const OutputFault faults[] = {
      {"write-protected target", Protect, "old.bin", WriteWithoutPrivileges,
       {WriteStatus::CannotCreate, kWriteProtected}, {"old.bin"},
       [](const fs::path& folder) { EXPECT_EQ(fs::status(folder / "old.bin").permissions(), fs::perms(0444)); }},
      {"write-protected target, written by the superuser", Protect, "old.bin", WriteNew,
       {WriteStatus::CannotCreate, kWriteProtected}, {"old.bin"}, nullptr},
      {"another user's target", [](const fs::path& folder) -> std::string {
         if (!RunningAsSuperuser()) return "needs a file of another user, made by the superuser";
         fs::permissions(folder, fs::perms(0777));
         return {};
       },
       "old.bin", WriteWithoutPrivileges, {WriteStatus::CannotCreate, EACCES}, {"old.bin"}, nullptr},
      {"folder without write permission",
       [](const fs::path& folder) {
         fs::permissions(folder / "old.bin", fs::perms(0666));
         fs::permissions(folder, fs::perms(0555));
         return std::string();
       },
       "old.bin", WriteWithoutPrivileges, {WriteStatus::CannotCreate, EACCES}, {"old.bin"}, nullptr},
      {"FIFO target",
       [](const fs::path& folder) {
         EXPECT_EQ(::mkfifo((folder / "fifo").c_str(), 0666), 0);
         return std::string();
       },
       "fifo", WriteNew, {WriteStatus::CannotCreate, kNotRegularFile}, {"old.bin", "fifo"},
       [](const fs::path& folder) { EXPECT_TRUE(fs::is_fifo(folder / "fifo")); }},
      {"device target through a symbolic link",
       [](const fs::path& folder) {
         fs::create_symlink("/dev/null", folder / "null.bin");
         return std::string();
       },
       "null.bin", WriteNew, {WriteStatus::CannotCreate, kNotRegularFile}, {"old.bin", "null.bin"},
       [](const fs::path& folder) {
         EXPECT_TRUE(fs::is_symlink(folder / "null.bin"));
         EXPECT_TRUE(fs::is_character_file("/dev/null"));
       }},
      {"folder target",
       [](const fs::path& folder) {
         fs::create_directory(folder / "sub");
         return std::string();
       },
       "sub", WriteNew, {WriteStatus::CannotCreate, EISDIR}, {"old.bin", "sub"}, nullptr},
      {"missing folder", Nothing, "missing/new.bin", WriteNew, {WriteStatus::CannotCreate, ENOENT}, {"old.bin"},
       nullptr},
      {"write breaks off at the file size limit", Nothing, "old.bin", WriteUnderFileSizeLimit,
       {WriteStatus::CannotWrite, EFBIG}, {"old.bin"}, nullptr},
      {"full disk",
       OnSmallDisk,
       "old.bin", WriteNew, {WriteStatus::CannotWrite, ENOSPC}, {"old.bin"}, nullptr},
      {"full disk, written under a name of its own",
       OnSmallDisk,
       "old.bin", WriteUnderOwnName, {WriteStatus::CannotWrite, ENOSPC}, {"old.bin"}, nullptr},
      {"failing rename: another user's file in a sticky folder",
       [](const fs::path& folder) -> std::string {
         if (!RunningAsSuperuser()) return "needs a file of another user, made by the superuser";
         fs::permissions(folder / "old.bin", fs::perms(0666));
         fs::permissions(folder, fs::perms(01777));
         return {};
       },
       "old.bin", WriteWithoutPrivileges, {WriteStatus::CannotWrite, EPERM}, {"old.bin"}, nullptr},
      {"mode and owner kept",
       [](const fs::path& folder) {
         fs::permissions(folder / "old.bin", fs::perms(0640));
         if (RunningAsSuperuser()) {
           EXPECT_EQ(::chown((folder / "old.bin").c_str(), kNobody, kNobody), 0);
         }
         return std::string();
       },
       "old.bin", WriteNew, {}, {"old.bin"},
       [](const fs::path& folder) {
         struct stat written {};
         ASSERT_EQ(::stat((folder / "old.bin").c_str(), &written), 0);
         EXPECT_EQ(written.st_mode & 07777, 0640u);
         EXPECT_EQ(written.st_uid, RunningAsSuperuser() ? kNobody : ::geteuid());
       }},
      {"symbolic link followed and kept",
       [](const fs::path& folder) {
         fs::create_symlink("old.bin", folder / "link.bin");
         return std::string();
       },
       "link.bin", WriteNew, {}, {"old.bin", "link.bin"},
       [](const fs::path& folder) {
         EXPECT_TRUE(fs::is_symlink(folder / "link.bin"));
         EXPECT_EQ(fs::file_size(folder / "old.bin"), kNewBytes.size());
       }},
      {"another save's new file left alone",
       [](const fs::path& folder) {
         std::ofstream(folder / kLivingSavesFile) << "another save";
         gLivingSave = ::open((folder / kLivingSavesFile).c_str(), O_RDONLY | O_CLOEXEC);
         EXPECT_EQ(::flock(gLivingSave, LOCK_EX), 0);
         std::ofstream(folder / ".em5-abc.tmp") << "not a name of ours";
         return std::string();
       },
       "new.bin", WriteUnderOwnName, {}, {"old.bin", "new.bin", kLivingSavesFile, ".em5-abc.tmp"},
       [](const fs::path& folder) {
         ::close(gLivingSave);
         EXPECT_EQ(Contents(folder / kLivingSavesFile), std::vector<char>({'a', 'n', 'o', 't', 'h', 'e', 'r', ' ',
                                                                          's', 'a', 'v', 'e'}));
       }},
      {"a killed save's new file removed",
       [](const fs::path& folder) {
         std::ofstream(folder / kKilledSavesFile) << "a killed save";
         return std::string();
       },
       "new.bin", WriteNew, {}, {"old.bin", "new.bin"}, nullptr},
      {"append-only folder, target replaced", AppendOnly, "old.bin", WriteNew,
       {WriteStatus::CannotCreate, kAppendOnlyFolder}, {"old.bin"}, nullptr},
      {"append-only folder, new target under a name of its own", AppendOnly, "new.bin", WriteUnderOwnName,
       {WriteStatus::CannotCreate, kAppendOnlyFolder}, {"old.bin"}, nullptr},
      {"append-only folder, new target unnamed", AppendOnly, "new.bin", WriteNew, {}, {"old.bin", "new.bin"},
       nullptr},
      {"another user's link in a sticky folder",
       [](const fs::path& folder) -> std::string {
         if (!RunningAsSuperuser()) return "needs a link of another user, made by the superuser";
         fs::permissions(folder, fs::perms(01777));
         fs::create_symlink("old.bin", folder / "card.pdf");
         EXPECT_EQ(::lchown((folder / "card.pdf").c_str(), kNobody, kNobody), 0);
         return {};
       },
       "card.pdf", WriteNew, {WriteStatus::CannotCreate, kUntrustedLink}, {"old.bin", "card.pdf"},
       [](const fs::path& folder) { EXPECT_TRUE(fs::is_symlink(folder / "card.pdf")); }},
      {"own link in a sticky folder followed",
       [](const fs::path& folder) {
         fs::permissions(folder, fs::perms(01777));
         fs::create_symlink("old.bin", folder / "card.pdf");
         return std::string();
       },
       "card.pdf", WriteNew, {}, {"old.bin", "card.pdf"},
       [](const fs::path& folder) { EXPECT_EQ(fs::file_size(folder / "old.bin"), kNewBytes.size()); }},
      {"the input read", Nothing, "old.bin", WriteOverTheInput, {WriteStatus::CannotCreate, kReadInThisRun},
       {"old.bin"}, nullptr},
      {"the input read, through a symbolic link",
       [](const fs::path& folder) {
         fs::create_symlink("old.bin", folder / "link.bin");
         return std::string();
       },
       "link.bin", WriteOverTheInput, {WriteStatus::CannotCreate, kReadInThisRun}, {"old.bin", "link.bin"}, nullptr},
      {"the input read, through a hard link",
       [](const fs::path& folder) {
         fs::create_hard_link(folder / "old.bin", folder / "hard.bin");
         return std::string();
       },
       "hard.bin", WriteOverTheInput, {WriteStatus::CannotCreate, kReadInThisRun}, {"old.bin", "hard.bin"}, nullptr},
      {"without /proc", NeedsTheSuperuser, "old.bin", WriteWithoutProc, {}, {"old.bin"},
       [](const fs::path& folder) { EXPECT_EQ(fs::file_size(folder / "old.bin"), kNewBytes.size()); }},
  };
  for (std::size_t i = 0; i < std::size(faults); ++i) {
    const OutputFault& fault = faults[i];
    SCOPED_TRACE(fault.what);
    const fs::path folder = folder_ / std::to_string(i);
    fs::create_directory(folder);
    std::ofstream(folder / "old.bin", std::ios::binary).write(kOldBytes.data(), std::ssize(kOldBytes));
    const std::string skipped = fault.prepare(folder);
    if (!skipped.empty()) {
      std::cout << "[  SKIPPED ] " << fault.what << ": " << skipped << '\n';
      continue;
    }
    const WriteResult result = fault.write(folder / fault.target);
    EXPECT_EQ(result.status, fault.expected.status);
    EXPECT_EQ(result.error, fault.expected.error) << WriteErrorText(result.error);
    EXPECT_EQ(Names(folder), fault.names);
    if (!fault.expected.written()) {
      EXPECT_EQ(Contents(folder / "old.bin"), kOldBytes);
    }
    if (fault.kept) fault.kept(folder);
    ::umount2(folder.c_str(), MNT_DETACH);
    if (RunningAsSuperuser()) SetFolderFlag(folder, FS_APPEND_FL, false);
    fs::permissions(folder, fs::perms(0755));
  }
}

// A write killed once its data is on disk, before the new file has the
// target's name: the old file stays whole, and nothing is left.
TEST_F(FileWriterTest, WriteKilledBeforeNamingLeavesTheOldFile) {
  const fs::path target = Write("old.pdf", kOldBytes.size(), 0x33);
  EXPECT_EXIT(WriteWholeFile(target, kNewBytes, {.unnamedFiles = true, .beforeNaming = [] { std::raise(SIGKILL); }}),
              ::testing::KilledBySignal(SIGKILL), "");
  EXPECT_EQ(Contents(target), kOldBytes);
  EXPECT_EQ(Names(folder_), std::set<std::string>{"old.pdf"});
}

// SIGQUIT ends a program with a core dump, which the tests do not want.
void LeaveNoCoreDump() {
  rlimit none{};
  ::setrlimit(RLIMIT_CORE, &none);
}

// Under a name of its own the new file outlives a kill; an interruption
// (Ctrl+C, a stop by the session, a closed terminal, Ctrl+\) removes it
// before the program ends.
TEST_F(FileWriterTest, InterruptedWriteUnderItsOwnNameRemovesItsFile) {
  const fs::path target = Write("old.pdf", kOldBytes.size(), 0x33);
  for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) {
    SCOPED_TRACE(::strsignal(signal));
    EXPECT_EXIT(
        {
          LeaveNoCoreDump();
          RemoveUnfinishedFileOnInterruption();
          WriteWholeFile(target, kNewBytes, {.unnamedFiles = false, .beforeNaming = [signal] { std::raise(signal); }});
        },
        ::testing::KilledBySignal(signal), "");
    EXPECT_EQ(Contents(target), kOldBytes);
    EXPECT_EQ(Names(folder_), std::set<std::string>{"old.pdf"});
  }
}

// Two saves into one folder on a file system without unnamed files, both
// writing before either names its file: each target gets its own bytes.
TEST_F(FileWriterTest, ConcurrentSavesUnderTheirOwnNamesKeepTheirBytes) {
  std::barrier bothWritten(2);
  const auto save = [&](const char* name, std::uint8_t fill, WriteResult& result) {
    const std::vector<std::uint8_t> bytes(1 << 20, fill);
    result = WriteWholeFile(folder_ / name, bytes,
                            {.unnamedFiles = false, .beforeNaming = [&] { bothWritten.arrive_and_wait(); }});
  };
  WriteResult first;
  WriteResult second;
  {
    std::jthread one(save, "first.bin", 0x11, std::ref(first));
    std::jthread two(save, "second.bin", 0x22, std::ref(second));
  }
  EXPECT_TRUE(first.written());
  EXPECT_TRUE(second.written());
  EXPECT_EQ(Contents(folder_ / "first.bin"), std::vector<char>(1 << 20, 0x11));
  EXPECT_EQ(Contents(folder_ / "second.bin"), std::vector<char>(1 << 20, 0x22));
  EXPECT_EQ(Names(folder_), (std::set<std::string>{"first.bin", "second.bin"}));
}

// A file that appeared under the target's name while the new one was
// written is not replaced unchecked.
TEST_F(FileWriterTest, FileThatAppearedMeanwhileIsNotReplaced) {
  for (const bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed ? "unnamed" : "under its own name");
    const fs::path target = folder_ / "new.bin";
    const WriteResult result = WriteWholeFile(
        target, kNewBytes, {.unnamedFiles = unnamed, .beforeNaming = [this] { Write("new.bin", 1000, 0x33); }});
    EXPECT_EQ(result.status, WriteStatus::CannotWrite);
    EXPECT_EQ(result.error, EEXIST);
    EXPECT_EQ(Contents(target), kOldBytes);
    EXPECT_EQ(Names(folder_), std::set<std::string>{"new.bin"});
    fs::remove(target);
  }
}

}  // namespace
}  // namespace em5
