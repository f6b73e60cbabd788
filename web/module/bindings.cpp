// The page's screen as the module exports it to the page (embind): one class,
// its methods, and the design; nothing else of the core is reachable.
// Arrays of numbers are views into the module's memory, which the page
// copies at once (the memory may grow and move on the next call).
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include "design.h"
#include "page.h"
#include "screens/operator_dialog.h"

namespace em5::web {

namespace {

using emscripten::typed_memory_view;
using emscripten::val;

// No bytes are copied; the JavaScript array type follows T, for example Uint8Array for
// std::uint8_t.
template <class T>
val View(std::span<T> values) {
  return val(typed_memory_view(values.size(), values.data()));
}

// A JavaScript number carries the frame. -1 stands for no frame, and every uint32 frame fits a
// double exactly.
double FrameOrNone(std::optional<std::uint32_t> frame) { return frame ? *frame : -1; }

// The operator dialog's texts in the order of its rows, or null.
std::optional<OperatorTexts> TextsOf(const val& texts) {
  // Null and undefined both mean the page has no operator texts. Otherwise element i of the page's
  // array fills the field that operator_dialog::kRows[i] points to.
  if (texts.isNull() || texts.isUndefined()) return std::nullopt;
  OperatorTexts composed;
  for (std::size_t row = 0; row < operator_dialog::kRows.size(); ++row) {
    composed.*operator_dialog::kRows[row].field = texts[row].as<std::string>();
  }
  return composed;
}

// The pieces a listing writes, each handed to `onPiece` as a view.
TextSink PiecesTo(const val& onPiece) {
  // onPiece is captured by reference, so the sink must not outlive the call it is passed to.
  // exportListing and exportSpan use it only within their own call.
  return [&onPiece](std::span<const char> piece) {
    onPiece(val(typed_memory_view(piece.size(), reinterpret_cast<const std::uint8_t*>(piece.data()))));
  };
}

// Wraps Page for the page. JavaScript numbers arrive as doubles and are cast to the sizes and
// frames Page takes; archive_ holds the one value that lives between calls.
class ModulePage {
 public:
  ModulePage(const std::string& decimalSeparator, const std::string& shortDateToday)
      : page_(decimalSeparator, shortDateToday) {}

  val inputBuffer(double size) { return View(page_.inputBuffer(static_cast<std::size_t>(size))); }
  std::string open(const std::string& fileName, const val& texts) {
    // Cleared first, so an opening that offers no archive leaves takeArchive returning null.
    archive_ = val::null();
    return page_.open(fileName, TextsOf(texts), [this](std::span<const std::uint8_t> bytes) {
      // slice copies the bytes out of module memory, so the archive survives later growth of that
      // memory.
      archive_ = View(bytes).call<val>("slice");
    });
  }
  // The archive offered by the last opening, a copy; null when none was.
  val takeArchive() {
    val archive = archive_;
    // Reset after the handover, so a second call without a new opening returns null.
    archive_ = val::null();
    return archive;
  }
  std::string title() const { return page_.title(); }
  std::string summary() const { return page_.summary(); }
  std::string viewer(int which) const { return page_.viewer(which); }
  bool setPosition(int which, double position) { return page_.setPosition(which, position); }
  void showFrame(double frame) { page_.showFrame(static_cast<std::uint32_t>(frame)); }
  val gridCellSize(int which, int width, int height) const {
    // Returned to the page as a two-element array holding size[0] and then size[1].
    const auto size = page_.gridCellSize(which, width, height);
    val pair = val::array();
    pair.call<void>("push", size[0], size[1]);
    return pair;
  }
  std::string search() const { return page_.search(); }
  std::string resultTexts(double first, double count) const {
    return page_.resultTexts(static_cast<std::size_t>(first), static_cast<std::size_t>(count));
  }
  void chooseCondition(int item) { page_.chooseCondition(static_cast<std::size_t>(item)); }
  void typeCondition(const std::string& text) { page_.typeCondition(text); }
  void find() { page_.find(); }
  void chooseResult(double item) { page_.chooseResult(static_cast<std::size_t>(item)); }
  void typeResult() { page_.typeResult(); }
  void stepResult(int step) { page_.stepResult(step); }
  std::string searchPlaces(int room) const { return page_.searchPlaces(room); }
  std::string timeline() const { return page_.timeline(); }
  std::string cycleRows(double first, double count, int column, bool descending) {
    return page_.cycleRows(static_cast<std::size_t>(first), static_cast<std::size_t>(count),
                           static_cast<std::size_t>(column), descending);
  }
  std::string remarkRows(double first, double count, int column, bool descending) {
    return page_.remarkRows(static_cast<std::size_t>(first), static_cast<std::size_t>(count),
                            static_cast<std::size_t>(column), descending);
  }
  double cycleFrame(double row, bool first) const {
    // The flag chooses which of the row's frames is returned; -1 when Page gives none.
    return FrameOrNone(page_.cycleFrame(static_cast<std::size_t>(row), first));
  }
  double remarkFrame(double row) const { return FrameOrNone(page_.remarkFrame(static_cast<std::size_t>(row))); }
  // Page's result is returned as a double, the number type the page receives.
  double buildPlot() { return static_cast<double>(page_.buildPlot()); }
  val plotPositions() const { return View(page_.plotPositions()); }
  val plotTrace(int trace) { return View(page_.plotTrace(static_cast<std::size_t>(trace))); }
  val plotBandRuns(int band) const { return View(page_.plotBandRuns(static_cast<std::size_t>(band))); }
  val plotBreaks() const { return View(page_.plotBreaks()); }
  std::string plotTicks(double from, double to, int mostTicks) const {
    return page_.plotTicks(from, to, static_cast<std::size_t>(mostTicks));
  }
  std::string plotViewerMarks() const { return page_.plotViewerMarks(); }
  double plotFrameAt(double position) const { return FrameOrNone(page_.plotFrameAt(position)); }
  std::string exportName(int item) const { return page_.exportName(static_cast<std::size_t>(item)); }
  void exportListing(int item, const val& onPiece) const {
    page_.exportListing(static_cast<std::size_t>(item), PiecesTo(onPiece));
  }
  void exportSpan(double first, double last, const val& onPiece) const {
    // The page's numbers are truncated to uint32 frames. Each written piece reaches onPiece as a
    // byte view that the page must copy at once.
    page_.exportSpan(static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(last), PiecesTo(onPiece));
  }
  std::string spanName() const { return page_.spanName(); }

 private:
  Page page_;
  val archive_ = val::null();
};

// A free function around the static Page::OperatorTextAllowed, bound below as a plain module
// function.
bool OperatorTextAllowed(const std::string& text) { return Page::OperatorTextAllowed(text); }

}  // namespace

// Three plain functions and one class are exported; each JavaScript name is the C++ method's own
// name, and the constructor takes the decimal separator and today's short date.
EMSCRIPTEN_BINDINGS(em5_page) {
  emscripten::function("design", &DesignJson);
  emscripten::function("asksOperator", &Page::AsksOperator);
  emscripten::function("operatorTextAllowed", &OperatorTextAllowed);
  emscripten::class_<ModulePage>("Page")
      .constructor<const std::string&, const std::string&>()
      .function("inputBuffer", &ModulePage::inputBuffer)
      .function("open", &ModulePage::open)
      .function("takeArchive", &ModulePage::takeArchive)
      .function("title", &ModulePage::title)
      .function("summary", &ModulePage::summary)
      .function("viewer", &ModulePage::viewer)
      .function("setPosition", &ModulePage::setPosition)
      .function("showFrame", &ModulePage::showFrame)
      .function("gridCellSize", &ModulePage::gridCellSize)
      .function("search", &ModulePage::search)
      .function("resultTexts", &ModulePage::resultTexts)
      .function("chooseCondition", &ModulePage::chooseCondition)
      .function("typeCondition", &ModulePage::typeCondition)
      .function("find", &ModulePage::find)
      .function("chooseResult", &ModulePage::chooseResult)
      .function("typeResult", &ModulePage::typeResult)
      .function("stepResult", &ModulePage::stepResult)
      .function("searchPlaces", &ModulePage::searchPlaces)
      .function("timeline", &ModulePage::timeline)
      .function("cycleRows", &ModulePage::cycleRows)
      .function("remarkRows", &ModulePage::remarkRows)
      .function("cycleFrame", &ModulePage::cycleFrame)
      .function("remarkFrame", &ModulePage::remarkFrame)
      .function("buildPlot", &ModulePage::buildPlot)
      .function("plotPositions", &ModulePage::plotPositions)
      .function("plotTrace", &ModulePage::plotTrace)
      .function("plotBandRuns", &ModulePage::plotBandRuns)
      .function("plotBreaks", &ModulePage::plotBreaks)
      .function("plotTicks", &ModulePage::plotTicks)
      .function("plotViewerMarks", &ModulePage::plotViewerMarks)
      .function("plotFrameAt", &ModulePage::plotFrameAt)
      .function("exportName", &ModulePage::exportName)
      .function("exportListing", &ModulePage::exportListing)
      .function("exportSpan", &ModulePage::exportSpan)
      .function("spanName", &ModulePage::spanName);
}

}  // namespace em5::web
