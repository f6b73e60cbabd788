// A record viewer: a read-only table whose column 0 holds the row headings
// and whose next columns show one record each, from the record at the scroll
// position on. The frame and overload viewers are two of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "screens/geometry.h"
#include "screens/session.h"

namespace em5 {

enum class CellColour { Navy, Red, Green, Black };

// How one cell's text is drawn: its colour, and how far from the cell's left
// and top edges the text starts.
struct CellLook {
  CellColour colour = CellColour::Navy;
  int left = 2;
  int top = 2;
};

// The constant description of a viewer and its tab at the window's design
// size (client area 958 × 599).
struct ViewerTable {
  std::string_view grid;
  std::string_view scrollBar;
  std::span<const std::string_view> rowHeadings;
  std::uint32_t recordsShown;
  std::uint32_t lastPosition;
  int columnCount;
  // The columns the visible width is shared among (records plus headings).
  int columnsSharingWidth;
  // The bevelled panel holding the table over its scroll bar.
  Size panel;
  int scrollBarHeight;
  CellLook (*look)(std::size_t row, std::size_t column);
};

// Row height and column width of a table of the given size, as each
// activation of the main window lays them out: the table keeps 10 pixels
// free, the rest is shared evenly (integer division).
Size GridCellSize(const ViewerTable& table, Size grid);
// The height of a table whose rows are `rowHeight` high, the inverse of GridCellSize.
int GridHeightFor(const ViewerTable& table, int rowHeight);

class ViewerView {
 public:
  virtual ~ViewerView() = default;
  virtual void showPosition() = 0;
  // The record columns were redrawn.
  virtual void showRecords() = 0;
};

class RecordViewer {
 public:
  RecordViewer(const ViewerTable& table, const Session& session);
  virtual ~RecordViewer() = default;
  RecordViewer(const RecordViewer&) = delete;
  RecordViewer& operator=(const RecordViewer&) = delete;

  const ViewerTable& table() const { return table_; }
  std::uint32_t position() const { return position_; }

  // Limited to the scroll range first; a position that differs from the
  // current one is taken and the records redrawn at once, an equal one
  // changes nothing. Returns whether the position changed.
  bool setPosition(std::int64_t position);

  // Redraws the record columns from the position; nothing while the
  // valid-image flag is false, so the table keeps what it shows. The texts
  // are made when a cell is next asked for: a program that shows no table
  // (em5-cli's summary) never makes them.
  void redraw();

  // Column 0 holds the headings, columns 1 to recordsShown the records (empty
  // before the first accepted image), the rest stays empty.
  std::string_view cell(std::size_t row, std::size_t column) const;

  // The record a jump went to, marked wherever it is shown, until the next
  // jump or the next image.
  std::optional<std::uint32_t> marked() const { return marked_; }
  void mark(std::optional<std::uint32_t> record);
  // Whether the record column (1 for the first) holds the marked record.
  bool showsMarked(std::size_t column) const;
  // A jump from a list to a record: the record marked, and the records
  // before it in view, the record in column kLeadIn + 1 (or nearer an end).
  static constexpr std::uint32_t kLeadIn = 3;
  void showInContext(std::uint32_t record);

  // Every view attached is told of each change, in the order attached.
  void attach(ViewerView* view) { views_.push_back(view); }
  void detach(ViewerView* view) { std::erase(views_, view); }

 protected:
  const Session& session() const { return session_; }

 private:
  // Writes the rows of one record's column.
  virtual void fillColumn(std::uint32_t record, std::span<std::string> rows) const = 0;

  const ViewerTable& table_;
  const Session& session_;
  std::uint32_t position_ = 0;
  std::optional<std::uint32_t> marked_;
  // Record columns one after another, each rowHeadings.size() cells; when
  // `drawnFrom_` is set, they are to be made from that position first.
  mutable std::vector<std::string> cells_;
  mutable std::optional<std::uint32_t> drawnFrom_;
  std::vector<ViewerView*> views_;
};

}  // namespace em5
