/*
 * Turns working cycles into the cell texts and sort keys of the cycles table, and writes the
 * ring's span and the load-range counts shown beside it. CycleCellText and CycleSortKey switch on
 * the same column constants, so a cell's text and its sort key come from the same cycle field. The
 * span and count texts read everything from one ImageFacts, so they always describe the same
 * image.
 */
#include "cycle_table.h"

#include "image/frame.h"
#include "image/frame_texts.h"
#include "image/number_text.h"
#include "image/time_texts.h"

namespace em5 {

std::string CycleCellText(const RecorderImage& image, const WorkingCycle& cycle, std::size_t number,
                          std::size_t column, std::string_view decimalSeparator) {
  namespace c = cycle_column;
  switch (column) {
    case c::kNumber:
      return std::to_string(number);
    case c::kFirstFrame:
      return std::to_string(cycle.firstFrame);
    case c::kLastFrame:
      return std::to_string(cycle.lastFrame);
    case c::kStart:
      return FrameDateTimeText(image, cycle.firstFrame);
    case c::kDuration:
      return DurationText(cycle.duration);
    case c::kPeakLoad:
      return std::to_string(cycle.peakLoadPercent);
    case c::kPeakMass:
      // Mass and radius are stored in hundredths and scaled by 0.01 before formatting, so a
      // peakMass of 1250 is passed as 12.5; the sort key keeps the integer.
      return ScreenNumberText(cycle.peakMass * 0.01, decimalSeparator);
    case c::kRadiusAtPeak:
      return ScreenNumberText(cycle.radiusAtPeak * 0.01, decimalSeparator);
    case c::kModeTable:
      return std::to_string(cycle.modeTable);
    default:
      return {};
  }
}

std::int64_t CycleSortKey(const WorkingCycle& cycle, std::size_t number, std::size_t column) {
  namespace c = cycle_column;
  switch (column) {
    case c::kFirstFrame:
      return cycle.firstFrame;
    case c::kLastFrame:
      return cycle.lastFrame;
    case c::kStart:
      // The start sorts by the cycle's stored start value, not by the text of its first frame's
      // date and time.
      return cycle.start;
    case c::kDuration:
      return cycle.duration;
    case c::kPeakLoad:
      return cycle.peakLoadPercent;
    case c::kPeakMass:
      return cycle.peakMass;
    case c::kRadiusAtPeak:
      return cycle.radiusAtPeak;
    case c::kModeTable:
      return cycle.modeTable;
    default:
      // The number column, and any column not listed, sorts by the cycle's position in time order.
      return static_cast<std::int64_t>(number);
  }
}

std::string CycleSpanText(const ImageFacts& facts) {
  std::string text = NotAcceptedPrefix(facts);
  const auto timeline = facts.timeline();
  // With no valid frame there is no span to name, so only the prefix and this sentence are
  // returned.
  if (timeline.empty()) return text.append("В кольце кадров нет годных кадров.");
  text.append("Кольцо кадров: с ")
      .append(FrameDateTimeText(facts.image(), timeline.front().frame))
      .append(" по ")
      .append(FrameDateTimeText(facts.image(), timeline.back().frame))
      .append(". Счёт по кольцу — только за этот отрезок");
  // The counters of an image that was not accepted are never decoded.
  return text.append(facts.accepted() ? "; счётчик РП — за весь срок с установки." : ".");
}

std::array<std::string, 2> CycleRangeCountTexts(const ImageFacts& facts, std::size_t loadRange) {
  // The first count comes from the cycles found along the timeline, the second from the decoded
  // counters; loadRange indexes both without a bounds check.
  return {std::to_string(facts.timedCycles().countsByLoadRange()[loadRange]),
          facts.accepted() ? std::to_string(facts.decoded().counters.cycleCounters[loadRange]) : std::string()};
}

}  // namespace em5
