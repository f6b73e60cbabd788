#include "time_texts.h"

namespace em5 {

std::string TwoDigitText(int value) {
  std::string text = std::to_string(value);
  if (value < 10) text.insert(text.begin(), '0');
  return text;
}

std::string DurationText(std::int64_t seconds) {
  const std::int64_t hours = seconds / 3600;
  const std::int64_t minutes = seconds / 60 - hours * 60;
  const std::int64_t rest = seconds % 60;
  return std::to_string(hours) + ":" + TwoDigitText(static_cast<int>(minutes)) + ":" +
         TwoDigitText(static_cast<int>(rest));
}

std::string DateText(std::uint8_t day, std::uint8_t month, std::uint8_t yearSince2000) {
  return TwoDigitText(day) + "." + TwoDigitText(month) + "." + std::to_string(2000 + yearSince2000);
}

}  // namespace em5
