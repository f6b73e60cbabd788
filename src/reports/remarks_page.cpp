/*
 * Composes the remarks document on A4 portrait pages: a title with a subtitle naming the
 * recorder's serial number and reading date, then four blocks in order through a Paginator: the
 * crane, a table counting each kind of remark, a table of the worst episodes, and notes explaining
 * each kind. Each block is a Block of content and height, built by FlowingBlock or TableBlock. The
 * Paginator repeats the title block at the top of every page and CardFooter at its foot, and the
 * DocumentCollector gathers the pages. The subtitle and the crane block change when the last read
 * image was not accepted.
 */
#include "remarks_page.h"

#include <algorithm>
#include <vector>

#include "files/file_messages.h"
#include "reports/information_card.h"

namespace em5::reports {

using namespace remarks_page;

namespace {

// Checked at compile time: every row in kCraneRows has a card caption, so no crane row prints
// without one.
static_assert(std::none_of(kCraneRows.begin(), kCraneRows.end(),
                           [](SummaryLabelId id) { return card::CardCaptionOf(id).empty(); }),
              "every row of the crane is one the card prints");

constexpr std::string_view kRingCaption = "Кольцо кадров";
constexpr std::string_view kFileCaption = "Файл";

Block TitleBlock(const std::string& subtitle, const TextMeasure& measure) {
  FlowingBlock block(kTitleHeight, measure);
  block.row(kTitleY, {{.x = 0, .width = kWidth, .font = kTitleFont, .align = Align::Centre, .text = kTitle}});
  block.row(kSubtitleY, {{.x = 0, .width = kWidth, .font = kTitleFont, .align = Align::Centre, .text = subtitle}});
  return block.take();
}

}  // namespace

double SectionHeading(FlowingBlock& block, std::string_view text, const TextMeasure& measure) {
  block.row(0, {{.x = kHeadingX, .width = kWidth - kHeadingX, .font = kHeadingFont, .text = text}});
  // Returns where the first line below the heading starts: the heading's line height plus 1 mm.
  return measure.lineHeight(kHeadingFont) + 1;
}

namespace {

Block CraneBlock(const MainScreen& screen, const ImageFacts& facts, const TextMeasure& measure) {
  // Rows step by their line height plus 0.5 mm.
  const double pitch = measure.lineHeight(kRowFont) + 0.5;
  FlowingBlock block(0, measure);
  double y = SectionHeading(block, kCraneHeading, measure);
  const auto row = [&](std::string_view caption, std::string_view value) {
    block.row(y, {{.x = kCaptionX, .width = kValueX - kCaptionX - 1, .font = kRowFont, .text = caption},
                  {.x = kValueX, .width = kWidth - kValueX, .font = kRowFont, .text = value}});
    y += pitch;
  };
  // Accepted: one row per kCraneRows entry, the caption from the card and the value from the
  // summary tab.
  if (facts.accepted()) {
    for (const SummaryLabelId source : kCraneRows) row(card::CardCaptionOf(source), screen.summary.text(source));
  } else {
    // The tabs still show the crane of the image accepted before.
    row(kFileCaption, facts.fileName() + std::string(messages::kNotAcceptedMark));
  }
  // The ring row follows in both cases.
  row(kRingCaption, RingSpanText(facts));
  Block taken = block.take();
  // y has reached below the last row, so the block's height covers every row plus the gap to the
  // next section.
  taken.height += y + kSectionGap;
  return taken;
}

// A text on one line of a cell, made smaller where it is too wide, and then
// kept in the middle of the line.
void PlaceCell(Content& content, double x, double y, double width, const Font& font, Align align,
               std::string text, const TextMeasure& measure) {
  // An empty cell adds no text at all.
  if (text.empty()) return;
  const double room = width - 2 * kCellPadding;
  const Font fitted = FittedFont(text, room, font, measure);
  // Centres the shrunk text in the line of the original font; e.g. lines of 4 mm and 3 mm give a
  // drop of 0.5 mm.
  const double drop = (measure.lineHeight(font) - measure.lineHeight(fitted)) / 2;
  content.texts.push_back(
      {.x = x + kCellPadding, .y = y + drop, .width = room, .font = fitted, .align = align, .text = std::move(text)});
}

}  // namespace

Block TableBlock(std::string_view heading, const PrintedTable& table, const std::vector<std::vector<std::string>>& rows,
                 const TextMeasure& measure) {
  FlowingBlock titled(0, measure);
  // Without a heading the table starts at the block's top.
  const double top = heading.empty() ? 0 : SectionHeading(titled, heading, measure);
  Block block = titled.take();
  Content& content = block.content;

  const double headingLine = measure.lineHeight(kTableHeadingFont);
  // The heading row always has room for two lines plus padding above and below, even when each
  // heading is one line.
  const double headingHeight = 2 * headingLine + 2 * kRowPadding;
  const double pitch = measure.lineHeight(kTableFont) + 2 * kRowPadding;
  // E.g. top 5, heading row 10, pitch 4 and three rows give a bottom of 5 + 10 + 12 = 27.
  const double bottom = top + headingHeight + pitch * static_cast<double>(rows.size());
  double x = 0;
  for (const PrintedColumn& column : table.columns) {
    const ColumnHeading& names = table.headings[column.column];
    content.frame(x, top, column.width, headingHeight);
    const bool twoLines = !names.second.empty();
    // A one-line heading is lowered by half a line so it sits centred in the two-line room.
    const double firstY = top + kRowPadding + (twoLines ? 0 : headingLine / 2);
    PlaceCell(content, x, firstY, column.width, kTableHeadingFont, Align::Centre, std::string(names.first), measure);
    if (twoLines) {
      PlaceCell(content, x, firstY + headingLine, column.width, kTableHeadingFont, Align::Centre,
                std::string(names.second), measure);
    }
    // Each column draws its left edge down the body; the heading cells are framed instead.
    content.rules.push_back({x, top + headingHeight, x, bottom, kThinRule});
    x += column.width;
  }
  // The right edge of the last column, at the table's total width, then the rule under the last
  // row.
  content.rules.push_back({x, top + headingHeight, x, bottom, kThinRule});
  content.rules.push_back({0, bottom, x, bottom, kThinRule});

  // Cell text starts one padding below the top of its row.
  double y = top + headingHeight + kRowPadding;
  for (const std::vector<std::string>& cells : rows) {
    x = 0;
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
      const PrintedColumn& column = table.columns[i];
      // Only the table's leftColumn is left-aligned; each row must hold a cell for every column.
      const Align align = column.column == table.leftColumn ? Align::Left : Align::Centre;
      PlaceCell(content, x, y, column.width, kTableFont, align, cells[i], measure);
      x += column.width;
    }
    y += pitch;
  }
  // The height includes the section gap, so the next block starts below it.
  block.height = bottom + kSectionGap;
  return block;
}

Block RemarkKindsBlock(const ImageFacts& facts, std::string_view heading, const TextMeasure& measure) {
  std::vector<std::vector<std::string>> rows;
  // One row per remark kind in kRemarkKinds order, one cell per kind column.
  for (const RemarkKindRow& row : kRemarkKinds) {
    std::vector<std::string>& cells = rows.emplace_back();
    for (const PrintedColumn& column : kKindColumns) {
      cells.push_back(RemarkKindCellText(facts, row.kind, column.column));
    }
  }
  return TableBlock(heading, {kKindColumns, kRemarkKindHeadings, remark_kind_column::kKind}, rows, measure);
}

namespace {

Block WorstBlock(const ImageFacts& facts, std::string_view decimalSeparator, const TextMeasure& measure) {
  const auto episodes = facts.remarks().episodes();
  // WorstFirstOrder returns indices into episodes; at most kWorstShown of them are listed, ranked
  // from 1.
  const std::vector<std::uint32_t> worstFirst = WorstFirstOrder(episodes);
  const std::size_t shown = std::min(worstFirst.size(), kWorstShown);
  std::vector<std::vector<std::string>> rows;
  for (std::size_t rank = 1; rank <= shown; ++rank) {
    std::vector<std::string>& cells = rows.emplace_back();
    for (const PrintedColumn& column : kEpisodeColumns) {
      cells.push_back(
          RemarkCellText(facts, episodes[worstFirst[rank - 1]], rank, column.column, decimalSeparator));
    }
  }
  // A cut list says how many of all are shown, e.g. 10 of 25 episodes gives kWorstHeading followed
  // by "10 из 25"; a full list gives kAllHeading and the count.
  const std::string heading = shown < episodes.size() ? std::string(kWorstHeading) + std::to_string(shown) +
                                                            " из " + std::to_string(episodes.size())
                                                      : std::string(kAllHeading) + std::to_string(episodes.size());
  return TableBlock(heading, {kEpisodeColumns, kRemarkColumnHeadings, remark_column::kKind}, rows, measure);
}

Block WhyBlock(const TextMeasure& measure) {
  FlowingBlock block(0, measure);
  double y = SectionHeading(block, kWhyHeading, measure);
  const double line = measure.lineHeight(kNoteFont);
  for (const RemarkKindRow& row : kRemarkKinds) {
    // Each note puts the kind's text in guillemets, then a dash and its reason.
    const std::string text = "«" + std::string(row.text) + "» — " + std::string(row.why);
    block.row(y, {{.x = kCaptionX, .width = kWidth - kCaptionX, .font = kNoteFont, .text = text}});
    // Notes step by their line height plus 0.5 mm, and the final y becomes the block's height.
    y += line + 0.5;
  }
  Block taken = block.take();
  taken.height += y;
  return taken;
}

}  // namespace

std::string RemarksSubtitle(const MainScreen& screen) {
  const ImageFacts& facts = *screen.session.lastRead;
  // After an image that was not accepted the subtitle names the file with the not-accepted mark
  // instead of the serial number and date, which would still be the previous crane's.
  if (!facts.accepted()) {
    return std::string(kSubtitleStart) + std::string(kSubtitleFile) + facts.fileName() +
           std::string(messages::kNotAcceptedMark);
  }
  const SummaryTabState& summary = screen.summary;
  return std::string(kSubtitleStart) + std::string(kSubtitleSerial) + summary.text(SummaryLabelId::Label_NLMR) +
         std::string(kSubtitleDate) + summary.text(SummaryLabelId::Label_DataSch);
}

Document ComposeRemarksPage(const MainScreen& screen, const TextMeasure& measure) {
  const ImageFacts& facts = *screen.session.lastRead;
  const std::string subtitle = RemarksSubtitle(screen);
  // The collected document is titled with kTitle and the subtitle together.
  DocumentCollector collector(kA4Portrait, std::string(kTitle) + " " + subtitle);
  const Block title = TitleBlock(subtitle, measure);
  const ImageSource source = SourceOf(facts);
  // The same title block is handed out for every page; the lambdas hold title, source and measure
  // by reference, which outlive the paginator here.
  Paginator paginator(
      kA4Portrait, [&title](int) { return title; },
      [&source, &measure](int pageNumber) { return CardFooter(pageNumber, source, measure); }, collector);
  // The order of place calls is the order on the pages; finish must follow the last one.
  paginator.place(CraneBlock(screen, facts, measure));
  paginator.place(RemarkKindsBlock(facts, kKindsHeading, measure));
  paginator.place(WorstBlock(facts, screen.decimalSeparator(), measure));
  paginator.place(WhyBlock(measure));
  paginator.finish();
  return std::move(collector.document());
}

}  // namespace em5::reports
