// The event search: one scan of the whole frame ring, from frame 0 in index
// order, for the first valid frame of each run of hits of one kind of event
// (event_kinds.h). After a hit the search is disarmed until a valid frame
// carries the kind's re-arm value; invalid frames are passed over and change
// nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "analysis/event_kinds.h"
#include "image/recorder_image.h"

namespace em5 {

// One result: the frame at which an event begins, with the frame's date bytes
// as they were when it was found.
struct SearchHit {
  std::uint32_t frame = 0;
  std::uint8_t day = 0;
  std::uint8_t month = 0;
  std::uint8_t year = 0;  // year - 2000
};

class EventSearch {
 public:
  // Replaces the result list with the events of the kind in the image; with
  // no kind the list is left empty.
  void Run(const RecorderImage& image, std::optional<EventKind> kind);

  // Empties the result list, keeping its room.
  void Clear() { hits_.clear(); }

  std::span<const SearchHit> hits() const { return hits_; }

 private:
  std::vector<SearchHit> hits_;
};

}  // namespace em5
