/*
 * Turns the fleet scan's failures into Russian sentences for the user. Small tables map an errno,
 * an SQLite result code or a PostgreSQL SQLSTATE class to a reason. The *ReasonText functions pick
 * that reason, and IndexFailureText or SharedIndexFailureText wrap it with the index's name, the
 * verb from VerbOf and the library's own words. A code that no table knows falls through to a
 * generic text carrying the raw code, so the reason is never empty. The other functions build
 * fixed sentences around one name, address or parameter.
 */
#include "fleet_messages.h"

#include <array>
#include <cerrno>

#include "files/file_messages.h"

namespace em5::fleet {

namespace {

// One known code and the words said for it. The same shape serves errno values and SQLite primary
// codes.
struct Reason {
  int code;
  std::string_view text;
};

// Where a folder's reason differs from a file's.
constexpr std::array<Reason, 2> kFolderReasons = {{
    {ENOENT, "такой папки нет"},
    {ENOTDIR, "это не папка"},
}};

// SQLite's primary result codes (sqlite3.h) that a scan may meet, said of
// the index.
constexpr std::array<Reason, 11> kSqliteReasons = {{
    {1, "ошибка в запросе к базе"},                 // SQLITE_ERROR
    {3, "нет доступа"},                             // SQLITE_PERM
    {5, "его занимает другая программа"},           // SQLITE_BUSY
    {6, "он заблокирован"},                         // SQLITE_LOCKED
    {7, "не хватает памяти"},                       // SQLITE_NOMEM
    {8, "он защищён от записи"},                    // SQLITE_READONLY
    {10, "ошибка ввода-вывода"},                    // SQLITE_IOERR
    {11, "он повреждён"},                           // SQLITE_CORRUPT
    {13, "нет места на устройстве"},                // SQLITE_FULL
    {14, "нет доступа к файлу или к его папке"},    // SQLITE_CANTOPEN
    {26, "это не база SQLite"},                     // SQLITE_NOTADB
}};
// Keeps the low byte of an extended SQLite code, which is where its primary code lives.
constexpr int kPrimaryCodeMask = 0xFF;

// Matched against the first two characters of a code rather than the whole code, so one entry
// covers a whole class.
struct StateReason {
  std::string_view stateClass;  // the first two characters of an SQLSTATE
  std::string_view text;
};

// PostgreSQL's classes of SQLSTATE (its manual, "PostgreSQL Error Codes")
// that a scan may meet, said of the shared index.
constexpr std::array<StateReason, 9> kPostgresReasons = {{
    {"08", "связь с сервером потеряна"},
    {"28", "сервер не принял имя или пароль"},
    {"3D", "такой базы данных на сервере нет"},
    {"42", "ошибка в запросе к базе или нет прав"},
    {"40", "запись не удалась из-за других записывающих"},
    {"53", "серверу не хватает ресурсов"},
    {"54", "превышен предел сервера"},
    {"57", "сервер остановлен или прервал работу"},
    {"58", "ошибка ввода-вывода на сервере"},
}};
// A failure without an SQLSTATE: the connection could not be made, was
// refused at login or was lost; the client library's words say which.
constexpr std::string_view kNoConnectionText = "сервер недоступен или не принял вход";

// Returns empty for a value outside the three steps, which leaves the sentence without a verb
// instead of failing.
std::string_view VerbOf(IndexStep step) {
  switch (step) {
    case IndexStep::Open:
      return "открыть";
    case IndexStep::Read:
      return "прочитать";
    case IndexStep::Write:
      return "записать";
  }
  return {};
}

}  // namespace

std::string FolderFailureText(int error) {
  std::string reason;
  // There is no break, so the last match would win, but the table holds each code only once.
  for (const Reason& known : kFolderReasons) {
    if (known.code == error) reason = known.text;
  }
  // Codes whose wording is the same for a folder as for a file get the file messages' text.
  if (reason.empty()) reason = ReadErrorText(error);
  return "папку не удалось прочитать (" + reason + ")";
}

std::string SqliteReasonText(int code) {
  // For example, an extended code of 261 masks to 5 and gets the busy reason. The fallback still
  // prints the unmasked 261.
  const int primary = code & kPrimaryCodeMask;
  for (const Reason& known : kSqliteReasons) {
    if (known.code == primary) return std::string(known.text);
  }
  return "ошибка SQLite " + std::to_string(code);
}

std::string IndexFailureText(std::string_view file, IndexStep step, std::string_view reason,
                             std::string_view detail) {
  std::string text = "Указатель " + std::string(file) + " не удалось " + std::string(VerbOf(step)) + ": ";
  text += reason;
  // The parentheses are added only when the library gave words, so an empty "()" never appears.
  if (!detail.empty()) text += " (" + std::string(detail) + ")";
  // Every failure of the local index ends with the reminder that it can be deleted without loss.
  return text + ". " + std::string(kIndexIsACacheText);
}

std::string PostgresReasonText(std::string_view sqlState) {
  // This is checked first because an empty code means no server answered, so no class could match.
  if (sqlState.empty()) return std::string(kNoConnectionText);
  for (const StateReason& known : kPostgresReasons) {
    // For example, "08006" yields "08" and the lost-connection text. A code shorter than two
    // characters matches no class and falls to the generic text.
    if (sqlState.substr(0, 2) == known.stateClass) return std::string(known.text);
  }
  return "ошибка PostgreSQL " + std::string(sqlState);
}

std::string SharedIndexFailureText(std::string_view address, IndexStep step, std::string_view reason,
                                   std::string_view detail) {
  std::string text = "Общий указатель " + std::string(address) + " не удалось " + std::string(VerbOf(step)) + ": ";
  text += reason;
  if (!detail.empty()) text += " (" + std::string(detail) + ")";
  text += ".";
  // There is no deletion hint, unlike IndexFailureText, because the shared index is not a cache.
  // Instead, a failed write says the rows written before it stay and the next scan reads the rest.
  if (step == IndexStep::Write) text += " Записанное до сбоя сохранено, следующий просмотр дочитает остальное.";
  return text;
}

std::string UnknownAddressParameterText(std::string_view parameter) {
  return "в адресе указателя параметр «" + std::string(parameter) + "» не принимается, только sslmode";
}

std::string UnknownSslModeText(std::string_view mode) {
  return "sslmode=" + std::string(mode) +
         " в адресе указателя не принимается: disable, allow, prefer, require, verify-ca или verify-full";
}

std::string ForeignSchemaText(std::string_view address) {
  return std::string(address) +
         ": схема em5 этой базы данных принадлежит другой программе, а не указателю em5; она оставлена как была.";
}

std::string ForeignDatabaseText(std::string_view file) {
  return std::string(file) + " — база данных другой программы, а не указатель em5: она оставлена как была.";
}

std::string NotDatabaseText(std::string_view file) {
  return std::string(file) + " — не база SQLite и не указатель em5: файл оставлен как был.";
}

std::string ReadWithoutIndexText(std::string_view indexError) {
  // Only a space is added here, so the index error is expected to end with its own full stop, as
  // IndexFailureText's text does.
  return std::string(indexError) + " Файлы прочитаны без указателя.";
}

}  // namespace em5::fleet
