#include "fleet_messages.h"

#include <array>
#include <cerrno>

#include "files/file_messages.h"

namespace em5::fleet {

namespace {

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
constexpr int kPrimaryCodeMask = 0xFF;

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
  for (const Reason& known : kFolderReasons) {
    if (known.code == error) reason = known.text;
  }
  if (reason.empty()) reason = ReadErrorText(error);
  return "папку не удалось прочитать (" + reason + ")";
}

std::string SqliteReasonText(int code) {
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
  if (!detail.empty()) text += " (" + std::string(detail) + ")";
  return text + ". " + std::string(kIndexIsACacheText);
}

std::string ForeignDatabaseText(std::string_view file) {
  return std::string(file) + " — база данных другой программы, а не указатель em5: она оставлена как была.";
}

std::string NotDatabaseText(std::string_view file) {
  return std::string(file) + " — не база SQLite и не указатель em5: файл оставлен как был.";
}

std::string ReadWithoutIndexText(std::string_view indexError) {
  return std::string(indexError) + " Файлы прочитаны без указателя.";
}

}  // namespace em5::fleet
