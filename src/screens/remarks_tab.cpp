/*
 * Turns an image's remark episodes into the texts and sort keys of the "Замечания" tab's two
 * tables and into its note. A kind's line counts, sums or picks over facts.remarks().of(kind). An
 * episode's cell reads the episode's own fields or the bytes of its peak frame through FrameAt.
 * RowOf(kind) decides, kind by kind, whether there is a duration, whether the cycle is told, and
 * which peak text applies. The sort keys give the number behind each cell's text, with
 * kBlankSortKey for empty cells.
 */
#include "remarks_tab.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "image/byte_reader.h"
#include "image/frame_texts.h"
#include "image/number_text.h"
#include "image/time_texts.h"

namespace em5 {

namespace {

// The smallest int64, so a blank cell's key compares below any real key, whether the column holds
// counts, seconds or signed 16-bit readings.
constexpr std::int64_t kBlankSortKey = std::numeric_limits<std::int64_t>::min();
constexpr std::string_view kCycleRanText = "да";
constexpr std::string_view kNoCycleText = "нет";
constexpr std::string_view kNoLineText = "ЛЭП не указана";

// A clock set back lasts no time.
bool HasDuration(RemarkKind kind) { return RowOf(kind).measure != RemarkMeasure::SecondsBack; }

// Builds the date of frame n from its day, month and year bytes; this gives a kind's first and
// last dates.
std::string FrameDateText(const ImageFacts& facts, std::uint32_t n) {
  const FrameBytes frame = FrameAt(facts.image(), n);
  return DateText(frame[frame_field::kDay], frame[frame_field::kMonth], frame[frame_field::kYear]);
}

// The scaled 16-bit field of the peak frame, in its unit.
std::string PeakScaledText(const ImageFacts& facts, const Episode& episode, std::size_t field, double scale,
                           std::string_view decimalSeparator) {
  // readI16le reads a signed value, so a negative raw reading stays negative; with scale 0.01 a
  // raw 1234 becomes 12.34, written with the caller's decimal separator.
  return ScreenNumberText(readI16le(FrameAt(facts.image(), episode.peakFrame), field) * scale, decimalSeparator);
}

// A one-frame episode shows its single index; otherwise the cell shows first–last, e.g. frames 100
// to 105 give "100–105".
std::string FramesText(const Episode& episode) {
  std::string text = std::to_string(episode.firstFrame);
  if (episode.lastFrame != episode.firstFrame) text.append("–").append(std::to_string(episode.lastFrame));
  return text;
}

// "да" or "нет" where the kind tells whether a cycle ran.
std::string CycleText(const Episode& episode) {
  // Kinds whose row does not tell a cycle get an empty cell, not "нет".
  if (!RowOf(episode.kind).tellsCycle) return {};
  return std::string(episode.inCycle ? kCycleRanText : kNoCycleText);
}

// The peak where it is not in the columns of the peak frame's values.
std::string DetailsText(const ImageFacts& facts, const Episode& episode) {
  // A load-percent episode already shows its peak in the load column, so its details stay empty;
  // every other measure takes its text from EpisodePeakText.
  return RowOf(episode.kind).measure == RemarkMeasure::LoadPercent ? std::string()
                                                                     : EpisodePeakText(facts, episode);
}

// Returns the raw values that the cell texts scale, so a column sorts by the same order as its
// shown numbers; kinds without a peak frame get the blank key.
std::int64_t PeakSortKey(const ImageFacts& facts, const Episode& episode, std::size_t column) {
  if (!HasPeakFrame(episode.kind)) return kBlankSortKey;
  const FrameBytes frame = FrameAt(facts.image(), episode.peakFrame);
  namespace c = remark_column;
  switch (column) {
    case c::kLoad:
      return frame[frame_field::kLoadPercent];
    case c::kMass:
      return readI16le(frame, frame_field::kLoadMass);
    case c::kRadius:
      return readI16le(frame, frame_field::kRadius);
    case c::kBoomLength:
      return readI16le(frame, frame_field::kBoomLength);
    case c::kBoomAngle:
      return readI16le(frame, frame_field::kBoomAngle);
    default:
      // Among the columns RemarkSortKey hands over, only kModeTable reaches this branch.
      return frame[frame_field::kModeTable];
  }
}

}  // namespace

// For most measures the text comes from episode.measure (a percent, a frame count or seconds); the
// voltage class is read instead from the status byte of the peak frame.
std::string EpisodePeakText(const ImageFacts& facts, const Episode& episode) {
  switch (RowOf(episode.kind).measure) {
    case RemarkMeasure::LoadPercent:
      return std::to_string(episode.measure) + "%";
    case RemarkMeasure::VoltageClass: {
      const std::string line = VoltageText(FrameAt(facts.image(), episode.peakFrame)[frame_field::kStatus]);
      // When VoltageText gives the blank cell text, the cell says that no line was given.
      return line == kBlankCellText ? std::string(kNoLineText) : line;
    }
    case RemarkMeasure::InvalidFrames:
      return "кадров: " + std::to_string(episode.measure);
    case RemarkMeasure::SecondsBack:
      return "на " + DurationText(episode.measure);
    case RemarkMeasure::PauseSeconds:
      return DurationText(episode.measure);
  }
  // Reached only by a measure value outside the listed cases.
  return {};
}

// The kind and episode count cells are filled even for a kind with no episodes (count "0"). Every
// other cell stays empty then, which keeps front(), back() and min_element off an empty range.
std::string RemarkKindCellText(const ImageFacts& facts, RemarkKind kind, std::size_t column) {
  const auto episodes = facts.remarks().of(kind);
  namespace c = remark_kind_column;
  if (column == c::kKind) return std::string(RowOf(kind).text);
  if (column == c::kEpisodes) return std::to_string(episodes.size());
  if (episodes.empty()) return {};
  switch (column) {
    case c::kTotalDuration: {
      if (!HasDuration(kind)) return {};
      // Sums each episode's duration in int64, e.g. durations of 60 and 125 give 185 for
      // DurationText.
      const std::int64_t total = std::accumulate(episodes.begin(), episodes.end(), std::int64_t{0},
                                                 [](std::int64_t sum, const Episode& e) { return sum + e.duration(); });
      return DurationText(total);
    }
    case c::kWorst:
      // With IsWorse as the less-than, min_element returns the worst episode; among equally bad
      // ones it returns the first in the list.
      return EpisodePeakText(facts, *std::min_element(episodes.begin(), episodes.end(), IsWorse));
    case c::kFirstDate:
      // The first date comes from the front episode's start frame and the last date from the back
      // episode's end frame, so the list order decides both.
      return FrameDateText(facts, EpisodeStartFrame(episodes.front()));
    case c::kLastDate:
      return FrameDateText(facts, EpisodeEndFrame(episodes.back()));
    default:
      return {};
  }
}

// rank only fills the rank column. Peak columns are empty for kinds without a peak frame. Mass,
// radius, boom length and angle show their 16-bit field scaled by 0.01; load and mode table show
// their byte as it is.
std::string RemarkCellText(const ImageFacts& facts, const Episode& episode, std::size_t rank, std::size_t column,
                           std::string_view decimalSeparator) {
  namespace c = remark_column;
  const bool peak = HasPeakFrame(episode.kind);
  const FrameBytes peakFrame = FrameAt(facts.image(), episode.peakFrame);
  switch (column) {
    case c::kRank:
      return std::to_string(rank);
    case c::kKind:
      return std::string(RowOf(episode.kind).text);
    case c::kStart:
      return FrameDateTimeText(facts.image(), EpisodeStartFrame(episode));
    case c::kDuration:
      // A clock set back has no duration, so its cell is empty.
      return HasDuration(episode.kind) ? DurationText(episode.duration()) : std::string();
    case c::kLoad:
      return peak ? std::to_string(peakFrame[frame_field::kLoadPercent]) : std::string();
    case c::kMass:
      return peak ? PeakScaledText(facts, episode, frame_field::kLoadMass, 0.01, decimalSeparator) : std::string();
    case c::kRadius:
      return peak ? PeakScaledText(facts, episode, frame_field::kRadius, 0.01, decimalSeparator) : std::string();
    case c::kBoomLength:
      return peak ? PeakScaledText(facts, episode, frame_field::kBoomLength, 0.01, decimalSeparator)
                  : std::string();
    case c::kBoomAngle:
      return peak ? PeakScaledText(facts, episode, frame_field::kBoomAngle, 0.01, decimalSeparator)
                  : std::string();
    case c::kModeTable:
      return peak ? std::to_string(peakFrame[frame_field::kModeTable]) : std::string();
    case c::kPeakFrame:
      return std::to_string(episode.peakFrame);
    case c::kFrames:
      return FramesText(episode);
    case c::kCycle:
      return CycleText(episode);
    case c::kDetails:
      return DetailsText(facts, episode);
    default:
      return {};
  }
}

// Raw frame values stand in for scaled ones, the first frame for the frames range, and the
// episode's measure for details. The rank column and any unknown column sort by rank.
std::int64_t RemarkSortKey(const ImageFacts& facts, const Episode& episode, std::size_t rank, std::size_t column) {
  namespace c = remark_column;
  switch (column) {
    case c::kKind:
      return static_cast<std::int64_t>(episode.kind);
    case c::kStart:
      return episode.start;
    case c::kDuration:
      return HasDuration(episode.kind) ? episode.duration() : kBlankSortKey;
    case c::kLoad:
    case c::kMass:
    case c::kRadius:
    case c::kBoomLength:
    case c::kBoomAngle:
    case c::kModeTable:
      return PeakSortKey(facts, episode, column);
    case c::kPeakFrame:
      return episode.peakFrame;
    case c::kFrames:
      return episode.firstFrame;
    case c::kCycle:
      // "да" sorts as 1 and "нет" as 0; kinds that tell no cycle get the blank key, below both.
      return RowOf(episode.kind).tellsCycle ? std::int64_t{episode.inCycle} : kBlankSortKey;
    case c::kDetails:
      return episode.measure;
    default:
      return static_cast<std::int64_t>(rank);
  }
}

// The span runs from the first to the last timeline entry, each given as the date and time of its
// frame.
std::string RingSpanText(const ImageFacts& facts) {
  const auto timeline = facts.timeline();
  if (timeline.empty()) return "нет годных кадров";
  return "с " + FrameDateTimeText(facts.image(), timeline.front().frame) + " по " +
         FrameDateTimeText(facts.image(), timeline.back().frame);
}

std::string RemarksNoteText(const ImageFacts& facts) {
  std::string text = NotAcceptedPrefix(facts);
  // With no good frames, the note says there are no remarks and ends there.
  if (facts.timeline().empty()) return text.append("В кольце кадров нет годных кадров: замечаний нет.");
  text.append("Эпизоды по кольцу кадров ").append(RingSpanText(facts));
  text.append(", худшие — сверху; щелчок по заголовку сортирует. Загрузка, масса, вылет, стрела, угол и таблица "
              "режима — в кадре пика");
  // The frame viewer goes on showing the image accepted before.
  if (!facts.accepted()) return text.append(".");
  // For an accepted image, the note ends with the hint that a double click or Enter shows the
  // episode on the «Оперативная» tab.
  return text.append("; двойной щелчок или Enter показывает его на вкладке «Оперативная».");
}

}  // namespace em5
