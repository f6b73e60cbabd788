/*
 * Composes toolkit-free pages. Paginator stacks blocks between a header and a footer block made
 * for each page, and hands every finished page to a PageSink. FlowingBlock builds a block from
 * rows at design heights, wrapping cell text with WrapWords and moving later rows and rules down
 * by the added lines. WrapWords, FittedFont and PageNumberX get widths only through a TextMeasure.
 */
#include "document.h"

#include <algorithm>

namespace em5::reports {

namespace {

// The length in bytes of the UTF-8 character that starts with `lead`.
std::size_t CharacterLength(unsigned char lead) {
  // Continuation bytes 0x80 to 0xBF count as one byte, so a stray one still advances; a lead byte
  // of 0xD0 gives 2.
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// The longest start of `word` that fits into `room`, at least one character.
std::size_t FittingPrefix(std::string_view word, double room, const Font& font, const TextMeasure& measure) {
  // The word must not be empty. Its first character is taken without measuring, so the result is
  // never zero and the caller's loop always advances; min keeps a cut-off last character inside
  // the word.
  std::size_t end = CharacterLength(static_cast<unsigned char>(word[0]));
  while (end < word.size()) {
    const std::size_t next = std::min(word.size(), end + CharacterLength(static_cast<unsigned char>(word[end])));
    if (measure.width(word.substr(0, next), font) > room) break;
    end = next;
  }
  return end;
}

// Splits on blanks only, and runs of blanks give no empty words: "  a  bc" gives "a" and "bc".
// When no blank follows, find returns npos, which min clamps to the end.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  while ((start = text.find_first_not_of(' ', start)) != std::string_view::npos) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    words.push_back(text.substr(start, end - start));
    start = end;
  }
  return words;
}

}  // namespace

void Content::append(const Content& other, double dx, double dy) {
  for (TextItem item : other.texts) {
    item.x += dx;
    item.y += dy;
    texts.push_back(std::move(item));
  }
  for (Rule rule : other.rules) {
    rule.x1 += dx;
    rule.x2 += dx;
    rule.y1 += dy;
    rule.y2 += dy;
    rules.push_back(rule);
  }
}

void Content::frame(double x, double y, double width, double height) {
  rules.push_back({x, y, x + width, y, kThinRule});
  rules.push_back({x, y + height, x + width, y + height, kThinRule});
  rules.push_back({x, y, x, y + height, kThinRule});
  rules.push_back({x + width, y, x + width, y + height, kThinRule});
}

Paginator::Paginator(PageFormat format, BlockForPage header, BlockForPage footer, PageSink& sink)
    : format_(format), header_(std::move(header)), footer_(std::move(footer)), sink_(sink) {}

// Uses page 1's header and footer heights; a page whose header or footer differs in height has a
// different room.
double Paginator::roomPerPage() const {
  return format_.height - 2 * format_.margin - header_(1).height - footer_(1).height;
}

// With margin 10 on A4 portrait, a 15 mm header and an 8 mm footer, blocks run from 25 to 279.
void Paginator::startPage() {
  page_ = Page{.number = finished_ + 1, .content = {}};
  const Block header = header_(page_.number);
  const Block footer = footer_(page_.number);
  page_.content.append(header.content, format_.margin, format_.margin);
  bottom_ = format_.height - format_.margin - footer.height;
  page_.content.append(footer.content, format_.margin, bottom_);
  top_ = y_ = format_.margin + header.height;
  open_ = true;
}

void Paginator::finishPage() {
  sink_.takePage(page_);
  ++finished_;
  open_ = false;
}

void Paginator::place(const Block& block) {
  // A page is opened only when a block arrives, so no empty page follows the last block.
  if (!open_) startPage();
  // A block on a page of its own is placed even when it is taller than the page.
  if (y_ + block.height > bottom_ && y_ > top_) {
    finishPage();
    startPage();
  }
  page_.content.append(block.content, format_.margin, y_);
  y_ += block.height;
}

void Paginator::finish() {
  // A second call does nothing more, as no page is open and one is finished.
  if (!open_ && finished_ == 0) startPage();
  if (open_) finishPage();
}

std::vector<std::string> WrapWords(std::string_view text, double room, const Font& font, const TextMeasure& measure) {
  const std::vector<std::string_view> words = Words(text);
  // Empty or blank-only text, or text that fits, is returned whole as one line.
  if (words.empty() || measure.width(text, font) <= room) return {std::string(text)};
  std::vector<std::string> lines;
  std::string line;
  // Words are greedily joined while the line fits; a word that does not fit closes the line, is
  // cut by FittingPrefix while it is still too wide alone, and its rest starts the next line.
  for (std::string_view word : words) {
    const std::string joined = line.empty() ? std::string(word) : line + " " + std::string(word);
    if (measure.width(joined, font) <= room) {
      line = joined;
      continue;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    line.clear();
    while (measure.width(word, font) > room) {
      const std::size_t length = FittingPrefix(word, room, font, measure);
      lines.emplace_back(word.substr(0, length));
      word.remove_prefix(length);
    }
    line = std::string(word);
  }
  if (!line.empty() || lines.empty()) lines.push_back(std::move(line));
  return lines;
}

Font FittedFont(std::string_view text, double room, const Font& font, const TextMeasure& measure) {
  const double width = measure.width(text, font);
  if (width <= room) return font;
  Font smaller = font;
  // A hair smaller, so that rounding never makes it wrap.
  smaller.points = font.points * room / width * 0.999;
  return smaller;
}

double PageNumberX(double wordX, double designX, std::string_view word, const Font& font, const TextMeasure& measure) {
  // For a word at 20 mm that is 25 mm wide, plus a 2 mm blank, the number goes at 47 mm even when
  // its design place is 40 mm.
  return std::max(designX, wordX + measure.width(word, font) + measure.width(" ", font));
}

// Empty cells add neither text nor shift. The row's shift is the largest overflow of its cells,
// not their sum: a one-line cell that wraps to three lines of 4 mm adds 8 mm. A cell with fewer
// lines than its box holds overflows by less than zero, but the shift never drops below zero.
void FlowingBlock::row(double y, std::initializer_list<Cell> cells) {
  double added = 0;
  for (const Cell& cell : cells) {
    if (cell.text.empty()) continue;
    const std::vector<std::string> lines = WrapWords(cell.text, cell.width, cell.font, measure_);
    const double height = measure_.lineHeight(cell.font);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      content_.texts.push_back({.x = cell.x,
                                .y = y + shift_ + static_cast<double>(i) * height,
                                .width = cell.width,
                                .font = cell.font,
                                .align = cell.align,
                                .text = lines[i]});
    }
    const auto beyond = static_cast<double>(lines.size()) - cell.lines;
    added = std::max(added, beyond * height);
  }
  shift_ += added;
}

void FlowingBlock::rule(Rule rule) {
  rule.y1 += shift_;
  rule.y2 += shift_;
  content_.rules.push_back(rule);
}

void FlowingBlock::frame(double x, double y, double width, double height) { content_.frame(x, y + shift_, width, height); }

// The block grows by the total shift; the content is moved out, so take is called once.
Block FlowingBlock::take() { return Block{.height = designHeight_ + shift_, .content = std::move(content_)}; }

}  // namespace em5::reports
