#include "time_texts.h"

#include "number_text.h"

namespace em5 {

void AppendTwoDigitText(std::string& out, int value) {
  if (value >= 0 && value < 100) return AppendTwoDigits(out, static_cast<unsigned>(value));
  if (value < 10) out += '0';
  AppendDecimal(out, value);
}

void AppendDateText(std::string& out, std::uint8_t day, std::uint8_t month, std::uint8_t yearSince2000) {
  AppendTwoDigitText(out, day);
  out += '.';
  AppendTwoDigitText(out, month);
  out += '.';
  AppendDecimal(out, 2000 + yearSince2000);
}

std::string TwoDigitText(int value) {
  std::string text;
  AppendTwoDigitText(text, value);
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
  std::string text;
  AppendDateText(text, day, month, yearSince2000);
  return text;
}

void AppendIsoDateText(std::string& out, std::uint8_t day, std::uint8_t month, std::uint8_t yearSince2000) {
  AppendDecimal(out, 2000 + yearSince2000);
  out += '-';
  AppendTwoDigitText(out, month);
  out += '-';
  AppendTwoDigitText(out, day);
}

std::string IsoDateText(std::uint8_t day, std::uint8_t month, std::uint8_t yearSince2000) {
  std::string text;
  AppendIsoDateText(text, day, month, yearSince2000);
  return text;
}

}  // namespace em5
