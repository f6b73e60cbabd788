// The fixed texts of the decoding failures, one per block or counter section
// that fails its check in both copies.
#pragma once

#include <string_view>

namespace em5::messages {

// These texts are in Russian and stay in the source's encoding. The first two name the crane and
// limiter identification blocks.
inline constexpr std::string_view kCraneIdentificationFailed = "Сбой данных идентификации крана";
inline constexpr std::string_view kLimiterIdentificationFailed = "Сбой данных идентификации ограничителя";
inline constexpr std::string_view kCharacteristicNumberFailed = "Сбой данных характеристического числа";
inline constexpr std::string_view kLoadSpectrumFailed = "Сбой данных циклов нагружения";
// The power-on time and load time texts differ only in their closing words, the criterion of
// power-on versus load.
inline constexpr std::string_view kPowerOnTimeFailed =
    "Сбой данных времени наработки по признаку включения электропитания";
inline constexpr std::string_view kLoadTimeFailed = "Сбой данных времени наработки по признаку нагружения";
inline constexpr std::string_view kTotalMassFailed = "Сбой данных суммарной массы поднятых грузов";
// The current-day and previous-day texts differ only in their last word, the day they refer to.
inline constexpr std::string_view kCurrentDayFailed = "Сбой данных суммарной массы поднятых грузов за текущие сутки";
inline constexpr std::string_view kPreviousDayFailed =
    "Сбой данных суммарной массы поднятых грузов за предыдущие сутки";
inline constexpr std::string_view kMechanismTimesFailed = "Сбой данных продолжительности работы механизмов";

}  // namespace em5::messages
