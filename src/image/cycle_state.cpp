#include "cycle_state.h"

#include "frame_texts.h"
#include "time_texts.h"

namespace em5 {

namespace {

std::int64_t SecondsOfDay(std::uint8_t hour, std::uint8_t minute, std::uint8_t second) {
  return std::int64_t{hour} * 3600 + std::int64_t{minute} * 60 + second;
}

}  // namespace

std::string CycleState::Feed(const OperationalFrame& frame) {
  if (!InCycle(frame.status)) {
    open_ = false;
    return std::string(kBlankCellText);
  }
  if (!open_) {
    open_ = true;
    start_ = {frame.year, frame.month, frame.day, frame.hour, frame.minute, frame.second};
    return std::string(kCycleStartText);
  }
  // Only the day of month is compared: a cycle that runs past midnight shows
  // "ЦИКЛ" on every frame of the new day.
  if (frame.day != start_.day) return std::string(kCycleStartText);
  return DurationText(SecondsOfDay(frame.hour, frame.minute, frame.second) -
                      SecondsOfDay(start_.hour, start_.minute, start_.second));
}

}  // namespace em5
