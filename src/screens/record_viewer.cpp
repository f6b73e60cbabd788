/*
 * Keeps a viewer's scroll position, its marked record and a cache of cell texts, and tells each
 * attached view of a change. setPosition clamps and calls redraw, which only records where to draw
 * from; the first cell asked for afterwards fills every record column through the subclass's
 * fillColumn.
 */
#include "record_viewer.h"

#include <algorithm>

namespace em5 {

namespace {

// Room a table keeps free around its rows and columns.
constexpr int kGridSlack = 10;

}  // namespace

// Integer division: a 110-pixel-high table of 4 rows gives (110 - 10) / 4 = 25; GridHeightFor with
// 25 gives 110 back.
Size GridCellSize(const ViewerTable& table, Size grid) {
  const int rows = static_cast<int>(table.rowHeadings.size());
  return {.width = (grid.width - kGridSlack) / table.columnsSharingWidth, .height = (grid.height - kGridSlack) / rows};
}

int GridHeightFor(const ViewerTable& table, int rowHeight) {
  return static_cast<int>(table.rowHeadings.size()) * rowHeight + kGridSlack;
}

RecordViewer::RecordViewer(const ViewerTable& table, const Session& session)
    : table_(table), session_(session), cells_(table.recordsShown * table.rowHeadings.size()) {}

bool RecordViewer::setPosition(std::int64_t position) {
  // Clamped before the cast, so a negative position, as showInContext gives record 1 (1 - 3 = -2),
  // becomes 0.
  const auto limited = static_cast<std::uint32_t>(std::clamp<std::int64_t>(position, 0, table_.lastPosition));
  if (limited == position_) return false;
  position_ = limited;
  for (ViewerView* view : views_) view->showPosition();
  redraw();
  return true;
}

void RecordViewer::redraw() {
  if (!session_.validImage()) return;
  drawnFrom_ = position_;
  for (ViewerView* view : views_) view->showRecords();
}

void RecordViewer::mark(std::optional<std::uint32_t> record) {
  marked_ = record;
  for (ViewerView* view : views_) view->showRecords();
}

bool RecordViewer::showsMarked(std::size_t column) const {
  // Column 1 shows the record at position_, so column c shows position_ + c - 1.
  return marked_ && column >= 1 && column <= table_.recordsShown && position_ + column - 1 == *marked_;
}

void RecordViewer::showInContext(std::uint32_t record) {
  mark(record);
  setPosition(std::int64_t{record} - kLeadIn);
}

std::string_view RecordViewer::cell(std::size_t row, std::size_t column) const {
  if (column == 0) return table_.rowHeadings[row];
  if (column > table_.recordsShown) return {};
  // All columns are made at once, then drawnFrom_ is cleared so later cells read the cache.
  if (drawnFrom_) {
    const std::size_t rows = table_.rowHeadings.size();
    for (std::uint32_t c = 0; c < table_.recordsShown; ++c) {
      fillColumn(*drawnFrom_ + c, std::span(cells_).subspan(c * rows, rows));
    }
    drawnFrom_.reset();
  }
  return cells_[(column - 1) * table_.rowHeadings.size() + row];
}

}  // namespace em5
