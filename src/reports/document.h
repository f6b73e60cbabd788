// The printed documents as pages of positioned texts and rules, free of any
// toolkit: a document is composed here and painted by the Qt renderer in
// src/printing, on paper, in the print preview or into a PDF. Every position
// and size is in millimetres, x to the right and y down.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace em5::reports {

enum class Typeface { TimesNewRoman, Arial };

struct Font {
  Typeface face = Typeface::Arial;
  double points = 10;
  bool bold = false;
  bool italic = false;
  friend bool operator==(const Font&, const Font&) = default;
};

enum class Align { Left, Centre };

// One line of text whose top lies at y; a centred line is centred across the
// width. The painter never wraps or clips it: composition has done that.
struct TextItem {
  double x = 0;
  double y = 0;
  double width = 0;
  Font font;
  Align align = Align::Left;
  std::string text;
};

// A straight line from (x1, y1) to (x2, y2), `width` thick.
struct Rule {
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
  double width = 0;
};

// The thickness of a thin rule; the report's footer rule is twice as thick.
inline constexpr double kThinRule = 0.2;

// Texts and rules, positioned from the top left corner of what holds them.
struct Content {
  std::vector<TextItem> texts;
  std::vector<Rule> rules;

  // `other`'s items moved by (dx, dy) and added.
  void append(const Content& other, double dx, double dy);
  // The four sides of a rectangle.
  void frame(double x, double y, double width, double height);
};

// A block prints whole on one page: it is never split.
struct Block {
  double height = 0;
  Content content;
};

enum class Orientation { Portrait, Landscape };

struct PageFormat {
  double width = 0;
  double height = 0;
  double margin = 0;  // the same on all four sides
  Orientation orientation = Orientation::Portrait;
};

inline constexpr PageFormat kA4Portrait{.width = 210, .height = 297, .margin = 10, .orientation = Orientation::Portrait};
inline constexpr PageFormat kA4Landscape{
    .width = 297, .height = 210, .margin = 10, .orientation = Orientation::Landscape};

// A finished page, positions from the paper's top left corner.
struct Page {
  int number = 0;
  Content content;
};

// Takes each page as soon as it is finished, so that a long document never
// has to be held whole.
class PageSink {
 public:
  virtual ~PageSink() = default;
  virtual void takePage(const Page& page) = 0;
};

struct Document {
  PageFormat format;
  // The document's own name, for the print queue and the PDF's properties.
  std::string title;
  std::vector<Page> pages;
};

// Keeps every page: a document for the print preview.
class DocumentCollector final : public PageSink {
 public:
  DocumentCollector(PageFormat format, std::string title) {
    document_.format = format;
    document_.title = std::move(title);
  }
  void takePage(const Page& page) override { document_.pages.push_back(page); }
  Document& document() { return document_; }

 private:
  Document document_;
};

// Blocks top to bottom inside the margins, the header block at the top and
// the footer block at the bottom of every page. A block that does not fit in
// what is left of a page starts the next one.
class Paginator {
 public:
  using BlockForPage = std::function<Block(int pageNumber)>;

  Paginator(PageFormat format, BlockForPage header, BlockForPage footer, PageSink& sink);

  void place(const Block& block);
  // Hands over the last page; a document without blocks still has one page.
  void finish();

  int pagesFinished() const { return finished_; }
  // The height left for blocks on an empty page, between header and footer.
  double roomPerPage() const;

 private:
  void startPage();
  void finishPage();

  PageFormat format_;
  BlockForPage header_;
  BlockForPage footer_;
  PageSink& sink_;
  Page page_;
  bool open_ = false;
  double top_ = 0;     // below the header
  double y_ = 0;       // where the next block goes
  double bottom_ = 0;  // the footer's top
  int finished_ = 0;
};

// Measures text as the renderer will paint it, in millimetres.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  virtual double width(std::string_view text, const Font& font) const = 0;
  // From one line's top to the next one's.
  virtual double lineHeight(const Font& font) const = 0;
};

// The text as it stands when it fits into `room`, else broken at word
// boundaries into lines that do; a word wider than `room` on its own is
// broken between characters. The blanks at a break are dropped.
std::vector<std::string> WrapWords(std::string_view text, double room, const Font& font, const TextMeasure& measure);

// The font made smaller, if need be, so that the text fits into `room` on one line.
Font FittedFont(std::string_view text, double room, const Font& font, const TextMeasure& measure);

// Where the page number goes beside "Страница": at its design place, or a
// blank's width after the word where the word reaches that far.
double PageNumberX(double wordX, double designX, std::string_view word, const Font& font, const TextMeasure& measure);

// A block whose rows are given at their design heights; a row whose text
// wraps pushes every later row down by the lines it added, and the block
// grows by as much.
class FlowingBlock {
 public:
  FlowingBlock(double designHeight, const TextMeasure& measure) : designHeight_(designHeight), measure_(measure) {}

  struct Cell {
    double x = 0;
    double width = 0;
    Font font;
    Align align = Align::Left;
    std::string_view text;
    // The lines its design box holds: only lines beyond them push the later
    // rows down.
    int lines = 1;
  };
  // One row at design height y: each cell wraps inside its width.
  void row(double y, std::initializer_list<Cell> cells);
  // A rule at design heights, moved down as the rows above it were.
  void rule(Rule rule);
  void frame(double x, double y, double width, double height);

  Block take();

 private:
  double designHeight_;
  const TextMeasure& measure_;
  double shift_ = 0;
  Content content_;
};

}  // namespace em5::reports
