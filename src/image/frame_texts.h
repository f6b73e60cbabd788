// The texts into which a frame's fields are turned: the frame viewer's column
// of 24 rows and the operational report's line of 20 columns. Screen and print
// differ in the scale of the load sensor, the date form and the number form.
// Number texts take the decimal separator from the caller; nothing here reads
// the locale.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "frame.h"
#include "recorder_image.h"

namespace em5 {

class CycleState;

// Cell texts shared by the frame and overload viewers.
inline constexpr std::string_view kCheckPassedText = "НОРМА";
inline constexpr std::string_view kCheckFailedText = "БРАК";
inline constexpr std::string_view kBlankCellText = " ";

// Dangerous-voltage texts by status bits 0 to 2 (0 to 6).
inline constexpr std::array<std::string_view, 7> kVoltageTexts = {
    " ", "ЛЭП 0.22-1кВ", "ЛЭП 6.0-10кВ", "ЛЭП 20-35кВ", "ЛЭП 110-450кВ", "ЛЭП 500-750кВ", "РПК",
};

inline constexpr std::size_t kFrameViewerRowCount = 24;
inline constexpr std::array<std::string_view, kFrameViewerRowCount> kFrameViewerRowHeadings = {
    "Номер кадра",
    "Дата",
    "Время",
    "Угол стрелы",
    "Длина стрелы",
    "Вылет",
    "Датчик нагрузки",
    "Масса груза",
    "Азимут",
    "Ветер",
    "Опасное напряжение",
    "Работа в настройке",
    "Цикл",
    "Температура",
    "Таблица режима",
    "Запасовка",
    "Загрузка,%",
    "Выходы 1",
    "Выходы 2",
    "Рукоятки",
    "Входы 1",
    "Входы 2",
    "Сообщения",
    "Контрольная сумма",
};
// Rows the viewer draws in colours of their own.
inline constexpr std::size_t kFrameVoltageRow = 10;
inline constexpr std::size_t kFrameModeRow = 11;
inline constexpr std::size_t kFrameCycleRow = 12;
inline constexpr std::size_t kFrameCheckRow = 23;

inline constexpr std::size_t kPrintedColumnCount = 20;
// A printed heading has one or two lines; a one-line heading has no second.
struct PrintedColumnHeading {
  std::string_view first;
  std::string_view second;
};
inline constexpr std::array<PrintedColumnHeading, kPrintedColumnCount> kPrintedColumnHeadings = {{
    {"№", "кадра"},     {"Дата", ""},       {"Время", ""},       {"AL", "гр"},        {"L", "м"},
    {"R", "м"},         {"P", "бар"},       {"Q", "т"},          {"Ga", "гр"},        {"V", "м/с"},
    {"БОС", ""},        {"Т", "гр"},        {"Реж./", "зап."},   {"M", "%"},          {"Вых.", "реле1"},
    {"Вых.", "реле 2"}, {"Руко-.", "ятки"}, {"Дискр.", "вх. 1"}, {"Дискр.", "вх. 2"}, {"Error", ""},
}};

using FrameViewerColumn = std::array<std::string, kFrameViewerRowCount>;
using PrintedFrameLine = std::array<std::string, kPrintedColumnCount>;

// hh:mm:ss, each part with a "0" in front below 10.
std::string FrameTimeText(const OperationalFrame& frame);

// Eight characters "1" or "0", bit 0 first: 0x01 gives 10000000.
std::string BitText(std::uint8_t byte);

// The voltage table's text for status bits 0 to 2. The table has no entry for
// 7; that code is written as its number, as unknown message codes are.
std::string VoltageText(std::uint8_t status);

// "НАСТРОЙКА" when bit 3 is clear, else "ВЫБОР РЕЖИМА" when bit 4 is set,
// else " ".
std::string_view ModeText(std::uint8_t status);

// "ВКЛЮЧЕНИЕ" for 1, any other code as its decimal number.
std::string MessageText(std::uint8_t message);

// Frame n's column of the frame viewer, rows 0 to 23. A valid frame's row 12
// comes from the cycle state, which it advances; an invalid frame shows its
// index, " " in rows 1 to 22 and "БРАК", and leaves the cycle state alone.
FrameViewerColumn FrameViewerColumnTexts(const RecorderImage& image, std::uint32_t n, CycleState& cycle,
                                         std::string_view decimalSeparator);

// The 20 texts of a valid frame's line in the operational report; an invalid
// frame has no line at all.
PrintedFrameLine PrintedFrameTexts(std::uint32_t n, const OperationalFrame& frame, std::string_view decimalSeparator);

// The texts above appended to a listing's buffer, from tables where they
// have few forms; PrintedFrameText writes column 0 to 19 of the line.
void AppendFrameTimeText(std::string& out, const OperationalFrame& frame);
void AppendBitText(std::string& out, std::uint8_t byte);
void AppendVoltageText(std::string& out, std::uint8_t status);
void AppendMessageText(std::string& out, std::uint8_t message);
void AppendPrintedFrameText(std::string& out, std::size_t column, std::uint32_t n, const OperationalFrame& frame,
                            std::string_view decimalSeparator);

}  // namespace em5
