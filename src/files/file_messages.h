// The fixed texts of opening a file and of writing one, and the reasons a
// file could not be opened, read or written, in words.
#pragma once

#include <string>
#include <string_view>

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

}  // namespace messages

// Reasons of our own beside the errno values.
inline constexpr int kNotRegularFile = -1;  // a pipe, a device or a socket
inline constexpr int kWriteProtected = -2;  // a file without any write permission bit
inline constexpr int kNotPainted = -3;      // the document could not be drawn into the file

// Why a file could not be opened or read, in words: "файл не найден".
std::string ReadErrorText(int error);
// Why a file could not be written, in words: "нет места на устройстве".
std::string WriteErrorText(int error);

// "Файл не удалось открыть! (reason)".
std::string ReadFailureText(int error);
// "Файл не удалось открыть для записи! (reason)" or "Файл не удалось
// записать! (reason)"; empty for a file written.
std::string WriteFailureText(const WriteResult& result);

}  // namespace em5
