/*
 * Words the reasons a file could not be opened, read or written. Each errno value or em5's own
 * negative code is looked up in one table that holds separate read and write wording; a write
 * without its own wording falls back to the read wording, and anything unlisted becomes "системная
 * ошибка" with the errno's name or number. ErrorKey gives programs a stable key, em5's own names
 * first. SizeDifferenceText measures a file against the archive's size.
 */
#include "files/file_messages.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "files/file_writer.h"
#include "files/image_file.h"
#include "image/layout.h"

namespace em5 {

namespace {

// The errno values that opening, reading and writing give most, in words;
// `writing` where a write failure needs other words than a read failure.
struct Reason {
  int error;
  // An empty view means the row has no wording for that direction.
  std::string_view reading;
  std::string_view writing;
};
// The first matching row with non-empty text wins; EACCES and EPERM share their words, as do
// ETXTBSY and EBUSY.
constexpr Reason kReasons[] = {
    {ENOENT, "файл не найден", "папка не найдена"},
    {EACCES, "нет права на чтение", "нет права на запись"},
    {EPERM, "нет права на чтение", "нет права на запись"},
    {EISDIR, "это папка, а не файл", {}},
    {kNotRegularFile, "это не обычный файл", {}},
    {kWriteProtected, {}, "файл защищён от записи"},
    {kNotPainted, {}, "документ не удалось нарисовать"},
    {kAppendOnlyFolder, {}, "в папке можно только добавлять файлы"},
    {kUntrustedLink, {}, "символическая ссылка другого пользователя в общей папке"},
    {kReadInThisRun, {}, "это файл, который команда читает"},
    {ELOOP, "слишком много символических ссылок", {}},
    {ENAMETOOLONG, "слишком длинное имя", {}},
    {ENOTDIR, "часть пути — не папка", {}},
    {EIO, "ошибка ввода-вывода", {}},
    {ENOSPC, {}, "нет места на устройстве"},
    {EDQUOT, {}, "превышена дисковая квота"},
    {EFBIG, {}, "файл больше допустимого размера"},
    {EROFS, {}, "файловая система только для чтения"},
    {EEXIST, {}, "файл с этим именем появился во время записи"},
    {ETXTBSY, {}, "файл занят"},
    {EBUSY, {}, "файл занят"},
};

// The errno's symbolic name where the C library knows it (glibc does), else its number.
std::string ErrorName(int error) {
#if defined(__GLIBC__)
  // A null name falls through to the plain number, as does every system without glibc.
  if (const char* name = ::strerrorname_np(error)) return name;
#endif
  return std::to_string(error);
}

// em5's own reasons by a stable name, as the system names its errno values.
struct OwnReason {
  int error;
  std::string_view key;
};
constexpr OwnReason kOwnReasons[] = {
    {kNotRegularFile, "not-regular-file"}, {kWriteProtected, "write-protected"},
    {kNotPainted, "not-painted"},          {kAppendOnlyFolder, "append-only-folder"},
    {kUntrustedLink, "untrusted-link"},    {kReadInThisRun, "read-in-this-run"},
};

std::string SystemErrorText(int error) { return "системная ошибка " + ErrorName(error); }

}  // namespace

// em5's own codes are checked first, since the system has no names for these negative values.
std::string ErrorKey(int error) {
  for (const OwnReason& reason : kOwnReasons) {
    if (reason.error == error) return std::string(reason.key);
  }
  return ErrorName(error);
}

std::string ReadErrorText(int error) {
  for (const Reason& reason : kReasons) {
    if (reason.error == error && !reason.reading.empty()) return std::string(reason.reading);
  }
  return SystemErrorText(error);
}

std::string WriteErrorText(int error) {
  for (const Reason& reason : kReasons) {
    if (reason.error != error) continue;
    if (!reason.writing.empty()) return std::string(reason.writing);
    // A row with read wording only, such as EISDIR, gives the same words for a write.
    if (!reason.reading.empty()) return std::string(reason.reading);
  }
  return SystemErrorText(error);
}

std::string SizeDifferenceText(std::uint64_t size) {
  // A size below the archive's counts the missing bytes, kImageSize − 6 for a 6-byte file;
  // otherwise the surplus past the archive is counted, as those bytes are never read.
  if (size < layout::kImageSize) return "не хватает " + std::to_string(layout::kImageSize - size) + " байт до архива";
  return "лишние " + std::to_string(size - layout::kImageSize) + " байт после архива не прочитаны";
}

}  // namespace em5
