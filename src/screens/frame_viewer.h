// The frame viewer on the tab "Оперативная": StringGrid1 with ScrollBar1,
// six frames side by side under 24 row headings, the cycle row, the colours
// of its cells, and each frame's column of texts, which em5-cli's listings
// print too.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "analysis/working_cycles.h"
#include "image/pointers.h"
#include "image/recorder_image.h"
#include "screens/record_viewer.h"

namespace em5 {

// Rows of a frame's column.
namespace frame_row {
inline constexpr std::size_t kIndex = 0, kDate = 1, kTime = 2, kFirstScaled = 3, kVoltage = 10, kMode = 11,
                             kCycle = 12, kTemperature = 13, kModeTable = 14, kReeving = 15, kLoadPercent = 16,
                             kFirstBits = 17, kMessage = 22, kCheck = 23, kCount = 24;
}  // namespace frame_row

inline constexpr std::array<std::string_view, frame_row::kCount> kFrameRowHeadings = {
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

inline constexpr std::string_view kCycleStartText = "ЦИКЛ";

// Rows 10 and 11 red and row 12 green at the cell's top edge, the heading
// column black one pixel down, every other cell navy two pixels down.
CellLook FrameCellLook(std::size_t row, std::size_t column);

inline constexpr ViewerTable kFrameViewerTable{
    .grid = "StringGrid1",
    .scrollBar = "ScrollBar1",
    .rowHeadings = kFrameRowHeadings,
    .recordsShown = kFramesShown,
    .lastPosition = kLastFramePosition,
    .columnCount = 9,
    .columnsSharingWidth = 7,
    .panel = {.width = 950, .height = 490},
    .scrollBarHeight = 25,
    .look = FrameCellLook,
};

using FrameColumn = std::array<std::string, frame_row::kCount>;

// Frame n's column: its index, and for a valid frame its texts, the cycle
// row and "НОРМА"; an invalid frame shows " " in rows 1 to 22 and "БРАК".
// The cycle row shows "ЦИКЛ" on the first frame of a cycle and on a later
// frame of another day of month than the first; on the same day the time
// since the first frame (DurationText); " " outside a cycle. It depends on
// the image alone, not on which frames were shown before.
void FillFrameColumn(std::span<std::string, frame_row::kCount> rows, const RecorderImage& image,
                     const WorkingCycles& cycles, std::uint32_t n, std::string_view decimalSeparator);

class FrameViewer final : public RecordViewer {
 public:
  FrameViewer(const Session& session, std::string_view decimalSeparator);

 private:
  void fillColumn(std::uint32_t record, std::span<std::string> rows) const override;

  std::string decimalSeparator_;
};

}  // namespace em5
