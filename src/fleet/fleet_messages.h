// The texts of a fleet scan that went wrong somewhere: a folder that could
// not be read, and an index that could not be used, with what was done
// instead. em5-cli prints them on stderr, the window in the tab's status line.
#pragma once

#include <string>
#include <string_view>

namespace em5::fleet {

// "папку не удалось прочитать (нет права на чтение)", after the folder's name.
std::string FolderFailureText(int error);

// Why SQLite refused, in words, from its result code (an extended code
// carries the primary one in its low byte).
std::string SqliteReasonText(int code);
// The reason given when Qt SQL reports a failure without SQLite's code.
inline constexpr std::string_view kDatabaseFailureText = "ошибка базы данных";

// Said of the index in every failure of it, and in em5-cli's help.
inline constexpr std::string_view kIndexIsACacheText =
    "Указатель — только ускоритель: его можно удалить, ничего не потеряв.";

// Why there is no index when none is named: no folder of caches, as
// neither XDG_CACHE_HOME nor HOME names one.
inline constexpr std::string_view kNoIndexPlaceText =
    "Указателю нет места: ни XDG_CACHE_HOME, ни HOME не указывают на папку.";

// What was being done with the index when it failed.
enum class IndexStep { Open, Read, Write };

// "Указатель FILE не удалось открыть: его занимает другая программа
// (database is locked). Указатель — только ускоритель: его можно удалить,
// ничего не потеряв." `detail`, SQLite's own words, only in parentheses and
// only when there are any.
std::string IndexFailureText(std::string_view file, IndexStep step, std::string_view reason,
                             std::string_view detail);

// Files that are not our index are refused and left as they are; neither
// message suggests deleting them.
// A database of another program (another application id, or tables not ours).
std::string ForeignDatabaseText(std::string_view file);
// A file that is not an SQLite database at all.
std::string NotDatabaseText(std::string_view file);

// Why PostgreSQL refused, in words, from the class of its SQLSTATE (the
// first two characters of the five); the server's own words follow it in
// parentheses. Empty code: the connection itself failed.
std::string PostgresReasonText(std::string_view sqlState);

// The shared index (a company's database) is not a cache: its failure ends
// the scan. "Общий указатель postgresql://… не удалось записать: связь с
// сервером потеряна (…). Записанное до сбоя сохранено, следующий просмотр
// дочитает остальное." The last sentence only for a failed write.
std::string SharedIndexFailureText(std::string_view address, IndexStep step, std::string_view reason,
                                   std::string_view detail);
// What a server's address looks like, when the one given is not one.
inline constexpr std::string_view kServerAddressFormText =
    "адрес указателя на сервере пишут так: postgresql://ПОЛЬЗОВАТЕЛЬ@СЕРВЕР[:ПОРТ]/БАЗА[?sslmode=…]";
inline constexpr std::string_view kPasswordInAddressText =
    "пароль в адресе указателя не принимается: задайте его в PGPASSWORD или в файле ~/.pgpass";
std::string UnknownAddressParameterText(std::string_view parameter);
std::string UnknownSslModeText(std::string_view mode);

// A database whose schema em5 holds tables of another program.
std::string ForeignSchemaText(std::string_view address);

// The index's failure and "Файлы прочитаны без указателя."
std::string ReadWithoutIndexText(std::string_view indexError);

}  // namespace em5::fleet
