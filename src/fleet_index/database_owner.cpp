#include "database_owner.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <string>
#include <string_view>

#include "files/file_messages.h"
#include "fleet/fleet_scan.h"

namespace em5::fleet {

namespace {

// The database header at the start of every SQLite database file
// (sqlite.org/fileformat.html, "The Database Header"): the magic text, and
// the user version and the application id as big-endian 32-bit numbers.
constexpr std::size_t kHeaderSize = 100;
constexpr std::string_view kMagic{"SQLite format 3\0", 16};
constexpr std::size_t kUserVersionOffset = 60;
constexpr std::size_t kApplicationIdOffset = 68;

// The first columns of the earlier em5's index: the path and the first
// parts of the stamp, as it wrote them.
constexpr std::array<std::string_view, 3> kEarlierLeadingColumns = {"path", "size", "modifiedNs"};
// How SQLite names the index it keeps for a table's primary key, before the
// table's name.
constexpr std::string_view kAutomaticIndexPrefix = "sqlite_autoindex_";

using Header = std::array<char, kHeaderSize>;

std::uint32_t ReadU32be(const Header& header, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = at; i < at + 4; ++i) value = value << 8 | static_cast<unsigned char>(header[i]);
  return value;
}

// Reads as much of the header as the file holds; `read` is how much.
int ReadHeader(int file, Header& header, std::size_t& read) {
  read = 0;
  while (read < header.size()) {
    const ssize_t got = ::pread(file, header.data() + read, header.size() - read, static_cast<off_t>(read));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno;
    if (got == 0) break;
    read += static_cast<std::size_t>(got);
  }
  return 0;
}

// The URI of a database opened as immutable and read-only: every byte of
// the path but the unreserved ones and '/' percent-encoded, so that any name
// passes as the bytes it is.
QString ImmutableUri(const QString& path) {
  return "file:" + QString::fromLatin1(QFile::encodeName(path).toPercentEncoding("/")) + "?mode=ro&immutable=1";
}

// Whether the objects of a database are the one table of an earlier em5's
// index, with the index SQLite keeps for its primary key, and the table's
// columns begin as every em5 index's did.
bool HoldsEarlierIndex(QSqlQuery& query) {
  const std::string automaticIndex = std::string(kAutomaticIndexPrefix) + std::string(kIndexTable) + "_";
  bool table = false;
  if (!query.exec("SELECT type, name FROM sqlite_master")) return false;
  while (query.next()) {
    const std::string name = query.value(1).toString().toStdString();
    if (query.value(0).toString() == "table" && name == kIndexTable) {
      table = true;
    } else if (query.value(0).toString() != "index" || !name.starts_with(automaticIndex)) {
      return false;
    }
  }
  if (!table || !query.exec(QString("PRAGMA table_info(%1)").arg(QString::fromUtf8(kIndexTable)))) return false;
  for (const std::string_view column : kEarlierLeadingColumns) {
    if (!query.next() || query.value(1).toString().toStdString() != column) return false;
  }
  return true;
}

// Whose a database without an application id is, from what it holds.
DatabaseOwner OwnerOfUnmarked(const QString& path, std::uint32_t userVersion) {
  const QString connection = NewConnectionName();
  DatabaseOwner owner = DatabaseOwner::OtherProgram;
  {
    QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", connection);
    database.setConnectOptions("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI");
    database.setDatabaseName(ImmutableUri(path));
    if (database.open()) {
      QSqlQuery query(database);
      const bool empty =
          query.exec("SELECT count(*) FROM sqlite_master") && query.next() && query.value(0).toInt() == 0;
      if (empty && userVersion == 0) {
        owner = DatabaseOwner::Nobody;
      } else if (userVersion == kEarlierIndexVersion && HoldsEarlierIndex(query)) {
        owner = DatabaseOwner::EarlierIndex;
      }
    }
    database.close();
  }
  QSqlDatabase::removeDatabase(connection);
  return owner;
}

// Whether SQLite keeps a file of its own beside the database: a write-ahead
// log, its shared memory or a rollback journal. SQLite reads the database
// with them (a log not yet checkpointed, left by a program that is open or
// crashed, holds tables the file itself lacks), so the file alone does not
// show what the database holds, and its owner cannot be told from it.
bool HasCompanions(const QByteArray& database) {
  for (const std::string_view ending : kDatabaseCompanions) {
    const QByteArray companion = database + QByteArray(ending.data(), static_cast<qsizetype>(ending.size()));
    struct stat status {};
    if (::lstat(companion.constData(), &status) == 0) return true;
  }
  return false;
}

bool IsDatabaseHeader(const Header& header, std::size_t read) {
  return read == header.size() && std::string_view(header.data(), kMagic.size()) == kMagic;
}

}  // namespace

OwnerCheck OwnerOf(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  const bool companions = HasCompanions(name);
  const int file = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (file < 0 && errno == ENOENT) return companions ? OwnerCheck{DatabaseOwner::OtherProgram} : OwnerCheck{};
  if (file < 0) return {DatabaseOwner::Unreadable, errno};
  Header header{};
  std::size_t read = 0;
  struct stat status {};
  int error = ::fstat(file, &status) != 0 ? errno : 0;
  if (error == 0 && !S_ISREG(status.st_mode)) error = S_ISDIR(status.st_mode) ? EISDIR : kNotRegularFile;
  if (error == 0) error = ReadHeader(file, header, read);
  ::close(file);
  if (error != 0) return {DatabaseOwner::Unreadable, error};
  const bool database = IsDatabaseHeader(header, read);
  // Only our own mark makes a database ours whatever lies beside it.
  if (database && ReadU32be(header, kApplicationIdOffset) == kIndexApplicationId) return {DatabaseOwner::Index};
  if (companions) return {DatabaseOwner::OtherProgram};
  if (read == 0) return {};
  if (!database) return {DatabaseOwner::NotDatabase};
  if (ReadU32be(header, kApplicationIdOffset) != 0) return {DatabaseOwner::OtherProgram};
  return {OwnerOfUnmarked(path, ReadU32be(header, kUserVersionOffset))};
}

QString NewConnectionName() {
  static std::atomic<unsigned> made{0};
  return QString("em5-fleet-index-%1").arg(made++);
}

}  // namespace em5::fleet
