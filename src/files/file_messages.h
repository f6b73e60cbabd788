// The fixed texts of opening a file and of writing one, and the reasons a
// file could not be opened, read or written, in words.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace em5 {

struct WriteResult;

namespace messages {

inline constexpr std::string_view kFileCannotBeOpened = "Файл не удалось открыть!";
inline constexpr std::string_view kFileDamaged = "Файл поврежден или изменен";
inline constexpr std::string_view kFileCannotBeOpenedForWriting = "Файл не удалось открыть для записи!";
inline constexpr std::string_view kFileCannotBeWritten = "Файл не удалось записать!";
// After the name of a file whose image was not accepted, wherever something
// of it is shown or printed.
inline constexpr std::string_view kNotAcceptedMark = " (файл поврежден или изменен)";
// The verdict on a file whose size is neither a raw dump's nor an archive's.
inline constexpr std::string_view kSizeOfNoForm = "размер не совпадает ни с дампом, ни с архивом";

}  // namespace messages

// Reasons of our own beside the errno values.
inline constexpr int kNotRegularFile = -1;  // a pipe, a device or a socket
inline constexpr int kWriteProtected = -2;  // a file without any write permission bit
inline constexpr int kNotPainted = -3;      // the document could not be drawn into the file
inline constexpr int kAppendOnlyFolder = -4;  // a folder where files may be added but never renamed or removed
inline constexpr int kUntrustedLink = -5;     // another user's symbolic link in a sticky folder anyone may write
inline constexpr int kReadInThisRun = -6;     // the very file the command reads

// Why a file could not be opened, read or written, for programs: the
// system's name of the errno value ("ENOENT") or em5's own ("write-protected").
std::string ErrorKey(int error);
// Why a file could not be opened or read, in words: "файл не найден".
std::string ReadErrorText(int error);
// Why a file could not be written, in words: "нет места на устройстве".
std::string WriteErrorText(int error);

// "не хватает 8421590 байт до архива" or "лишние 10 байт после архива не
// прочитаны": how a file of no form's size differs from an archive.
std::string SizeDifferenceText(std::uint64_t size);

}  // namespace em5
