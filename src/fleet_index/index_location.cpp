/*
 * Turns the text a user gives for the index into either an SQLite file path or a PostgreSQL server
 * address, and renders a server address back as text for messages. IsServerAddress decides by the
 * scheme before "://", and ParseIndexLocation then checks the address strictly, fills a
 * ServerAddress and accepts sslmode as its only query parameter. Any text without a known scheme
 * is taken as a file path unchanged.
 */
#include "index_location.h"

#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <array>
#include <string_view>

#include "fleet/fleet_messages.h"
#include "toolkit/qt_text.h"

namespace em5::fleet {

namespace {

constexpr std::array<std::string_view, 2> kServerSchemes = {"postgresql", "postgres"};
constexpr std::string_view kSslModeParameter = "sslmode";
// The client library's values of sslmode.
constexpr std::array<std::string_view, 6> kSslModes = {"disable", "allow",     "prefer",
                                                       "require", "verify-ca", "verify-full"};
// Given to QUrl::port as its default, so an address without a port can be told apart and given
// 5432.
constexpr int kNoPort = -1;
constexpr int kDefaultPort = 5432;

bool IsServerScheme(const QString& scheme) {
  return std::ranges::any_of(kServerSchemes, [&scheme](std::string_view known) { return scheme == ToQString(known); });
}

}  // namespace

QString IndexLocation::name() const {
  if (!server) return file;
  QString address = QStringLiteral("postgresql://");
  if (!server->user.isEmpty()) address += server->user + "@";
  address += server->host;
  if (server->port != kDefaultPort) address += ":" + QString::number(server->port);
  address += "/" + server->database;
  if (!server->sslMode.isEmpty()) address += "?" + ToQString(kSslModeParameter) + "=" + server->sslMode;
  return address;
}

bool IsServerAddress(const QString& given) {
  const qsizetype colon = given.indexOf(QStringLiteral("://"));
  return colon > 0 && IsServerScheme(given.left(colon).toLower());
}

std::variant<IndexLocation, std::string> ParseIndexLocation(const QString& given) {
  if (!IsServerAddress(given)) return IndexLocation{.file = given, .server = {}};
  const QUrl url(given, QUrl::StrictMode);
  // The path "/fleet" gives "fleet"; an empty path, or one with a further slash such as "/a/b", is
  // refused below.
  const QString database = url.path().mid(1);
  if (!url.isValid() || url.host().isEmpty() || database.isEmpty() || database.contains('/') ||
      url.hasFragment()) {
    return std::string(kServerAddressFormText);
  }
  // "user:secret@" or "user:@": a password, even an empty one, stays out of addresses.
  if (url.userInfo().contains(':')) return std::string(kPasswordInAddressText);
  ServerAddress server{.user = url.userName(),
                       .host = url.host(),
                       .port = url.port(kNoPort) == kNoPort ? kDefaultPort : url.port(),
                       .database = database,
                       .sslMode = {}};
  // Any key but sslmode refuses the whole address, and so does an unknown sslmode value; when
  // sslmode is given twice, the last value is kept.
  for (const auto& [key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
    if (key != ToQString(kSslModeParameter)) return UnknownAddressParameterText(ToUtf8(key));
    if (std::ranges::none_of(kSslModes, [&value](std::string_view mode) { return value == ToQString(mode); })) {
      return UnknownSslModeText(ToUtf8(value));
    }
    server.sslMode = value;
  }
  return IndexLocation{.file = {}, .server = server};
}

}  // namespace em5::fleet
