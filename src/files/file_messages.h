// The fixed texts of the open command and of saving an archive.
#pragma once

#include <string_view>

namespace em5::messages {

inline constexpr std::string_view kFileCannotBeOpened = "Файл не удалось открыть!";
inline constexpr std::string_view kFileDamaged = "Файл поврежден или изменен";
inline constexpr std::string_view kFileCannotBeOpenedForWriting = "Файл не удалось открыть для записи!";
inline constexpr std::string_view kFileCannotBeWritten = "Файл не удалось записать!";

}  // namespace em5::messages
