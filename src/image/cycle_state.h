// The cycle row of the frame viewer: a working cycle is a run of frames with
// status bit 5 set. Its first frame shows "ЦИКЛ", the later frames of the same
// day the time elapsed since that first frame. The state belongs to the
// viewer and outlives every redraw, scroll and image, so a cycle begun on one
// page goes on on the next.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "frame.h"

namespace em5 {

inline constexpr std::string_view kCycleStartText = "ЦИКЛ";

class CycleState {
 public:
  // The row text of the next valid frame in column order, updating the state:
  // bit 5 set opens a closed cycle ("ЦИКЛ") or, in an open one, gives the
  // time since its start when the day of month is the start's ("ЦИКЛ" on any
  // other day); bit 5 clear gives " " and closes the cycle. A frame shown
  // before the stored start gives a negative time.
  std::string Feed(const OperationalFrame& frame);

  bool isOpen() const { return open_; }

 private:
  // The date and time bytes of the frame that opened the cycle.
  struct Moment {
    std::uint8_t year = 0;
    std::uint8_t month = 0;
    std::uint8_t day = 0;
    std::uint8_t hour = 0;
    std::uint8_t minute = 0;
    std::uint8_t second = 0;
  };

  bool open_ = false;
  Moment start_;
};

}  // namespace em5
