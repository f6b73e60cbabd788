// Where the index lives, as the user names it: an SQLite file of this
// machine (a cache of its files), or a database on a PostgreSQL server that
// a company shares, by its address
// postgresql://USER@HOST[:PORT]/DB[?sslmode=…] (also postgres://). The
// address never holds the password: the server's client library takes it
// from PGPASSWORD or ~/.pgpass, so that no command line, setting or message
// shows it.
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <variant>

namespace em5::fleet {

struct ServerAddress {
  QString user;  // empty: the client library's default, the name of the user logged in
  QString host;
  int port = 5432;
  QString database;
  QString sslMode;  // empty: the client library's default
};

struct IndexLocation {
  QString file;                         // the SQLite file, when not on a server
  std::optional<ServerAddress> server;  // the shared database
  // How messages name it: the file, or the address as given, without a password.
  QString name() const;
  bool shared() const { return server.has_value(); }
};

// Whether the text names a server (postgresql:// or postgres://) rather than a file.
bool IsServerAddress(const QString& given);

// The location the text names, or why that address cannot be used.
std::variant<IndexLocation, std::string> ParseIndexLocation(const QString& given);

}  // namespace em5::fleet
