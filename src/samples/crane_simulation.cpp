#include "crane_simulation.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

#include "image/frame.h"
#include "record_writer.h"

namespace em5::samples {

namespace {

using std::chrono::days;
using std::chrono::seconds;
using std::chrono::sys_days;
using std::chrono::sys_seconds;

constexpr int kCycleSampleSeconds = 2;
constexpr int kSetupSampleSeconds = 5;
constexpr int kHookMass = 12;                                     // 0.01 t: the empty hook block
constexpr int kFullRatingRadius = 300;                            // 0.01 m: the rated capacity holds up to this radius
constexpr int kSlewAxisOffset = 80;                               // 0.01 m from the slewing axis to the boom foot
constexpr int kLowestBoomAngle = 1500, kHighestBoomAngle = 8000;  // 0.01 degree
constexpr int kNightShiftDay = 5;                                 // the working day whose last cycle runs past midnight
// The last cycle of a shift starts at least this long before its end.
constexpr seconds kLastCycleMargin{15 * 60};

// Control levers, one bit each.
constexpr std::uint8_t kHoistUp = 0x01, kHoistDown = 0x02, kBoomUp = 0x04, kBoomDown = 0x08, kSlewLeft = 0x10,
                       kSlewRight = 0x20, kTelescopeOut = 0x40, kTelescopeIn = 0x80;
// Output relays: the 90 % and 100 % lamps and the cut-off of dangerous
// motions in group 1, the dangerous-voltage alarm in group 2.
constexpr std::uint8_t kWarningLamp = 0x01, kFullLoadLamp = 0x02, kCutOff = 0x04, kVoltageAlarm = 0x01;
// Discrete inputs: ignition and outriggers set.
constexpr std::uint8_t kIgnition = 0x01, kOutriggersSet = 0x02;

// How often, in cycles out of a thousand, a cycle is luffed out through 110 %,
// through 125 % among those, or carries 90 % to 108 %; and how often a
// dangerous-voltage warning comes before a cycle.
constexpr int kLuffOutPermille = 20, kThrough125Permille = 4, kNearFullPermille = 80, kVoltageWarningPermille = 3;

constexpr int kWarningPercent = 90, kFullLoadPercent = 100, kCutOffPercent = 105, kOverloadRecordPercent = 110;

// The load range of the recorder's load spectrum that a cycle's peak falls in.
std::size_t LoadRange(int percent) {
  if (percent < 110) return static_cast<std::size_t>(percent / 10);
  if (percent < 120) return 11;
  if (percent < 125) return 12;
  if (percent < 140) return 13;
  return 14;
}

class CraneSimulation {
 public:
  CraneSimulation(RecorderImage& image, const CraneRating& crane, Random& random)
      : image_(image),
        crane_(crane),
        random_(random),
        start_(static_cast<std::uint32_t>(random.Between(0, layout::kFrameCount - 1))),
        azimuth_(random.Between(0, 3599)) {}

  bool RingFull() const { return written_ >= layout::kFrameCount; }

  void RunDay(sys_days date, int workingDay) {
    ++service_.workingDays;
    temperature_ = random_.Between(2, 22);
    const bool nightShift = workingDay == kNightShiftDay;
    now_ = date + (nightShift ? seconds{15 * 3600} : seconds{random_.Between(27'000, 30'600)});
    const sys_seconds end =
        nightShift ? date + seconds{23 * 3600 + 59 * 60 + 30} : date + seconds{random_.Between(59'400, 64'800)};
    sys_seconds lunch = nightShift ? end : date + seconds{12 * 3600};

    PowerOn();
    if (random_.Chance(20)) SetupStretch();
    while (now_ < end - kLastCycleMargin) {
      if (now_ >= lunch) {
        now_ = lunch + seconds{random_.Between(3000, 3900)};
        lunch = end;
        PowerOn();
      }
      IdleUntil(now_ + seconds{random_.Between(40, 240)});
      if (random_.Between(0, 999) < kVoltageWarningPermille) VoltageWarning();
      WorkingCycle();
    }
    IdleUntil(end);
    if (nightShift) WorkingCycle();
  }

  RecordedService Finish() {
    service_.frameWriteIndex = static_cast<std::uint32_t>((start_ + written_) % layout::kFrameCount);
    service_.lastDay = currentDay_;
    return std::move(service_);
  }

 private:
  int Radius() const {
    const double angle = boomAngle_ / 100.0 * std::numbers::pi / 180.0;
    return static_cast<int>(std::lround(boomLength_ * std::cos(angle))) + kSlewAxisOffset;
  }
  int RatedLoad() const { return RatedLoadAt(crane_.ratedCapacity, Radius()); }
  int LoadPercent() const { return static_cast<int>(std::lround(100.0 * loadMass_ / RatedLoad())); }
  // The luffing cylinder's pressure, 0.1 bar: 40 bar with no moment, 2 bar per tonne-metre.
  int LoadSensor() const { return 400 + static_cast<int>(std::int64_t{loadMass_} * Radius() * 20 / 10'000); }

  // Writes one frame of the present state, then lets `interval` seconds pass.
  void Sample(int interval) {
    const sys_days today = std::chrono::floor<days>(now_);
    const RecorderDate date = RecorderDateOf(today);
    const std::chrono::hh_mm_ss time{now_ - today};
    const int percent = LoadPercent();
    OperationalFrame frame;
    frame.year = date.year;
    frame.month = date.month;
    frame.day = date.day;
    frame.hour = static_cast<std::uint8_t>(time.hours().count());
    frame.minute = static_cast<std::uint8_t>(time.minutes().count());
    frame.second = static_cast<std::uint8_t>(time.seconds().count());
    frame.boomAngle = static_cast<std::int16_t>(boomAngle_);
    frame.boomLength = static_cast<std::int16_t>(boomLength_);
    frame.radius = static_cast<std::int16_t>(Radius());
    frame.loadSensor = static_cast<std::int16_t>(LoadSensor());
    frame.loadMass = static_cast<std::int16_t>(loadMass_);
    frame.azimuth = static_cast<std::int16_t>(azimuth_);
    frame.wind = static_cast<std::int16_t>(wind_);
    frame.status = status_;
    frame.temperature = static_cast<std::uint8_t>(temperature_ + time.hours().count() / 4);
    frame.reeving = reeving_;
    frame.modeTable = modeTable_;
    frame.loadPercent = static_cast<std::uint8_t>(std::min(percent, 255));
    frame.outputs1 = static_cast<std::uint8_t>((percent >= kWarningPercent ? kWarningLamp : 0) |
                                               (percent >= kFullLoadPercent ? kFullLoadLamp : 0) |
                                               (percent > kCutOffPercent ? kCutOff : 0));
    frame.outputs2 = message_ >= kFirstVoltageMessage ? kVoltageAlarm : 0;
    frame.levers = levers_;
    frame.inputs1 = kIgnition | kOutriggersSet;
    frame.message = message_;
    WriteFrame(image_, static_cast<std::uint32_t>((start_ + written_) % layout::kFrameCount), frame);
    ++written_;

    Account(interval);
    now_ += seconds{interval};
    wind_ = std::clamp(wind_ + random_.Between(-4, 4), 0, 150);
  }

  // Operating times as the recorder counts them.
  void Account(int interval) {
    service_.poweredSeconds += interval;
    if (InCycle(status_)) service_.loadSeconds += interval;
    const std::array<std::uint8_t, 4> mechanismLevers = {kHoistUp | kHoistDown, kBoomUp | kBoomDown,
                                                         kTelescopeOut | kTelescopeIn, kSlewLeft | kSlewRight};
    for (std::size_t i = 0; i < mechanismLevers.size(); ++i) {
      if (levers_ & mechanismLevers[i]) service_.mechanismSeconds[i] += interval;
    }
  }

  // Power on: the message, then a few frames of mode selection in which the
  // operator sets the mode table and the reeving.
  void PowerOn() {
    status_ = kOutOfSetupBit | kModeSelectionBit;
    levers_ = 0;
    loadMass_ = kHookMass;
    modeTable_ = static_cast<std::uint8_t>(crane_.firstModeTable + random_.Between(0, 3));
    reeving_ = static_cast<std::uint8_t>(random_.Between(2, 8));
    message_ = kPowerOnMessage;
    Sample(3);
    message_ = 0;
    for (int i = random_.Between(2, 4); i > 0; --i) Sample(3);
    status_ = kOutOfSetupBit;
  }

  void SetupStretch() {
    status_ = 0;
    for (int i = random_.Between(15, 40); i > 0; --i) Sample(kSetupSampleSeconds);
    status_ = kOutOfSetupBit;
  }

  void IdleUntil(sys_seconds until) {
    while (now_ < until) {
      levers_ = random_.Chance(15) ? (random_.Chance(50) ? kSlewLeft : kSlewRight) : 0;
      if (levers_) azimuth_ = (azimuth_ + 3600 + (levers_ == kSlewLeft ? -40 : 40)) % 3600;
      Sample(static_cast<int>(std::min<std::int64_t>(random_.Between(6, 12), (until - now_).count())));
    }
    levers_ = 0;
  }

  void VoltageWarning() {
    const int code = random_.Between(1, 5);
    message_ = static_cast<std::uint8_t>(kFirstVoltageMessage + code - 1);
    status_ = static_cast<std::uint8_t>(status_ | code);
    for (int i = random_.Between(3, 8); i > 0; --i) Sample(random_.Between(3, 6));
    message_ = 0;
    status_ = static_cast<std::uint8_t>(status_ & ~kVoltageBits);
  }

  // Moves with the given levers for a number of samples of a working cycle,
  // changing the state each sample as `step` says.
  template <class Step>
  void Move(std::uint8_t levers, int samples, Step step) {
    levers_ = levers;
    for (int i = 0; i < samples; ++i) {
      step();
      Sample(kCycleSampleSeconds);
      peak_ = std::max(peak_, LoadPercent());
    }
  }

  // One working cycle. Most loads stay below 90 %, light ones the most
  // frequent; a few are luffed out until the load rises through 110 %
  // (rarely through 125 %), the limiter cuts off and the operator luffs back.
  void WorkingCycle() {
    const int roll = random_.Between(0, 999);
    const bool luffOut = roll < kLuffOutPermille;
    const int target = roll < kThrough125Permille ? random_.Between(126, 134)
                       : luffOut                  ? random_.Between(111, 119)
                       : roll < kNearFullPermille ? random_.Between(90, 108)
                                                  : std::min(random_.Between(8, 89), random_.Between(8, 89));
    if (random_.Chance(10)) {
      const int length = random_.Between(900, 3000);
      Move(length > boomLength_ ? kTelescopeOut : kTelescopeIn, 4, [&] { boomLength_ += (length - boomLength_) / 4; });
    }
    boomAngle_ = random_.Between(luffOut ? 5500 : 3000, 7500);
    const int lifted = (luffOut ? random_.Between(92, 99) : target) * RatedLoad() / 100;

    status_ |= kCycleBit;
    peak_ = 0;
    int hooked = 0;
    Move(kHoistUp, 4, [&] { loadMass_ = kHookMass + lifted * ++hooked / 4; });
    Move(kHoistUp, random_.Between(3, 8), [] {});
    const int slew = random_.Chance(50) ? 25 : -25;
    Move(slew > 0 ? kSlewRight : kSlewLeft, random_.Between(5, 30),
         [&] { azimuth_ = (azimuth_ + 3600 + slew) % 3600; });
    if (luffOut) {
      while (LoadPercent() < target && boomAngle_ > kLowestBoomAngle) {
        Move(kBoomDown, 1, [&] { boomAngle_ -= random_.Between(40, 90); });
      }
      RecordOverload();
      while (LoadPercent() >= kFullLoadPercent && boomAngle_ < kHighestBoomAngle) {
        Move(kBoomUp, 1, [&] { boomAngle_ += 150; });
      }
    }
    Move(kHoistDown, random_.Between(3, 8), [] {});
    Move(kHoistDown, 3, [&] { loadMass_ = std::max(kHookMass, loadMass_ - lifted / 3 - 1); });
    status_ = static_cast<std::uint8_t>(status_ & ~kCycleBit);
    levers_ = 0;
    CountCycle(lifted);
  }

  // The recorder lists a cycle whose load went above 110 %, with the radius
  // and rated load at its peak.
  void RecordOverload() {
    if (peak_ <= kOverloadRecordPercent) return;
    const RecorderDate date = RecorderDateOf(std::chrono::floor<days>(now_));
    OverloadRecord record;
    record.radius = static_cast<std::int16_t>(Radius());
    record.ratedLoad = static_cast<std::int16_t>(RatedLoad());
    record.loadPercent = static_cast<std::uint8_t>(std::min(peak_, 255));
    record.year = date.year;
    record.month = date.month;
    record.day = date.day;
    record.modeTable = modeTable_;
    service_.overloads.push_back(record);
  }

  void CountCycle(int lifted) {
    ++service_.cycleCounts[LoadRange(peak_)];
    service_.characteristicSum += std::pow(peak_ / 100.0, 3);
    service_.liftedMass += static_cast<std::uint64_t>(lifted);

    const RecorderDate today = RecorderDateOf(std::chrono::floor<days>(now_));
    if (today != RecorderDate{currentDay_.year, currentDay_.month, currentDay_.day}) {
      service_.dayBefore = currentDay_;
      currentDay_ = {0, today.year, today.month, today.day};
    }
    currentDay_.mass += static_cast<std::uint32_t>(lifted);
  }

  RecorderImage& image_;
  const CraneRating& crane_;
  Random& random_;
  std::uint32_t start_;
  std::uint64_t written_ = 0;
  sys_seconds now_{};

  int boomAngle_ = 6000;   // 0.01 degree
  int boomLength_ = 1200;  // 0.01 m
  int azimuth_;            // 0.1 degree
  int wind_ = 20;          // 0.1 m/s
  int loadMass_ = kHookMass;
  int temperature_ = 10;
  int peak_ = 0;  // the highest load of the cycle in progress, percent
  std::uint8_t reeving_ = 4;
  std::uint8_t modeTable_ = 1;
  std::uint8_t status_ = kOutOfSetupBit;
  std::uint8_t levers_ = 0;
  std::uint8_t message_ = 0;

  DayMass currentDay_;
  RecordedService service_;
};

}  // namespace

int RatedLoadAt(std::int16_t ratedCapacity, int radius) {
  return ratedCapacity * std::min(kFullRatingRadius, radius) / radius;
}

RecorderDate RecorderDateOf(sys_days date) {
  const std::chrono::year_month_day ymd{date};
  return {static_cast<std::uint8_t>(static_cast<int>(ymd.year()) - 2000),
          static_cast<std::uint8_t>(static_cast<unsigned>(ymd.month())),
          static_cast<std::uint8_t>(static_cast<unsigned>(ymd.day()))};
}

std::uint64_t Random::Next() {
  state_ += 0x9E3779B97F4A7C15ull;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int Random::Between(int low, int high) {
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low + 1);
  return low + static_cast<int>(Next() % span);
}

RecordedService SimulateFrameRing(RecorderImage& image, const CraneRating& crane, sys_days firstDay, Random& random) {
  CraneSimulation simulation(image, crane, random);
  int workingDay = 1;
  for (sys_days date = firstDay; !simulation.RingFull(); date += days{1}) {
    if (std::chrono::weekday{date} == std::chrono::Sunday) continue;
    simulation.RunDay(date, workingDay++);
  }
  return simulation.Finish();
}

}  // namespace em5::samples
