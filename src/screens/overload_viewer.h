// The overload viewer on the tab "Перегрузки": StringGrid2 with ScrollBar2,
// seven overload records side by side under 7 row headings, and each
// record's column of texts, which em5-cli's listings print too.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "image/pointers.h"
#include "image/recorder_image.h"
#include "screens/record_viewer.h"

namespace em5 {

// Rows of a record's column.
namespace overload_row {
inline constexpr std::size_t kIndex = 0, kLoadPercent = 1, kDate = 2, kRatedLoad = 3, kRadius = 4, kModeTable = 5,
                             kCheck = 6, kCount = 7;
}  // namespace overload_row

inline constexpr std::array<std::string_view, overload_row::kCount> kOverloadRowHeadings = {
    "Номер кадра", "Загрузка,%", "Дата", "Номинальный груз", "Вылет", "Таблица режима", "Контр.сумма",
};

// Every cell navy, two pixels from the left and the top.
CellLook OverloadCellLook(std::size_t row, std::size_t column);

inline constexpr ViewerTable kOverloadViewerTable{
    .grid = "StringGrid2",
    .scrollBar = "ScrollBar2",
    .rowHeadings = kOverloadRowHeadings,
    .recordsShown = kOverloadsShown,
    .lastPosition = kLastOverloadPosition,
    .columnCount = 9,
    .columnsSharingWidth = 8,
    .panel = {.width = 950, .height = 185},
    .scrollBarHeight = 17,
    .look = OverloadCellLook,
};

using OverloadColumn = std::array<std::string, overload_row::kCount>;

// Record k's column: index, load, date, rated load, radius, mode table and
// "НОРМА"; an invalid record shows " " in rows 1 to 5 and "БРАК".
void FillOverloadColumn(std::span<std::string, overload_row::kCount> rows, const RecorderImage& image,
                        std::uint32_t k, std::string_view decimalSeparator);

class OverloadViewer final : public RecordViewer {
 public:
  OverloadViewer(const Session& session, std::string_view decimalSeparator);

 private:
  void fillColumn(std::uint32_t record, std::span<std::string> rows) const override;

  std::string decimalSeparator_;
};

}  // namespace em5
