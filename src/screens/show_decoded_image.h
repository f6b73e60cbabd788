// Decoding an accepted image onto the summary and load spectrum tabs, step by
// step in the order the user sees it: each failure message at the moment it
// is found, the labels set before it already in place.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/classification.h"
#include "image/counters.h"
#include "image/identification.h"
#include "image/recorder_image.h"

namespace em5 {

// Where decoding shows its results: the window places texts on its controls
// and shows message boxes; em5-cli collects them.
class SummaryView {
 public:
  virtual ~SummaryView() = default;
  // A value label of the summary tab or a count field of the load spectrum tab.
  virtual void setText(std::string_view control, const std::string& text) = 0;
  // A bar gauge, before drawing limits it to 0..100.
  virtual void setBar(std::string_view gauge, std::uint32_t value) = 0;
  // A modal message; decoding goes on when it has been closed.
  virtual void showMessage(std::string_view message) = 0;
  // The frame and overload viewers' scroll positions.
  virtual void setFramePosition(std::uint32_t position) = 0;
  virtual void setOverloadPosition(std::uint32_t position) = 0;
};

// The program-wide decoded records: replaced by each accepted image, never
// cleared, so an identification that fails in both copies keeps the record of
// an image opened before.
struct DecodedImage {
  std::optional<CraneIdentification> crane;
  std::optional<LimiterIdentification> limiter;
  AccumulatedCounters counters;
  Classification classification;
};

void ShowDecodedImage(const RecorderImage& image, DecodedImage& decoded, SummaryView& view,
                      std::string_view decimalSeparator);

// The fifteen count fields, Label31 and the fifteen bars.
void ShowLoadSpectrum(const AccumulatedCounters& counters, SummaryView& view);

}  // namespace em5
