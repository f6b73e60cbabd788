// The one table of every failure em5 reports about a file: its stable code
// for programs that read em5-cli's JSON, the Russian text the window shows
// for it, and where it lies. The window, the documents, the fleet and em5-cli
// word a failure from here; texts change with the language, codes never do.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_messages.h"
#include "image/failure.h"

namespace em5 {

struct WriteResult;

struct FailureRow {
  FailureCode code;
  std::string_view key;   // the stable code
  std::string_view text;  // the message, or the start of it that its reason follows
  FailurePlace place;
};

inline constexpr std::string_view kCraneIdentificationFailed = "Сбой данных идентификации крана";
inline constexpr std::string_view kLimiterIdentificationFailed = "Сбой данных идентификации ограничителя";

// clang-format off
inline constexpr std::array<FailureRow, 15> kFailureRows = {{
    {FailureCode::CraneIdentification, "crane-identification", kCraneIdentificationFailed, FailurePlace::BothCopies},
    {FailureCode::LimiterIdentification, "limiter-identification", kLimiterIdentificationFailed, FailurePlace::BothCopies},
    {FailureCode::CharacteristicNumber, "characteristic-number", "Сбой данных характеристического числа", FailurePlace::BothCopies},
    {FailureCode::LoadSpectrum, "load-spectrum", "Сбой данных циклов нагружения", FailurePlace::BothCopies},
    {FailureCode::PowerOnTime, "power-on-time", "Сбой данных времени наработки по признаку включения электропитания", FailurePlace::BothCopies},
    {FailureCode::LoadTime, "load-time", "Сбой данных времени наработки по признаку нагружения", FailurePlace::BothCopies},
    {FailureCode::TotalMass, "total-mass", "Сбой данных суммарной массы поднятых грузов", FailurePlace::BothCopies},
    {FailureCode::CurrentDayMass, "current-day-mass", "Сбой данных суммарной массы поднятых грузов за текущие сутки", FailurePlace::BothCopies},
    {FailureCode::PreviousDayMass, "previous-day-mass", "Сбой данных суммарной массы поднятых грузов за предыдущие сутки", FailurePlace::BothCopies},
    {FailureCode::MechanismTimes, "mechanism-times", "Сбой данных продолжительности работы механизмов", FailurePlace::BothCopies},
    {FailureCode::ImageSum, "image-sum", messages::kFileDamaged, FailurePlace::Image},
    {FailureCode::Size, "size", messages::kSizeOfNoForm, FailurePlace::File},
    {FailureCode::CannotOpen, "cannot-open", messages::kFileCannotBeOpened, FailurePlace::File},
    {FailureCode::CannotCreate, "cannot-create", messages::kFileCannotBeOpenedForWriting, FailurePlace::File},
    {FailureCode::CannotWrite, "cannot-write", messages::kFileCannotBeWritten, FailurePlace::File},
}};
// clang-format on

constexpr bool RowsInCodeOrder() {
  for (std::size_t i = 0; i < kFailureRows.size(); ++i) {
    if (static_cast<std::size_t>(kFailureRows[i].code) != i) return false;
  }
  return true;
}
static_assert(RowsInCodeOrder(), "the row of a failure code is found by its value");

constexpr const FailureRow& FailureRowOf(FailureCode code) { return kFailureRows[static_cast<std::size_t>(code)]; }

// "both-copies", "image" or "file", as JSON names the places.
std::string_view FailurePlaceKey(FailurePlace place);

// The failures of a file: its image sum, a size of neither form's, and one
// that could not be opened or read, created or written.
Failure ImageSumFailure();
Failure SizeFailureOf(std::uint64_t size);
Failure ReadFailureOf(int error);
// None for a file written.
std::optional<Failure> WriteFailureOf(const WriteResult& result);

// The fixed text, as the window's message box shows it: "Файл не удалось открыть!".
std::string_view FailureText(const Failure& failure);
// What follows the fixed text in brackets, in words: "файл не найден",
// "6 байт"; empty where there is nothing to add.
std::string FailureReason(const Failure& failure);
// The text and its reason: "Файл не удалось открыть! (файл не найден)".
std::string FailureMessage(const Failure& failure);
// The messages of failures one after another, for a table's cell: "…; …".
std::string FailureMessages(std::span<const Failure> failures);

// The verdict on a file, from the failures the open command found: a file
// whose size is no form's has the size failure first, in place of the image
// sum's when it is not accepted (such a file is no damaged archive, and
// counts as none); an accepted longer file keeps its verdict with the size
// said.
std::vector<Failure> VerdictFailures(std::vector<Failure> found, std::uint64_t size, bool accepted);

}  // namespace em5
