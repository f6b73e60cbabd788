/*
 * Lays out the information card as an A4 portrait document. Each page repeats a title block with
 * the crane's model, the limiter's number and the reading date. Each page also gets a footer with
 * the page mark and number. Block A prints the summary tab's caption and value rows under section
 * headings, with a failed block's message in place of its text. Block B prints the load table and
 * section 5 with its person rows and fixed texts.
 */
#include "information_card.h"

namespace em5::reports {

namespace {

using namespace card;

// From the value column to the block's right edge.
constexpr double kBlockWidth = 190;
// Between a caption and the value column.
constexpr double kCaptionGap = 1;

// Title and subtitle are centred over the block width; the subtitle may take up to kSubtitleLines
// lines.
Block TitleBlock(const SummaryTabState& summary, const TextMeasure& measure) {
  FlowingBlock block(kTitleHeight, measure);
  const std::string title = CardTitle(summary);
  const std::string subtitle = CardSubtitle(summary);
  block.row(kTitleY, {{.x = 0, .width = kBlockWidth, .font = kTitleFont, .align = Align::Centre, .text = title}});
  block.row(kSubtitleY, {{.x = 0, .width = kBlockWidth, .font = kTitleFont, .align = Align::Centre, .text = subtitle,
                          .lines = kSubtitleLines}});
  return block.take();
}

// The text of a row's value: the label's, or the message of a block that failed.
std::string_view ValueOf(const Row& row, const SummaryTabState& summary, const ImageSource& source) {
  for (const FailedBlock& block : kFailedBlocks) {
    // block.failed points to one of ImageSource's flags. A row whose label matches a failed block
    // prints that block's message instead of the tab's text.
    if (block.at == row.source && source.*block.failed) return block.message;
  }
  return summary.text(row.source);
}

Block BlockA(const SummaryTabState& summary, const ImageSource& source, const TextMeasure& measure) {
  FlowingBlock block(kBlockAHeight, measure);
  // kSections and kRows are walked together by y, so both must be sorted by y. Each heading is
  // written just before the first row lying below it.
  auto section = kSections.begin();
  for (const Row& row : kRows) {
    while (section != kSections.end() && section->y < row.y) {
      block.row(section->y, {{.x = kHeadingX, .width = kBlockWidth - kHeadingX, .font = kHeadingFont,
                              .text = section->heading}});
      ++section;
    }
    block.row(row.y, {{.x = kCaptionX, .width = row.valueX - kCaptionX - kCaptionGap, .font = kRowFont,
                       .text = row.caption},
                      {.x = row.valueX, .width = kBlockWidth - row.valueX, .font = kRowFont,
                       .text = ValueOf(row, summary, source)}});
  }
  return block.take();
}

FlowingBlock::Cell Centred(const TableColumn& column, const Font& font, std::string_view text,
                          const TextMeasure& measure) {
  // The font is fitted to the column width so the centred text stays on one line.
  return {.x = column.x, .width = column.width, .font = FittedFont(text, column.width, font, measure),
          .align = Align::Centre, .text = text};
}

void LoadTable(FlowingBlock& block, const LoadSpectrumTabState& loadSpectrum, const TextMeasure& measure) {
  // kTableColumns holds exactly two columns, ranges then counts.
  const auto& [ranges, counts] = kTableColumns;
  // Centres the heading text vertically inside its framed header cell.
  const double headingTop = kTableHeaderY + (kTableHeaderHeight - measure.lineHeight(kTableFont)) / 2;
  for (const TableColumn& column : kTableColumns) block.frame(column.x, kTableHeaderY, column.width, kTableHeaderHeight);
  block.row(headingTop, {Centred(ranges, kTableFont, ranges.heading, measure),
                         Centred(counts, kTableFont, counts.heading, measure)});

  // Rows are evenly spaced from the first row's y to the last. For example, first 100, last 154
  // and 10 rows give a pitch of 6 and a bottom of 160.
  const double pitch = (kLastTableRowY - kFirstTableRowY) / static_cast<double>(kLoadRows.size() - 1);
  const double bottom = kLastTableRowY + pitch;
  for (const TableColumn& column : kTableColumns) {
    // Each column gets left, right and bottom rules, reaching one pitch below the last row.
    block.rule({column.x, kFirstTableRowY, column.x, bottom, kThinRule});
    block.rule({column.x + column.width, kFirstTableRowY, column.x + column.width, bottom, kThinRule});
    block.rule({column.x, bottom, column.x + column.width, bottom, kThinRule});
  }
  // drop centres each row's text vertically within its pitch.
  const double drop = (pitch - measure.lineHeight(kTableFont)) / 2;
  for (std::size_t i = 0; i < kLoadRows.size(); ++i) {
    const LoadRow& row = kLoadRows[i];
    const double y = kFirstTableRowY + pitch * static_cast<double>(i) + drop;
    block.row(y, {Centred(ranges, kTableFont, row.caption, measure),
                  Centred(counts, kCountFont, loadSpectrum.count(LoadSpectrumRowOf(row.source)), measure)});
  }
}

void Section5(FlowingBlock& block, const SummaryTabState& summary, const TextMeasure& measure) {
  block.row(kSection5HeadingY, {{.x = kSection5HeadingX, .width = kBlockWidth - kSection5HeadingX,
                                 .font = kHeadingFont, .text = kSection5Heading}});
  for (const PersonRow& row : kPersonRows) {
    const std::string& value = summary.text(row.source);
    const double room = row.valueRight - kPersonValueX;
    // A value with fixed text beside it is set smaller rather than wrapped
    // under it, which would push the signature lines down.
    const Font font = row.beside.empty() ? kTableFont : FittedFont(value, room, kTableFont, measure);
    block.row(row.y, {{.x = kPersonCaptionX, .width = kPersonCaptionWidth, .font = kTableFont, .text = row.caption},
                      {.x = kPersonValueX, .width = room, .font = font, .text = value},
                      {.x = kBesideX, .width = kBlockWidth - kBesideX, .font = kTableFont, .text = row.beside}});
  }
  // Fixed texts sit at their own coordinates, apart from the person rows.
  for (const FixedText& fixed : kFixedTexts) {
    block.row(fixed.y, {{.x = fixed.x, .width = fixed.width, .font = fixed.font, .text = fixed.text,
                         .lines = fixed.lines}});
  }
}

Block BlockB(const SummaryTabState& summary, const LoadSpectrumTabState& loadSpectrum, const TextMeasure& measure) {
  FlowingBlock block(kBlockBHeight, measure);
  LoadTable(block, loadSpectrum, measure);
  Section5(block, summary, measure);
  return block.take();
}

}  // namespace

Block CardFooter(int pageNumber, const ImageSource& source, const TextMeasure& measure) {
  Block footer{.height = kFooterHeight, .content = {}};
  const std::string mark = PageMark(source.fileName, source.accepted);
  if (!mark.empty()) {
    // The mark, when present, is fitted into the room left of the page word, minus a gap.
    const double room = kPageWordX - kMarkGap;
    footer.content.texts.push_back(
        {.x = 0, .y = kPageLineY, .width = room, .font = FittedFont(mark, room, kMarkFont, measure), .text = mark});
  }
  footer.content.texts.push_back({.x = kPageWordX, .y = kPageLineY, .width = kPageNumberX - kPageWordX,
                                  .font = kTableFont, .text = std::string(kPageWord)});
  // The number goes after the page word, at the x that PageNumberX computes.
  const double numberX = PageNumberX(kPageWordX, kPageNumberX, kPageWord, kTableFont, measure);
  footer.content.texts.push_back({.x = numberX, .y = kPageLineY, .width = kBlockWidth - numberX, .font = kTableFont,
                                  .text = std::to_string(pageNumber)});
  return footer;
}

std::string CardTitle(const SummaryTabState& summary) {
  return std::string(kTitleStart) + summary.text(SummaryLabelId::Label_MKran);
}

std::string CardSubtitle(const SummaryTabState& summary) {
  return std::string(kSubtitleStart) + summary.text(SummaryLabelId::Label_NLMR) + std::string(kSubtitleDate) +
         summary.text(SummaryLabelId::Label_DataSch);
}

Document ComposeInformationCard(const SummaryTabState& summary, const LoadSpectrumTabState& loadSpectrum,
                                const ImageSource& source, const TextMeasure& measure) {
  DocumentCollector collector(kA4Portrait, CardTitle(summary));
  const Block title = TitleBlock(summary, measure);
  // The footer lambda captures source and measure by reference, so both must outlive finish.
  Paginator paginator(
      kA4Portrait, [&title](int) { return title; },
      [&source, &measure](int pageNumber) { return CardFooter(pageNumber, source, measure); }, collector);
  paginator.place(BlockA(summary, source, measure));
  paginator.place(BlockB(summary, loadSpectrum, measure));
  paginator.finish();
  return std::move(collector.document());
}

}  // namespace em5::reports
