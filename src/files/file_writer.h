// The one way em5 writes a file, whatever it holds (an archive, a raw
// sample, a PDF, a picture, a CSV): the whole file or nothing. The bytes go
// into a new file beside the target; only once every write and the flush to
// disk have succeeded does the new file take the target's name, and the
// folder is flushed after. A failure at any step leaves the target as it was
// and no file of ours behind, and says why.
//
// A new file under a name of its own (".em5-" and twelve hexadecimal digits,
// ".tmp") is held locked while it is written. Should a write be killed
// outright, the first write of a later run into the same folder removes such
// files that no living write holds.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "files/file_messages.h"

namespace em5 {

enum class WriteStatus {
  Written,
  CannotCreate,  // the target may not be replaced, or no new file could be made: nothing was written
  CannotWrite,   // a write, the flush or the naming failed: the target is as it was, unless only the
                 // last flush, that of the folder, failed
};

struct WriteResult {
  WriteStatus status = WriteStatus::Written;
  // The errno of the call that failed, or a reason of our own
  // (file_messages.h); 0 when written.
  int error = 0;
  bool written() const { return status == WriteStatus::Written; }
};

// A file by its device and inode, whatever names lead to it.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// From now on no write of this process replaces the file, under any name
// (a symbolic or a hard link): a command never writes over what it reads.
void ProtectInput(FileIdentity file);

// Where tests step into a write.
struct WriteSeams {
  // False writes under a name of its own, as on file systems without
  // unnamed files (vfat, exFAT, NFS, CIFS).
  bool unnamedFiles = true;
  // Runs once the data is on disk, before the new file takes the target's name.
  std::function<void()> beforeNaming;
};

// A file being written in place of `target`. A symbolic link is followed
// and kept, as the kernel's protected-symlinks rule allows: in a sticky
// folder that anyone may write, only a link of the caller's or of the
// folder's owner. An existing target must be a regular file with a write
// permission bit (a write-protected file is refused even to the superuser)
// that the user may write, and no input of this process (ProtectInput); the
// new file keeps its permissions and, where the process may give it, its
// owner. The new file has no name where the file system allows it and /proc
// lets it be named later; elsewhere a name no other save uses, made
// exclusively. A folder where files may only be added (chattr +a) could
// neither rename nor remove such a file: there only an unnamed file that
// replaces nothing is written.
class NewFile {
 public:
  explicit NewFile(const std::filesystem::path& target, WriteSeams seams = {});
  // Standard output in place of a file, for a document sent down a pipe:
  // every write is checked the same way; there is nothing to name.
  struct StandardOutput {};
  explicit NewFile(StandardOutput);
  // Removes the new file unless it was committed.
  ~NewFile();
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  // Appends the bytes; after the first failure nothing more is written.
  bool write(std::span<const std::uint8_t> bytes);
  bool write(std::string_view text);
  // Marks the file failed for a reason of the caller's (kNotPainted).
  void fail(int error);
  // The outcome so far: Written while nothing has failed.
  const WriteResult& result() const { return result_; }

  // Flushes the file, gives it the target's name and flushes the folder.
  WriteResult commit();

 private:
  // Makes the new file, locked: unnamed where it may be named later, else
  // under a name of its own.
  void create(bool appendOnly);
  bool name();
  // Lets an interruption remove the new file while it has a name of its own.
  void markUnfinished();
  void discard();

  WriteSeams seams_;
  WriteResult result_;
  std::filesystem::path folderPath_;
  int folder_ = -1;
  int file_ = -1;
  std::string name_;             // the target's name in its folder
  std::string temporaryName_;    // the new file's own name; empty while it has none
  std::string temporaryPath_;    // the same with its folder, for removal on an interruption
  int unfinishedSlot_ = -1;      // where the interruption finds it; -1 when it is not there
  bool replacing_ = false;
  bool standardOutput_ = false;
  unsigned replacedMode_ = 0;
  unsigned replacedOwner_ = 0;
  unsigned replacedGroup_ = 0;
  bool committed_ = false;
};

// Writes bytes already in memory as the whole file.
WriteResult WriteWholeFile(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                           WriteSeams seams = {});

// From now on every signal that would end the program and may be caught
// (SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE and the rest) first removes the
// named new files of the writes under way, then ends the program as it would
// have: an interrupted program leaves nothing behind. A signal that is
// ignored (nohup) or has a handler already keeps it. (An unnamed new file
// goes with the process by itself.)
void RemoveUnfinishedFileOnInterruption();

}  // namespace em5
