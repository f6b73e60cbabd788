/*
 * Converts the text of the dialog's two fields to numbers and checks the frame range they give
 * against the ring's frame count and an optional block limit; RangeFrom fills the fields for a
 * starting frame.
 */
#include "range_dialog.h"

#include <algorithm>
#include <charconv>

#include "image/layout.h"

namespace em5::range_dialog {

std::string NotAnIntegerMessage(std::string_view text) {
  return "«" + std::string(text) + "» не является целым числом";
}

// Blanks are trimmed first; from_chars takes no '+', so one leading '+' is dropped and a sign
// after it refused, as in "+-5". Trailing characters are refused too.
std::optional<std::int32_t> ConvertField(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::nullopt;
  text = text.substr(start, text.find_last_not_of(' ') + 1 - start);
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('+') || text.starts_with('-')) return std::nullopt;
  }
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::string_view> RangeRefusal(FrameRange range, std::optional<std::uint32_t> mostFrames) {
  if (range.first > range.last || range.last >= layout::kFrameCount) return kWrongRange;
  // last - first is the frame count less one, so with 2000: 0..1999 passes, 0..2000 is refused.
  if (mostFrames && range.last - range.first >= *mostFrames) return kTooManyFrames;
  return std::nullopt;
}

FrameRange RangeFrom(std::uint32_t n) {
  const std::uint32_t last = layout::kFrameCount - 1;
  n = std::min(n, last);
  // With n = 100 the fields read 100 and 2099; near the ring's end the last frame is capped there.
  return {n, std::min(last, n + kMostFrames - 1)};
}

}  // namespace em5::range_dialog
