/*
 * Turns the accumulated cycle counters into the load spectrum tab's count texts and bar values,
 * and holds what each of the tab's rows shows. setRow stores a row and then asks an attached view
 * to show it.
 */
#include "load_ranges_tab.h"

namespace em5 {

std::array<std::string, kLoadRangeCount> LoadSpectrumCounts(const AccumulatedCounters& counters) {
  std::array<std::string, kLoadRangeCount> counts;
  for (std::size_t k = 0; k < kLoadRangeCount; ++k) counts[k] = std::to_string(counters.cycleCounters[k]);
  return counts;
}

std::array<std::uint32_t, kLoadRangeCount> LoadSpectrumBars(const AccumulatedCounters& counters) {
  // A zero total divides by 1, so each bar is then the bare counter times 100.
  const std::uint32_t divisor = counters.totalCycles == 0 ? 1 : counters.totalCycles;
  std::array<std::uint32_t, kLoadRangeCount> bars{};
  for (std::size_t k = 0; k < kLoadRangeCount; ++k) {
    // A counter is below 2^24, so the product fits 32 bits.
    bars[k] = counters.cycleCounters[k] * 100 / divisor;
  }
  return bars;
}

LoadSpectrumTabState::LoadSpectrumTabState() {
  for (std::size_t k = 0; k < kLoadRangeCount; ++k) {
    counts_[k] = kInitialCount;
    bars_[k] = kLoadSpectrumRows[k].initialBar;
  }
}

void LoadSpectrumTabState::setRow(std::size_t k, std::string count, std::uint32_t bar) {
  counts_[k] = std::move(count);
  bars_[k] = bar;
  // With no view attached the row is only stored, and a view attached later reads it through count
  // and bar.
  if (view_) view_->showRow(k);
}

}  // namespace em5
