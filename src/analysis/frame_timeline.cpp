#include "frame_timeline.h"

#include <array>

#include "image/layout.h"
#include "image/time_texts.h"

namespace em5 {

namespace {

// Days from 01.03.0000, where the calendar arithmetic below counts from, to
// 01.01.2000; a 400-year era has 146,097 days.
constexpr std::int64_t kDaysFrom0000To2000 = 730425;

// Days from 01.01.2000 to a date of the proleptic Gregorian calendar, for any
// month and day (months beyond 12 run on into the next years).
std::int64_t DaysSince2000(std::int64_t year, std::int64_t month, std::int64_t day) {
  year += (month - 1) / 12;
  month = (month - 1) % 12 + 1;
  if (month <= 0) {
    month += 12;
    --year;
  }
  // Counted from 1 March, so that the leap day ends the year.
  if (month <= 2) --year;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - kDaysFrom0000To2000;
}

}  // namespace

std::int64_t SecondsOfDate(std::int64_t yearSince2000, std::int64_t month, std::int64_t day) {
  return DaysSince2000(2000 + yearSince2000, month, day) * kSecondsPerDay;
}

std::int64_t FrameSeconds(FrameBytes frame) {
  using namespace frame_field;
  return SecondsOfDate(frame[kYear], frame[kMonth], frame[kDay]) + frame[kHour] * kSecondsPerHour +
         frame[kMinute] * kSecondsPerMinute + frame[kSecond];
}

CalendarDate DateOfSeconds(std::int64_t seconds) {
  std::int64_t days = seconds / kSecondsPerDay - (seconds % kSecondsPerDay < 0 ? 1 : 0);
  days += kDaysFrom0000To2000;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  const auto day = static_cast<unsigned>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  const auto month = static_cast<unsigned>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  return {.year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0), .month = month, .day = day};
}

std::string DateTextOfSeconds(std::int64_t seconds) {
  const CalendarDate date = DateOfSeconds(seconds);
  return TwoDigitText(static_cast<int>(date.day)) + "." + TwoDigitText(static_cast<int>(date.month)) + "." +
         std::to_string(date.year);
}

std::uint32_t OldestFrame(std::uint32_t frameWriteIndex) {
  return frameWriteIndex < layout::kFrameCount ? frameWriteIndex : 0;
}

namespace {

// The time of the first valid frame met going round the ring from `first`,
// one frame at a time in the direction `step` gives.
template <class Step>
std::optional<std::int64_t> FirstValidFrameSeconds(const RecorderImage& image, std::uint32_t first, Step step) {
  std::uint32_t n = first;
  for (std::uint32_t counted = 0; counted < layout::kFrameCount; ++counted, n = step(n)) {
    const FrameBytes frame = FrameAt(image, n);
    if (FrameIsValid(frame)) return FrameSeconds(frame);
  }
  return std::nullopt;
}

std::uint32_t NextFrame(std::uint32_t n) { return n + 1 == layout::kFrameCount ? 0 : n + 1; }
std::uint32_t PreviousFrame(std::uint32_t n) { return n == 0 ? layout::kFrameCount - 1 : n - 1; }

}  // namespace

std::optional<std::int64_t> NewestFrameSeconds(const RecorderImage& image, std::uint32_t frameWriteIndex) {
  return FirstValidFrameSeconds(image, PreviousFrame(OldestFrame(frameWriteIndex)), PreviousFrame);
}

std::optional<std::int64_t> OldestFrameSeconds(const RecorderImage& image, std::uint32_t frameWriteIndex) {
  return FirstValidFrameSeconds(image, OldestFrame(frameWriteIndex), NextFrame);
}

FrameTimeline::FrameTimeline() { frames_.reserve(layout::kFrameCount); }

namespace {

// The seconds of a frame, the midnight of its day worked out once for all the
// frames of that day that follow one another, as most do.
class FrameClock {
 public:
  std::int64_t SecondsOf(FrameBytes frame) {
    using namespace frame_field;
    const std::array<std::uint8_t, 3> date = {frame[kYear], frame[kMonth], frame[kDay]};
    if (date != date_) {
      date_ = date;
      midnight_ = SecondsOfDate(date[0], date[1], date[2]);
    }
    return midnight_ + frame[kHour] * kSecondsPerHour + frame[kMinute] * kSecondsPerMinute + frame[kSecond];
  }

 private:
  std::array<std::uint8_t, 3> date_{};
  std::int64_t midnight_ = SecondsOfDate(0, 0, 0);
};

}  // namespace

void FrameTimeline::Unroll(const RecorderImage& image, std::uint32_t frameWriteIndex) {
  frames_.clear();
  const auto ring = image.region(layout::kFrameRingOffset, layout::kFrameCount * layout::kFrameSize);
  FrameClock clock;
  std::uint32_t n = OldestFrame(frameWriteIndex);
  for (std::uint32_t counted = 0; counted < layout::kFrameCount; ++counted) {
    const FrameBytes frame = ring.subspan(std::size_t{n} * layout::kFrameSize).first<layout::kFrameSize>();
    if (FrameIsValid(frame)) frames_.push_back({.frame = n, .seconds = clock.SecondsOf(frame)});
    n = NextFrame(n);
  }
}

}  // namespace em5
