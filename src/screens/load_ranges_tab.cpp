#include "load_ranges_tab.h"

namespace em5 {

ControlTexts LoadSpectrumTexts(const AccumulatedCounters& counters) {
  ControlTexts texts;
  texts.reserve(kLoadRangeCount + 1);
  for (std::size_t k = 0; k < kLoadRangeCount; ++k) {
    texts.emplace_back(kLoadSpectrumRows[k].countField, std::to_string(counters.cycleCounters[k]));
  }
  texts.emplace_back("Label31", std::to_string(counters.totalCycles));
  return texts;
}

std::array<std::uint32_t, kLoadRangeCount> LoadSpectrumBars(const AccumulatedCounters& counters) {
  const std::uint32_t divisor = counters.totalCycles == 0 ? 1 : counters.totalCycles;
  std::array<std::uint32_t, kLoadRangeCount> bars{};
  for (std::size_t k = 0; k < kLoadRangeCount; ++k) {
    // A counter is below 2^24, so the product fits 32 bits.
    bars[k] = counters.cycleCounters[k] * 100 / divisor;
  }
  return bars;
}

}  // namespace em5
