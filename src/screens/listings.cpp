/*
 * Builds the rows the listings read and the cell functions their columns call. Frame and overload
 * rows check a record's bytes and decode it only if it passes. Cycle, episode, kind and hit rows
 * keep pointers and decode their one needed frame, or word their worst episode, once when built,
 * so no column has to decode again. The pointers are not owned, so the image and the facts must
 * outlive the rows. The cell functions give no value where a column does not apply to the row.
 */
#include "screens/listings.h"

#include <algorithm>

#include "image/frame_texts.h"
#include "screens/cycle_table.h"
#include "screens/load_ranges_tab.h"
#include "screens/remarks_tab.h"

namespace em5::listing {

namespace {

// The clock of frame n's own date and time bytes.
Clock FrameClockAt(const RecorderImage& image, std::uint32_t n) { return FrameClock(DecodeFrame(FrameAt(image, n))); }

}  // namespace

// A frame that fails its check is not decoded, and its frame stays as the braces made it.
FrameRow FrameRowAt(const RecorderImage& image, std::uint32_t n) {
  const FrameBytes bytes = FrameAt(image, n);
  FrameRow row{.index = n, .valid = FrameIsValid(bytes), .frame = {}};
  if (row.valid) row.frame = DecodeFrame(bytes);
  return row;
}

OverloadRow OverloadRowAt(const RecorderImage& image, std::uint32_t k) {
  const OverloadBytes bytes = OverloadRecordAt(image, k);
  OverloadRow row{.index = k, .valid = OverloadIsValid(bytes), .record = {}};
  if (row.valid) row.record = DecodeOverload(bytes);
  return row;
}

CycleRow CycleRowOf(const RecorderImage& image, const WorkingCycle& cycle, std::size_t number) {
  return {.image = &image, .cycle = &cycle, .number = number, .first = DecodeFrame(FrameAt(image, cycle.firstFrame))};
}

EpisodeRow EpisodeRowOf(const ImageFacts& facts, const Episode& episode, std::size_t rank) {
  return {.facts = &facts,
          .episode = &episode,
          .rank = rank,
          .peak = DecodeFrame(FrameAt(facts.image(), episode.peakFrame))};
}

// The worst episode's text is made once and owned by the line, because Worst hands out a view of
// it.
RemarkKindLine RemarkKindLineOf(const ImageFacts& facts, const RemarkKindRow& kind) {
  return {.facts = &facts,
          .kind = &kind,
          .worst = RemarkKindCellText(facts, kind.kind, remark_kind_column::kWorst)};
}

// The kind is kept as a view, so the text it points to must outlive the row.
HitRow HitRowOf(const RecorderImage& image, std::string_view kind, std::uint32_t frame) {
  return {.kind = kind, .frame = frame, .found = DecodeFrame(FrameAt(image, frame))};
}

std::string CycleShownText(const CycleRow& row, std::size_t column, std::string_view decimalSeparator) {
  return CycleCellText(*row.image, *row.cycle, row.number, column, decimalSeparator);
}

Cell LoadRangeCell(const LoadRangeRow& row) { return TextCell(kLoadSpectrumRows[row.range].caption); }

Cell RingCyclesCell(const LoadRangeRow& row) {
  return WholeCell(row.facts->timedCycles().countsByLoadRange()[row.range]);
}

// Otherwise the cell holds the recorder's own counter for the range, read from the decoded image.
Cell RecorderCyclesCell(const LoadRangeRow& row) {
  if (!row.facts->accepted()) return NoCell();
  return WholeCell(row.facts->decoded().counters.cycleCounters[row.range]);
}

namespace episode_cells {

Cell Kind(const EpisodeRow& row) { return TextCell(RowOf(row.episode->kind).key); }

Cell KindText(const EpisodeRow& row) { return TextCell(RowOf(row.episode->kind).text); }

Cell Start(const EpisodeRow& row) {
  return ClockCell(FrameClockAt(row.facts->image(), EpisodeStartFrame(*row.episode)));
}

Cell End(const EpisodeRow& row) {
  return ClockCell(FrameClockAt(row.facts->image(), EpisodeEndFrame(*row.episode)));
}

// The caller takes the value from the row's peak frame; only the episode's kind decides whether it
// is shown.
Cell Peak(const EpisodeRow& row, std::int64_t value) {
  return HasPeakFrame(row.episode->kind) ? WholeCell(value) : NoCell();
}

// Widens the frame's 16-bit hundredths to the cell's number. The column's decimals then scale it:
// 1234 with 2 decimals is 12.34.
Cell PeakScaled(const EpisodeRow& row, std::int16_t value) { return Peak(row, value); }

// Only kinds measured by voltage class get a value, and the code comes from the peak frame's
// status.
Cell VoltageClass(const EpisodeRow& row) {
  if (RowOf(row.episode->kind).measure != RemarkMeasure::VoltageClass) return NoCell();
  return WholeCell(VoltageCode(row.peak.status));
}

Cell VoltageText(const EpisodeRow& row) {
  if (RowOf(row.episode->kind).measure != RemarkMeasure::VoltageClass) return NoCell();
  return frame_cells::VoltageCell(row.peak.status);
}

// A kind has one measure, so a column that asks for another gets none. An episode measured in
// PauseSeconds leaves the invalidFrames column empty.
Cell Measure(const EpisodeRow& row, RemarkMeasure measure) {
  return RowOf(row.episode->kind).measure == measure ? WholeCell(row.episode->measure) : NoCell();
}

}  // namespace episode_cells

std::string EpisodeShownText(const EpisodeRow& row, std::size_t column, std::string_view decimalSeparator) {
  return RemarkCellText(*row.facts, *row.episode, row.rank, column, decimalSeparator);
}

namespace kind_cells {

namespace {

std::span<const Episode> EpisodesOf(const RemarkKindLine& line) { return line.facts->remarks().of(line.kind->kind); }

}  // namespace

Cell Episodes(const RemarkKindLine& line) { return WholeCell(static_cast<std::int64_t>(EpisodesOf(line).size())); }

// Sums every episode's duration; a kind with no episodes gets 0, not none.
Cell TotalDuration(const RemarkKindLine& line) {
  std::int64_t total = 0;
  for (const Episode& episode : EpisodesOf(line)) total += episode.duration();
  return WholeCell(total);
}

Cell Worst(const RemarkKindLine& line) { return line.worst.empty() ? NoCell() : TextCell(line.worst); }

// The start of the span's first episode; an empty span gives none.
Cell FirstDate(const RemarkKindLine& line) {
  const auto episodes = EpisodesOf(line);
  if (episodes.empty()) return NoCell();
  return ClockCell(FrameClockAt(line.facts->image(), EpisodeStartFrame(episodes.front())));
}

// The end of the span's last episode; an empty span gives none.
Cell LastDate(const RemarkKindLine& line) {
  const auto episodes = EpisodesOf(line);
  if (episodes.empty()) return NoCell();
  return ClockCell(FrameClockAt(line.facts->image(), EpisodeEndFrame(episodes.back())));
}

}  // namespace kind_cells

}  // namespace em5::listing
