// Whose a database file is, found before anything is written to it: em5's
// index carries its own application id in the database header; an index of
// an earlier em5, made before it was marked, is recognised by its one table.
// Anything else is another program's and is never changed.
#pragma once

#include <QString>

#include <cstdint>
#include <string_view>

namespace em5::fleet {

// The application id (PRAGMA application_id) of em5's index: the bytes "EM5I".
inline constexpr std::uint32_t kIndexApplicationId = 0x454D3549;

// The one table of the index.
inline constexpr std::string_view kIndexTable = "files";

// The user_version the index of an earlier em5 carried, before the index
// was marked and its version became the identity of its columns.
inline constexpr int kEarlierIndexVersion = 1;

enum class DatabaseOwner {
  Nobody,        // no file, an empty one, or a database without any table: it may become the index
  Index,         // marked as em5's index
  EarlierIndex,  // the index of an earlier em5: made anew
  OtherProgram,  // a database of another program, or one not provably ours beside SQLite's files: refused
  NotDatabase,   // not an SQLite database at all: refused
  Unreadable,    // cannot be read: refused, `error` says why
};

struct OwnerCheck {
  DatabaseOwner owner = DatabaseOwner::Nobody;
  int error = 0;  // for Unreadable: the errno, or kNotRegularFile
};

// Reads the file's database header (its first 100 bytes) directly. A file
// with SQLite's write-ahead log, its shared memory or a rollback journal
// beside it (or those alone) is another program's unless the header carries
// our application id: what SQLite would read from them cannot be seen
// without writing. Only a database without any application id and without
// such files is opened, through a connection that tells SQLite the file is
// immutable: it takes no lock, creates nothing beside the file and writes
// nothing, and sees all that SQLite would.
OwnerCheck OwnerOf(const QString& path);

// A name of its own for every Qt SQL connection: several may be open at
// once, on different threads.
QString NewConnectionName();

}  // namespace em5::fleet
