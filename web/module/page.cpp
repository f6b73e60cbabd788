/*
 * Serves the web page from one screen model. The page first hands a file's bytes over through
 * inputBuffer, and open then runs the open command with dialogs answered in advance and reports
 * the outcome as JSON. Most other methods read the screen's state and return a JSON string. The
 * cycle and remark tables are sorted on demand and the order is cached, keyed by the address of
 * the facts last read and by column and direction; rows and frame lookups refer to rows in that
 * cached order. buildPlot prepares positions and band runs for the last image read, plotTrace
 * fills each trace lazily, and dropPlot frees it all at the start of the next open.
 */
#include "page.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "cli/cycle_listing.h"
#include "cli/json_writer.h"
#include "cli/output_buffer.h"
#include "cli/record_listing.h"
#include "cli/remarks_listing.h"
#include "design.h"
#include "files/archive_name.h"
#include "files/failure_codes.h"
#include "image/cp1251.h"
#include "image/layout.h"
#include "reports/pdf_name.h"
#include "reports/listing_csv.h"
#include "screens/cycle_table.h"
#include "screens/listings.h"
#include "screens/main_window.h"
#include "screens/open_command.h"
#include "screens/remarks_tab.h"

namespace em5::web {

namespace {

using cli::JsonWriter;

// The open command's dialogs in the page: the operator dialog was answered
// before the file was opened, the archive goes to the page's download, the
// messages are shown in order once the command is done.
class PageDialogs final : public OpenCommandDialogs {
 public:
  // The operator record is composed once from the texts if given, otherwise default-constructed;
  // archive_ keeps a reference, so the sink must outlive the dialogs, which it does because they
  // live only inside open.
  PageDialogs(const std::optional<OperatorTexts>& texts, const ArchiveSink& archive)
      : record_(texts ? ComposeOperatorRecord(*texts) : OperatorRecord{}), archive_(archive) {}

  // Failures are kept as text in the order they arrive; open returns them for the page to show
  // after the command.
  void showFailure(const Failure& failure) override { messages_.emplace_back(FailureText(failure)); }
  OperatorRecord askOperatorRecord() override { return record_; }
  // Passes the image bytes straight to the sink and records the offer, so open reports an archive
  // name.
  void offerArchiveSave(const RecorderImage& archive) override {
    archive_(archive.bytes());
    offered_ = true;
  }

  const std::vector<std::string>& messages() const { return messages_; }
  bool offered() const { return offered_; }

 private:
  OperatorRecord record_;
  const ArchiveSink& archive_;
  std::vector<std::string> messages_;
  bool offered_ = false;
};

// A stream whose writes go to the sink, for the listings that write to one.
template <class List>
void ListInto(const TextSink& sink, List list) {
  // Every piece the buffer hands out is forwarded to the sink as a span of chars.
  cli::OutputBuffer out([&sink](std::string_view piece) {
    sink(std::span(piece.data(), piece.size()));
    return true;
  });
  list(out);
  // The final flush passes on whatever is still held after the listing ends.
  out.flush();
}

// A which of 0 selects the frame viewer, and any other value selects the overload viewer.
RecordViewer& ViewerOf(MainScreen& screen, int which) {
  return which == 0 ? static_cast<RecordViewer&>(screen.frames) : screen.overloads;
}
const RecordViewer& ViewerOf(const MainScreen& screen, int which) {
  return which == 0 ? static_cast<const RecordViewer&>(screen.frames) : screen.overloads;
}

// A value outside the enumerators reports "notOpened".
std::string_view OutcomeName(OpenOutcome outcome) {
  switch (outcome) {
    case OpenOutcome::NotOpened:
      return "notOpened";
    case OpenOutcome::Damaged:
      return "damaged";
    case OpenOutcome::Accepted:
      return "accepted";
  }
  return "notOpened";
}

// An empty optional becomes JSON null, so the page can tell "none chosen" from index 0.
void WriteOptional(JsonWriter& json, std::optional<std::size_t> value) {
  if (value) {
    json.number(static_cast<std::int64_t>(*value));
  } else {
    json.null();
  }
}

// The rows `first` to `first + count` of a table in `order`, each row's cells.
template <class Cell>
std::string RowsJson(const std::vector<std::uint32_t>& order, std::size_t first, std::size_t count,
                     std::size_t columns, Cell cell) {
  // cell receives the stored index order[row], not the displayed row, so sorting never changes
  // what a cell shows.
  std::string out;
  JsonWriter json(out, 0);
  json.beginArray();
  // The end is clamped to the table, so a window past the end yields fewer rows. For example, 10
  // rows with first 8 and count 5 give rows 8 and 9, and a first of 10 or more gives [].
  const std::size_t end = std::min(order.size(), first + count);
  for (std::size_t row = first; row < end; ++row) {
    json.beginArray();
    for (std::size_t column = 0; column < columns; ++column) json.string(cell(order[row], column));
    json.endArray();
  }
  json.endArray();
  return out;
}

// A vector emptied with its room given back (`= {}` would keep the room).
template <class Vector>
void GiveBack(Vector& vector) {
  // Swapping with a fresh empty vector frees the old storage when the temporary is destroyed.
  Vector().swap(vector);
}

std::vector<std::uint32_t> Sorted(std::vector<std::uint32_t> rows, bool descending,
                                  const std::function<std::int64_t(std::uint32_t)>& key) {
  // A stable sort keeps rows with equal keys in their incoming order, in either direction, because
  // descending compares with > rather than reversing the result.
  std::stable_sort(rows.begin(), rows.end(), [&](std::uint32_t a, std::uint32_t b) {
    return descending ? key(a) > key(b) : key(a) < key(b);
  });
  return rows;
}

}  // namespace

Page::Page(std::string_view decimalSeparator, std::string shortDateToday)
    : screen_(decimalSeparator), shortDateToday_(std::move(shortDateToday)) {}

// The size comes from the page as a double. A negative size or NaN fails the check and never asks,
// and otherwise the size is truncated before FormOfSize decides whether it is a raw dump.
bool Page::AsksOperator(double size) {
  return size >= 0 && FormOfSize(static_cast<std::uint64_t>(size)) == FileForm::RawDump;
}

bool Page::OperatorTextAllowed(std::string_view text) { return IsPrintableCp1251Text(text); }

// Each call replaces any earlier buffer with a new image. The size is clamped to the image size,
// so a larger file gets a span of only kImageSize bytes to fill, and later bytes are not taken.
std::span<std::uint8_t> Page::inputBuffer(std::size_t size) {
  input_ = std::make_shared<RecorderImage>();
  inputSize_ = std::min(size, layout::kImageSize);
  return input_->bytes().first(inputSize_);
}

std::string Page::open(std::string fileName, const std::optional<OperatorTexts>& texts, const ArchiveSink& archive) {
  // The plot is drawn anew for the file read; what it held goes first, so
  // that no more than the image shown and the one read are held at once.
  dropPlot();
  // The status path is set before fileName is moved into the open command.
  screen_.summary.setStatusPath(fileName);
  PageDialogs dialogs(texts, archive);
  // Without bytes handed over, an empty file.
  std::shared_ptr<RecorderImage> image = input_ ? std::move(input_) : std::make_shared<RecorderImage>();
  // Moving input_ leaves it null, and the exchange resets the size to 0. A second open without a
  // new inputBuffer call therefore opens an empty file.
  const std::size_t size = std::exchange(inputSize_, 0);
  const OpenReport report = OpenImageInPlace(screen_, std::move(fileName), std::move(image), size, dialogs,
                                              AlongFrames::RemarksTimelineAndCycles);
  std::string out;
  JsonWriter json(out, 0);
  json.beginObject().key("outcome").string(OutcomeName(report.outcome)).key("messages").beginArray();
  for (const std::string& message : dialogs.messages()) json.string(message);
  json.endArray().key("archiveName");
  // The archive name is given only when the command offered the archive, and it is built from the
  // short date passed at construction.
  if (dialogs.offered()) {
    json.string(DefaultArchiveName(shortDateToday_));
  } else {
    json.null();
  }
  json.endObject();
  return out;
}

std::string Page::title() const { return main_window::WindowTitle(screen_.session); }

std::string Page::summary() const {
  std::string out;
  JsonWriter json(out, 0);
  json.beginObject().key("labels").beginObject();
  // Label texts are keyed by each summary label's name, so the page matches them to the design's
  // "labels" entries.
  for (const SummaryLabel& label : kSummaryLabels) json.key(label.name).string(screen_.summary.text(label.id));
  json.endObject().key("statusPath").string(screen_.summary.statusPath()).key("resource").beginArray();
  for (const ResourceLabel& label : kResourceLabels) {
    json.beginObject().key("text").string(screen_.resource.text(label.id));
    json.key("note").string(screen_.resource.note(label.id)).endObject();
  }
  json.endArray().key("counts").beginArray();
  // Counts are written as texts and bars as numbers, one each per load range, in range order.
  for (std::size_t k = 0; k < kLoadRangeCount; ++k) json.string(screen_.loadSpectrum.count(k));
  json.endArray().key("bars").beginArray();
  for (std::size_t k = 0; k < kLoadRangeCount; ++k) json.number(screen_.loadSpectrum.bar(k));
  json.endArray().endObject();
  return out;
}

std::string Page::viewer(int which) const {
  const RecordViewer& viewer = ViewerOf(screen_, which);
  const ViewerTable& table = viewer.table();
  std::string out;
  JsonWriter json(out, 0);
  // Cells are column-major: one inner array per record column, holding that column's text for each
  // row heading.
  json.beginObject().key("position").number(viewer.position()).key("cells").beginArray();
  for (int column = 0; column < table.columnCount; ++column) {
    json.beginArray();
    for (std::size_t row = 0; row < table.rowHeadings.size(); ++row) {
      json.string(viewer.cell(row, static_cast<std::size_t>(column)));
    }
    json.endArray();
  }
  json.endArray().key("marked").beginArray();
  for (int column = 0; column < table.columnCount; ++column) {
    json.boolean(viewer.showsMarked(static_cast<std::size_t>(column)));
  }
  json.endArray().endObject();
  return out;
}

bool Page::setPosition(int which, double position) {
  // The position is truncated to an integer, and the viewer's own setPosition decides whether it
  // is accepted.
  return ViewerOf(screen_, which).setPosition(static_cast<std::int64_t>(position));
}

void Page::showFrame(std::uint32_t frame) { screen_.frames.showInContext(frame); }

std::array<int, 2> Page::gridCellSize(int which, int width, int height) const {
  const Size cell = GridCellSize(ViewerOf(screen_, which).table(), {.width = width, .height = height});
  return {cell.width, cell.height};
}

std::string Page::search() const {
  const SearchPanel& panel = screen_.search;
  std::string out;
  JsonWriter json(out, 0);
  json.beginObject().key("conditionText").string(panel.conditionText()).key("chosenCondition");
  WriteOptional(json, panel.chosenCondition());
  json.key("countText").string(panel.countText()).key("chosenResult");
  WriteOptional(json, panel.chosenResult());
  json.key("results").number(static_cast<std::int64_t>(panel.results().size()));
  // The two flags tell whether stepping back or forward one result is possible.
  json.key("canPrevious").boolean(panel.canStep(-1)).key("canNext").boolean(panel.canStep(+1)).endObject();
  return out;
}

std::string Page::resultTexts(std::size_t first, std::size_t count) const {
  const SearchPanel& panel = screen_.search;
  std::string out;
  JsonWriter json(out, 0);
  json.beginArray();
  // The upper bound is clamped to the number of results, so asking beyond the end returns a
  // shorter or empty array.
  for (std::size_t item = first; item < std::min(panel.results().size(), first + count); ++item) {
    json.string(panel.resultText(item));
  }
  json.endArray();
  return out;
}

std::string Page::searchPlaces(int room) const {
  // Returns six rectangles in a fixed order: group, count text, result box, previous, next and
  // find button. The page reads them by index.
  const search_panel::ReflowedPlaces places = search_panel::ReflowedPlacesFor(room);
  std::string out;
  JsonWriter json(out, 0);
  json.beginArray();
  for (const Rect& rect : {places.group, places.countText, places.resultBox, places.previousButton,
                           places.nextButton, places.findButton}) {
    json.beginArray().number(rect.x).number(rect.y).number(rect.width).number(rect.height).endArray();
  }
  json.endArray();
  return out;
}

std::string Page::timeline() const {
  const ImageFacts& facts = lastRead();
  std::string out;
  JsonWriter json(out, 0);
  json.beginObject().key("plotNote").string(PlotNoteText(facts)).key("cycleSpan").string(CycleSpanText(facts));
  json.key("cycleRanges").beginArray();
  // One pair of count texts per load range.
  for (std::size_t k = 0; k < kLoadRangeCount; ++k) {
    const auto counts = CycleRangeCountTexts(facts, k);
    json.beginArray().string(counts[0]).string(counts[1]).endArray();
  }
  json.endArray().key("remarkKinds").beginArray();
  // One row per remark kind, with one cell per kind heading.
  for (std::size_t k = 0; k < kRemarkKindCount; ++k) {
    json.beginArray();
    for (std::size_t column = 0; column < kRemarkKindHeadings.size(); ++column) {
      json.string(RemarkKindCellText(facts, static_cast<RemarkKind>(k), column));
    }
    json.endArray();
  }
  json.endArray().key("remarkWhy").beginArray();
  for (const RemarkKindRow& row : kRemarkKinds) json.string(row.why);
  json.endArray().key("remarksNote").string(RemarksNoteText(facts));
  json.key("cycles").number(static_cast<std::int64_t>(facts.timedCycles().cycles().size()));
  json.key("episodes").number(static_cast<std::int64_t>(facts.remarks().episodes().size()));
  json.key("viewerShowsTimeline").boolean(viewerShowsLastRead()).endObject();
  return out;
}

// Builds the display order of cycles for a column and direction. It returns at once when the same
// facts are already sorted the same way.
void Page::arrangeCycles(std::size_t column, bool descending) {
  const ImageFacts& facts = lastRead();
  if (cycleOrder_.facts == &facts && cycleOrder_.column == column && cycleOrder_.descending == descending) return;
  const auto cycles = facts.timedCycles().cycles();
  std::vector<std::uint32_t> rows(cycles.size());
  // The rows start as 0 to n-1, and the sort key gets row + 1 as the cycle's number.
  for (std::uint32_t row = 0; row < rows.size(); ++row) rows[row] = row;
  cycleOrder_ = {.facts = &facts,
                 .column = column,
                 .descending = descending,
                 .rows = Sorted(std::move(rows), descending, [&](std::uint32_t row) {
                   return CycleSortKey(cycles[row], row + 1, column);
                 })};
}

// Builds the display order of remark episodes. New facts always recompute the worst-first order
// and the ranks and re-sort, even if the column and direction are unchanged.
void Page::arrangeRemarks(std::size_t column, bool descending) {
  const ImageFacts& facts = lastRead();
  const auto episodes = facts.remarks().episodes();
  if (remarkOrder_.facts != &facts) {
    worstFirst_ = WorstFirstOrder(episodes);
    remarkRank_.assign(worstFirst_.size(), 0);
    // A rank is the position in worst-first order plus 1, indexed by episode. For example,
    // worstFirst_ [2, 0, 1] gives remarkRank_ [2, 3, 1].
    for (std::uint32_t rank = 0; rank < worstFirst_.size(); ++rank) remarkRank_[worstFirst_[rank]] = rank + 1;
  } else if (remarkOrder_.column == column && remarkOrder_.descending == descending) {
    return;
  }
  std::vector<std::uint32_t> rows = worstFirst_;
  // Sorting by rank is the worst-first order itself, reversed for descending, so no key is needed.
  if (column == remark_column::kRank) {
    if (descending) std::reverse(rows.begin(), rows.end());
  } else {
    // Other columns are stably sorted starting from worst-first order, so ties remain listed by
    // rank.
    rows = Sorted(std::move(rows), descending, [&](std::uint32_t shown) {
      return RemarkSortKey(facts, episodes[shown], remarkRank_[shown], column);
    });
  }
  remarkOrder_ = {.facts = &facts, .column = column, .descending = descending, .rows = std::move(rows)};
}

std::string Page::cycleRows(std::size_t first, std::size_t count, std::size_t column, bool descending) {
  // Ensures the cached order matches the requested column and direction before rows are read from
  // it.
  arrangeCycles(column, descending);
  const ImageFacts& facts = lastRead();
  const auto cycles = facts.timedCycles().cycles();
  return RowsJson(cycleOrder_.rows, first, count, cycle_column::kCount, [&](std::uint32_t row, std::size_t cell) {
    return CycleCellText(facts.image(), cycles[row], row + 1, cell, screen_.decimalSeparator());
  });
}

std::string Page::remarkRows(std::size_t first, std::size_t count, std::size_t column, bool descending) {
  arrangeRemarks(column, descending);
  const ImageFacts& facts = lastRead();
  const auto episodes = facts.remarks().episodes();
  return RowsJson(remarkOrder_.rows, first, count, remark_column::kCount, [&](std::uint32_t shown, std::size_t cell) {
    return RemarkCellText(facts, episodes[shown], remarkRank_[shown], cell, screen_.decimalSeparator());
  });
}

// The row is a displayed row in the current cycle order. The result is empty when the viewer
// doesn't show the last file read, when the order belongs to other facts, or when the row is out
// of range. first selects the cycle's first frame, otherwise its peak frame.
std::optional<std::uint32_t> Page::cycleFrame(std::size_t row, bool first) const {
  if (!viewerShowsLastRead() || cycleOrder_.facts != &lastRead() || row >= cycleOrder_.rows.size()) return {};
  const WorkingCycle& cycle = lastRead().timedCycles().cycles()[cycleOrder_.rows[row]];
  return first ? cycle.firstFrame : cycle.peakFrame;
}

// Applies the same checks as cycleFrame, over the remark order, and returns the episode's peak
// frame.
std::optional<std::uint32_t> Page::remarkFrame(std::size_t row) const {
  if (!viewerShowsLastRead() || remarkOrder_.facts != &lastRead() || row >= remarkOrder_.rows.size()) return {};
  return lastRead().remarks().episodes()[remarkOrder_.rows[row]].peakFrame;
}

// Frees all plot data and its storage; dropPlot runs at the start of open, so two plots are never
// held at once.
void Page::dropPlot() {
  plotted_.reset();
  GiveBack(plotPositions_);
  GiveBack(plotBreaks_);
  for (auto& trace : traces_) GiveBack(trace);
  for (auto& runs : bandRuns_) GiveBack(runs);
}

std::size_t Page::buildPlot() {
  // The plot keeps its own reference to the last-read facts, so a later open does not change what
  // it draws until the next build.
  plotted_ = screen_.session.lastRead;
  const auto timeline = plotted_->timeline();
  plotBreaks_ = BreakPositions(timeline);
  plotPositions_.clear();
  plotPositions_.reserve(timeline.size() + plotBreaks_.size());
  auto nextBreak = plotBreaks_.begin();
  // Each timeline point p gets position p, and p + 0.5 is added after each break. For example, 4
  // points with a break at 1 give 0, 1, 1.5, 2, 3. A single iterator walks the breaks, so they are
  // matched only in ascending order.
  for (std::uint32_t p = 0; p < timeline.size(); ++p) {
    plotPositions_.push_back(p);
    if (nextBreak != plotBreaks_.end() && *nextBreak == p) {
      // No line across a pause of more than an hour.
      plotPositions_.push_back(p + 0.5);
      ++nextBreak;
    }
  }
  // Clearing the traces makes plotTrace rebuild each one for the new image the first time it is
  // asked for.
  for (auto& trace : traces_) trace.clear();
  const BandRunLists runs = BandRuns(*plotted_);
  for (std::size_t b = 0; b < runs.size(); ++b) {
    bandRuns_[b].clear();
    // Each band's runs are flattened into first, last pairs.
    for (const PositionRun& run : runs[b]) {
      bandRuns_[b].push_back(run.first);
      bandRuns_[b].push_back(run.last);
    }
  }
  // Returns the number of timeline points, not the number of positions, which also counts the
  // breaks.
  return timeline.size();
}

std::span<const double> Page::plotTrace(std::size_t trace) {
  std::vector<double>& values = traces_[trace];
  // A filled trace is returned from the cache, and an empty span is returned when nothing is
  // plotted.
  if (!values.empty() || !plotted_) return values;
  const auto timeline = plotted_->timeline();
  values.reserve(plotPositions_.size());
  auto nextBreak = plotBreaks_.begin();
  for (std::uint32_t p = 0; p < timeline.size(); ++p) {
    values.push_back(TraceValue(kPlotTraces[trace], FrameAt(plotted_->image(), timeline[p].frame)));
    if (nextBreak != plotBreaks_.end() && *nextBreak == p) {
      // A NaN fills the break's p + 0.5 slot, so the values line up one to one with plotPositions_
      // and the drawn line is cut there.
      values.push_back(std::nan(""));
      ++nextBreak;
    }
  }
  return values;
}

std::string Page::plotTicks(double from, double to, std::size_t mostTicks) const {
  std::string out;
  JsonWriter json(out, 0);
  json.beginArray();
  // Without a plot the array is empty.
  if (plotted_) {
    for (const TimeTick& tick : TimeTicks(plotted_->timeline(), from, to, mostTicks)) {
      json.beginObject().key("position").number(tick.position).key("label").string(tick.label).endObject();
    }
  }
  json.endArray();
  return out;
}

std::string Page::plotViewerMarks() const {
  std::string out;
  JsonWriter json(out, 0);
  json.beginArray();
  // Marks appear only when the plot is of the image the frame viewer shows: the runs of positions
  // covering the kFramesShown frames from the viewer's position.
  if (plotted_ && plotted_ == screen_.session.shown) {
    for (const PositionRun& run : PositionsOfFrames(plotted_->timeline(), screen_.frames.position(), kFramesShown)) {
      json.beginArray().number(run.first).number(run.last).endArray();
    }
  }
  json.endArray();
  return out;
}

std::optional<std::uint32_t> Page::plotFrameAt(double position) const {
  if (!plotted_ || plotted_ != screen_.session.shown) return {};
  const auto timeline = plotted_->timeline();
  // The position is rounded to the nearest timeline point, halves away from zero, so 2.4 gives
  // point 2 and a break at 1.5 gives point 2. A negative, too large or NaN position fails the next
  // check and gives no frame.
  const double rounded = std::round(position);
  if (!(rounded >= 0 && rounded < static_cast<double>(timeline.size()))) return {};
  return timeline[static_cast<std::size_t>(rounded)].frame;
}

std::string Page::exportName(std::size_t item) const {
  // at throws std::out_of_range for an index past the eight export items.
  const ExportItem& chosen = kExportItems.at(item);
  return reports::DefaultDocumentName(chosen.word, screen_, chosen.extension);
}

void Page::exportListing(std::size_t item, const TextSink& sink) const {
  const ExportItem& chosen = kExportItems.at(item);
  const RecorderImage& image = lastRead().image();
  const std::string& separator = screen_.decimalSeparator();
  ListInto(sink, [&](cli::OutputBuffer& out) {
    switch (chosen.listing) {
      case ExportListing::Frames:
        // Frames and overloads are listed over every record slot in the image, from 0 to the last
        // index.
        cli::ListFrames(image, {.first = 0, .last = static_cast<std::uint32_t>(layout::kFrameCount - 1)}, chosen.form, separator, out);
        break;
      case ExportListing::Overloads:
        cli::ListOverloads(image, {.first = 0, .last = static_cast<std::uint32_t>(layout::kOverloadRecordCount - 1)}, chosen.form, separator,
                           out);
        break;
      case ExportListing::Cycles:
        cli::ListCycles(lastRead(), chosen.form, separator, out);
        break;
      case ExportListing::Remarks:
        cli::ListRemarks(lastRead(), chosen.form, separator, out);
        break;
    }
  });
}

void Page::exportSpan(std::uint32_t first, std::uint32_t last, const TextSink& sink) const {
  // Nothing is written without a plot.
  if (!plotted_) return;
  const auto ranges = SpanFrameRanges(plotted_->timeline(), {.first = first, .last = last});
  ListInto(sink, [&](cli::OutputBuffer& out) {
    reports::ListingCsv<listing::kFrameListing> csv(out.text(), screen_.decimalSeparator());
    for (const range_dialog::FrameRange& range : ranges) {
      // The frame ranges are inclusive at both ends. The buffer is flushed whenever it fills, row
      // by row, so a long span is streamed to the sink instead of held whole.
      for (std::uint32_t n = range.first; n <= range.last; ++n) {
        csv.row(listing::FrameRowAt(plotted_->image(), n));
        out.flushIfFull();
      }
    }
  });
}

std::string Page::spanName() const {
  return reports::DefaultDocumentName(reports::kFramesWord, screen_, reports::kCsvExtension);
}

}  // namespace em5::web
