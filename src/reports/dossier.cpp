/*
 * Lays out the inspector's dossier page by page. ComposeDossier opens a DocumentCollector holding
 * the information card's pages, then feeds a Paginator one section after another: reading,
 * resource and spectrum (or a single refusal row), remarks, overload records, conclusion. Every
 * page gets the same header and a zero-height footer. RowsBlock and TableBlock build the blocks,
 * and PlaceTable cuts a long table into page-sized blocks. After finish, the pages are numbered
 * from 1 across the card and the dossier together.
 */
#include "dossier.h"

#include <algorithm>
#include <utility>

#include "files/file_messages.h"
#include "files/operator_record.h"
#include "image/integrity.h"
#include "image/overload.h"
#include "reports/information_card.h"
#include "screens/remarks_tab.h"

namespace em5::reports {

using namespace dossier;

namespace {

using Rows = std::vector<std::vector<std::string>>;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// The dossier uses the remarks page's content width, which the static_asserts on the episode and
// overload column widths are checked against.
constexpr double kWidth = remarks_page::kWidth;

// The header repeated on every page: title and subtitle on one centred line, its font shrunk by
// FittedFont to the width, over a thin rule 2 units above the block's bottom.
Block HeaderBlock(const std::string& subtitle, const TextMeasure& measure) {
  Block block{.height = kHeaderHeight, .content = {}};
  std::string text = std::string(kTitle) + subtitle;
  const Font font = FittedFont(text, kWidth, kHeaderFont, measure);
  block.content.texts.push_back(
      {.x = 0, .y = 0, .width = kWidth, .font = font, .align = Align::Centre, .text = std::move(text)});
  block.content.rules.push_back({0, kHeaderHeight - 2, kWidth, kHeaderHeight - 2, kThinRule});
  return block;
}

// Captions and their values under a heading, each pair on its line; a long
// value wraps and pushes the rows below.
Block RowsBlock(std::string_view heading, const Pairs& rows, const TextMeasure& measure) {
  FlowingBlock block(0, measure);
  // Without a heading the rows start at the block's top; otherwise they start below the height
  // SectionHeading returns.
  double y = heading.empty() ? 0 : SectionHeading(block, heading, measure);
  // y advances by a fixed pitch per row; the half unit adds spacing between rows.
  const double pitch = measure.lineHeight(kRowFont) + 0.5;
  for (const auto& [caption, value] : rows) {
    block.row(y, {{.x = kCaptionX, .width = kValueX - kCaptionX - 1, .font = kRowFont, .text = caption},
                  {.x = kValueX, .width = kWidth - kValueX, .font = kRowFont, .text = value}});
    y += pitch;
  }
  Block taken = block.take();
  // The block was opened with height 0, so its final height is what take reports plus the rows'
  // running y and the gap before the next section.
  taken.height += y + remarks_page::kSectionGap;
  return taken;
}

// A table whose rows may fill pages: as many blocks as it takes, each with
// its column headings, the later ones under the heading continued.
void PlaceTable(Paginator& paginator, std::string_view heading, const PrintedTable& table, const Rows& rows,
                const TextMeasure& measure) {
  // Pitch of one printed table row: a line of table font plus padding above and below.
  const double pitch = measure.lineHeight(remarks_page::kTableFont) + 2 * remarks_page::kRowPadding;
  // Height each block spends besides its rows: the heading line plus 1, two lines of column
  // headings with padding, and the gap after the section.
  const double fixed = measure.lineHeight(remarks_page::kHeadingFont) + 1 +
                       2 * measure.lineHeight(remarks_page::kTableHeadingFont) + 2 * remarks_page::kRowPadding +
                       remarks_page::kSectionGap;
  // Rows per block, at least one even when the fixed part leaves no room. For example, 250 of
  // room, 30 fixed and a pitch of 5.5 give 40 rows.
  const auto perBlock = static_cast<std::size_t>(std::max(1.0, (paginator.roomPerPage() - fixed) / pitch));
  const std::string continued = std::string(heading) + std::string(kContinued);
  std::size_t start = 0;
  // The do-while places at least one block, so an empty table still prints its heading and column
  // headings.
  do {
    const std::size_t end = std::min(rows.size(), start + perBlock);
    const Rows part(rows.begin() + static_cast<std::ptrdiff_t>(start), rows.begin() + static_cast<std::ptrdiff_t>(end));
    // Only the first block carries the plain heading; every later one gets the heading with the
    // continued suffix.
    paginator.place(TableBlock(start == 0 ? heading : std::string_view(continued), table, part, measure));
    start = end;
  } while (start < rows.size());
}

std::string SumText(const PageTrace& trace) {
  // Without a file there is no sum. Otherwise the sum is shown with whether it holds, and a
  // mismatch adds the damaged-file message.
  if (!trace.fileName) return "—";
  return ImageSumText(trace.imageSum) +
         (trace.sumHolds ? " — сходится" : " — не сходится: " + std::string(messages::kFileDamaged));
}

Block ReadingBlock(const ImageFacts& facts, const ReadFile& file, const PageTrace& trace,
                   const TextMeasure& measure) {
  Pairs rows;
  rows.reserve(8 + kCheckedBlocks.size());
  // An empty file name means no file was read, so the file kind and size rows are left out.
  const bool opened = !facts.fileName().empty();
  rows.emplace_back("Файл", opened ? facts.fileName() : std::string(page_footer::kNoFile));
  if (opened) {
    // form is empty when the size matches neither a dump nor an archive.
    rows.emplace_back("Вид файла", file.form ? std::string(FormText(*file.form)) : "по размеру ни дамп, ни архив");
    rows.emplace_back("Размер, байт", std::to_string(file.size));
  }
  rows.emplace_back("Сумма образа", SumText(trace));
  // One row per checked block, each judging its primary and backup copies separately.
  for (const CheckedBlock& block : kCheckedBlocks) rows.emplace_back(block.name, BlockVerdict(facts.image(), block));
  const OperatorTexts reader = ReadOperatorRecord(facts.image());
  rows.emplace_back("Дата считывания", reader.readingDate);
  rows.emplace_back("Организация", reader.organisation);
  rows.emplace_back("Удостоверение №", reader.certificateNumber);
  rows.emplace_back("Считал (Ф.И.О.)", reader.name);
  rows.emplace_back("Часы регистратора, кольцо кадров", RingSpanText(facts));
  rows.emplace_back("Программа", std::string(page_footer::kProgramWord) + trace.version);
  return RowsBlock(kReadingHeading, rows, measure);
}

constexpr std::array<SummaryLabelId, 7> kClassificationRows = {
    SummaryLabelId::Label_NGroup,  SummaryLabelId::Label_NChNum, SummaryLabelId::Label_ClassUsage,
    SummaryLabelId::Label_RegQ,    SummaryLabelId::Label_KNag,   SummaryLabelId::Label_GroupA,
    SummaryLabelId::Label_ChNum};

// Seven classification rows from the summary tab, then each resource counter with its note in
// brackets.
Block ResourceBlock(const MainScreen& screen, const TextMeasure& measure) {
  Pairs rows;
  for (const SummaryLabelId id : kClassificationRows) {
    rows.emplace_back(card::CardCaptionOf(id), screen.summary.text(id));
  }
  for (const ResourceLabel& label : kResourceLabels) {
    const std::string& value = screen.resource.text(label.id);
    // A value that is empty or only spaces counts as not counted.
    const bool counted = value.find_first_not_of(' ') != std::string::npos;
    rows.emplace_back(label.caption, (counted ? value : "не считается") + " (" + screen.resource.note(label.id) + ")");
  }
  return RowsBlock(kResourceHeading, rows, measure);
}

// The load spectrum as the tab shows it, each count with its bar.
Block SpectrumBlock(const MainScreen& screen, const TextMeasure& measure) {
  Rows rows;
  for (std::size_t k = 0; k < kLoadSpectrumRows.size(); ++k) {
    // The third cell stays empty: the bar is drawn over it as a rule below, not as text.
    rows.push_back({std::string(kLoadSpectrumRows[k].caption), screen.loadSpectrum.count(k), ""});
  }
  FlowingBlock titled(0, measure);
  const double top = SectionHeading(titled, kSpectrumHeading, measure);
  Block block = titled.take();
  // The table is built without its own heading and shifted down by top under the section heading.
  const Block table = TableBlock({}, {kSpectrumColumns, kSpectrumHeadings, 0}, rows, measure);
  block.content.append(table.content, 0, top);
  block.height = top + table.height;

  const double pitch = measure.lineHeight(remarks_page::kTableFont) + 2 * remarks_page::kRowPadding;
  // Top of the first data row: the section heading, two lines of column headings, and their
  // padding.
  const double first = top + 2 * measure.lineHeight(remarks_page::kTableHeadingFont) + 2 * remarks_page::kRowPadding;
  // Bars start inside the third column, with padding kept on both sides.
  const double x = kSpectrumColumns[0].width + kSpectrumColumns[1].width + kBarPadding;
  const double room = kSpectrumColumns[2].width - 2 * kBarPadding;
  for (std::size_t k = 0; k < kLoadSpectrumRows.size(); ++k) {
    // The tab's bar is a percent capped at 100; for example, 45 draws a bar 0.45 of the room long.
    // Zero or less draws nothing.
    const double share = std::min(100u, screen.loadSpectrum.bar(k)) / 100.0;
    if (share <= 0) continue;
    // Each bar lies on the middle of its row and is 0.6 of the pitch thick.
    const double y = first + pitch * (static_cast<double>(k) + 0.5);
    block.content.rules.push_back({x, y, x + room * share, y, pitch * 0.6});
  }
  return block;
}

// "4.1 M > 125%: эпизодов 23, худшие 10".
std::string KindHeading(std::size_t number, const RemarkKindRow& row, std::size_t episodes, std::size_t shown,
                        std::size_t repeated) {
  // episodes counts every episode of the kind, including those listed under the other kind.
  std::string text = "4." + std::to_string(number) + " " + std::string(row.text) + ": эпизодов " +
                     std::to_string(episodes);
  if (repeated > 0) text += ", из них " + std::to_string(repeated) + " с эпизодом 4.1 внутри — показаны там";
  // episodes minus repeated is the listed count. For example, 23 listed and 10 shown adds "худшие
  // 10"; with 8 listed and 8 shown the suffix is left off.
  if (shown < episodes - repeated) text += ", худшие " + std::to_string(shown);
  return text;
}

void PlaceRemarks(Paginator& paginator, const ImageFacts& facts, std::string_view decimalSeparator,
                  const TextMeasure& measure) {
  const RemarkList& remarks = facts.remarks();
  // One flag per overload episode: whether it contains a severe overload episode.
  const std::vector<bool> repeats =
      HoldsWorse(remarks.of(RemarkKind::Overload), remarks.of(RemarkKind::SevereOverload));
  const auto repeated = static_cast<std::size_t>(std::count(repeats.begin(), repeats.end(), true));
  paginator.place(RemarkKindsBlock(facts, kKindsHeading, measure));
  // The total subtracts the overload episodes flagged in repeats, so each nested pair counts as
  // one event.
  paginator.place(RowsBlock({}, {{"Событий всего", std::to_string(remarks.episodes().size() - repeated) +
                                                       " (перегрузка выше 110% с эпизодом от 120% внутри "
                                                       "считается одним событием)"}},
                            measure));

  std::size_t number = 0;
  // number runs 1, 2, … in kRemarkKinds order and gives each kind's 4.n heading.
  for (const RemarkKindRow& row : kRemarkKinds) {
    const std::span<const Episode> episodes = remarks.of(row.kind);
    std::vector<Episode> listed;
    for (std::size_t i = 0; i < episodes.size(); ++i) {
      // Overload episodes flagged in repeats are dropped; repeats is indexed like the overload
      // span, so i lines up only for that kind.
      if (row.kind != RemarkKind::Overload || !repeats[i]) listed.push_back(episodes[i]);
    }
    // WorstFirstOrder returns indexes into listed, worst first; only the first kWorstOfKind of
    // them are printed.
    const std::vector<std::uint32_t> worstFirst = WorstFirstOrder(listed);
    const std::size_t shown = std::min(worstFirst.size(), kWorstOfKind);
    const std::string heading =
        KindHeading(++number, row, episodes.size(), shown, row.kind == RemarkKind::Overload ? repeated : 0);
    // A kind with nothing listed prints a single row instead of an empty table.
    if (shown == 0) {
      paginator.place(RowsBlock(heading, {{std::string(kNoRemarks), ""}}, measure));
      continue;
    }
    Rows rows;
    for (std::size_t rank = 1; rank <= shown; ++rank) {
      std::vector<std::string>& cells = rows.emplace_back();
      for (const remarks_page::PrintedColumn& column : kEpisodeColumns) {
        // rank is 1-based for the printed rank column and 0-based into worstFirst.
        cells.push_back(RemarkCellText(facts, listed[worstFirst[rank - 1]], rank, column.column, decimalSeparator));
      }
    }
    paginator.place(TableBlock(heading, {kEpisodeColumns, kRemarkColumnHeadings, remark_column::kKind}, rows, measure));
  }
}

// The headings of the overload viewer's rows, over the columns here.
constexpr std::array<ColumnHeading, overload_row::kCount> OverloadHeadings() {
  // Built at compile time from the viewer's row headings, with the second line empty and width 0.
  std::array<ColumnHeading, overload_row::kCount> headings{};
  for (std::size_t row = 0; row < headings.size(); ++row) headings[row] = {kOverloadRowHeadings[row], "", 0};
  return headings;
}
constexpr std::array<ColumnHeading, overload_row::kCount> kOverloadHeadings = OverloadHeadings();

void PlaceOverloads(Paginator& paginator, const RecorderImage& image, std::string_view decimalSeparator,
                    const TextMeasure& measure) {
  Rows rows;
  // One column is reused for every record. FillOverloadColumn refills it, and only its first
  // kOverloadColumnCount cells, those before the check, become a row.
  OverloadColumn column;
  for (std::uint32_t k = 0; k < layout::kOverloadRecordCount; ++k) {
    // Records that fail OverloadIsValid are skipped but still count toward the total in the
    // heading.
    if (!OverloadIsValid(OverloadRecordAt(image, k))) continue;
    FillOverloadColumn(column, image, k, decimalSeparator);
    rows.emplace_back(column.begin(), column.begin() + kOverloadColumnCount);
  }
  const std::string count = "годных записей " + std::to_string(rows.size()) + " из " +
                            std::to_string(layout::kOverloadRecordCount);
  // With no valid records, one row states so, with the count in place of a table.
  if (rows.empty()) {
    paginator.place(RowsBlock(kOverloadsHeading, {{std::string(kNoRecords), count}}, measure));
    return;
  }
  // Each record, a column on the viewer, becomes a row here, and the heading carries the count of
  // valid records.
  PlaceTable(paginator, std::string(kOverloadsHeading) + ": " + count,
             {kOverloadColumns, kOverloadHeadings, overload_row::kCount}, rows, measure);
}

Block ConclusionBlock(const TextMeasure& measure) {
  FlowingBlock block(0, measure);
  double y = SectionHeading(block, kConclusionHeading, measure);
  // Double line spacing between captions leaves room to write by hand on the rule.
  const double pitch = 2 * measure.lineHeight(kRowFont);
  for (std::string_view caption : kConclusionLines) {
    block.row(y, {{.x = kCaptionX, .width = kValueX - kCaptionX - 1, .font = kRowFont, .text = caption}});
    const double line = y + measure.lineHeight(kRowFont);
    // Each caption's rule runs from the value column to the right edge, one line below the
    // caption's top.
    block.rule({kValueX, line, kWidth, line, kThinRule});
    y += pitch;
  }
  block.row(y, {{.x = kCaptionX, .width = kWidth - kCaptionX, .font = kRowFont, .text = kConclusionField}});
  y += measure.lineHeight(kRowFont) + 1;
  // The frame starts just below the field's caption and is kConclusionFieldHeight tall.
  block.frame(0, y, kWidth, kConclusionFieldHeight);
  Block taken = block.take();
  taken.height += y + kConclusionFieldHeight;
  return taken;
}

}  // namespace

std::string BlockVerdict(const RecorderImage& image, const CheckedBlock& block) {
  // Each copy area is checked at the block's offset on its own, so a block good in only one copy
  // says which one.
  const bool primary = BlockCheck(image.region(layout::kPrimaryCopyOffset + block.offset, block.size));
  const bool backup = BlockCheck(image.region(layout::kBackupCopyOffset + block.offset, block.size));
  if (primary && backup) return "основная и резервная копии годны";
  if (primary) return "годна основная копия, резервная — брак";
  if (backup) return "годна резервная копия, основная — брак";
  return std::string(block.failure);
}

std::vector<bool> HoldsWorse(std::span<const Episode> wider, std::span<const Episode> worse) {
  // A two-pointer walk that needs both spans ordered by position. w is never reset, so it only
  // moves forward. A wider episode holds one when the first worse episode starting at or after its
  // start also ends by its end. For example, wider 10–40 with worse 15–30 gives true, and with
  // worse 15–45 gives false.
  std::vector<bool> holds(wider.size(), false);
  std::size_t w = 0;
  for (std::size_t i = 0; i < wider.size(); ++i) {
    while (w < worse.size() && worse[w].firstPosition < wider[i].firstPosition) ++w;
    holds[i] = w < worse.size() && worse[w].lastPosition <= wider[i].lastPosition;
  }
  return holds;
}

Document ComposeDossier(const MainScreen& screen, const ReadFile& file, const PageTrace& trace,
                        const TextMeasure& measure) {
  // The dossier describes the last file read, while the card prints from CardFacts.
  const ImageFacts& facts = *screen.session.lastRead;
  // A file not accepted is named as every other document marks it.
  const std::string mark = PageMark(facts.fileName(), facts.accepted());
  // A refused file's subtitle is its page mark. Otherwise it is the reading words followed by the
  // remarks page's subtitle.
  const std::string subtitle = mark.empty() ? std::string(kTitleReading) + RemarksSubtitle(screen) : ": " + mark;
  const ImageFacts& cardFacts = CardFacts(screen.session);
  // The card is composed as a document of its own. Its pages are moved in first, so the dossier's
  // pages follow them.
  Document card = ComposeInformationCard(screen.summary, screen.loadSpectrum, SourceOf(cardFacts), measure);
  DocumentCollector collector(kA4Portrait, std::string(kTitle) + subtitle);
  collector.document().pages = std::move(card.pages);

  const Block header = HeaderBlock(subtitle, measure);
  const Block footer{.height = 0, .content = {}};
  // The lambdas capture header and footer by reference; both outlive the paginator.
  Paginator paginator(
      kA4Portrait, [&header](int) { return header; }, [&footer](int) { return footer; }, collector);
  paginator.place(ReadingBlock(facts, file, trace, measure));
  // Resource and spectrum are shown only for an accepted file; a refused one gets a single row
  // saying they are not counted.
  if (facts.accepted()) {
    paginator.place(ResourceBlock(screen, measure));
    paginator.place(SpectrumBlock(screen, measure));
  } else {
    paginator.place(RowsBlock(kResourceHeading,
                              {{"Классификация, ресурс, циклы", "не считаются: файл не принят" +
                                                                     std::string(messages::kNotAcceptedMark)}},
                              measure));
  }
  PlaceRemarks(paginator, facts, screen.decimalSeparator(), measure);
  PlaceOverloads(paginator, facts.image(), screen.decimalSeparator(), measure);
  paginator.place(ConclusionBlock(measure));
  paginator.finish();

  Document& dossier = collector.document();
  // Renumbers every page, so the dossier's pages continue after the card's.
  for (std::size_t i = 0; i < dossier.pages.size(); ++i) dossier.pages[i].number = static_cast<int>(i) + 1;
  return std::move(dossier);
}

}  // namespace em5::reports
