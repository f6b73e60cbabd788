// The event search over all 262,144 frames against the image sum over the
// same buffer, in the same run: a search must take at most twice as long.
#include <benchmark/benchmark.h>

#include "analysis/event_search.h"
#include "image/integrity.h"
#include "sample_image.h"

namespace em5 {
namespace {

// Every frame valid, loads alternating 111 % and 80 %: every other frame is
// an "M > 110%" event, 131,072 results.
const RecorderImage& EveryOtherFrameAHit() {
  static const RecorderImage image =
      RingOfFrames([](OperationalFrame& frame, std::uint32_t n) { frame.loadPercent = n % 2 == 0 ? 111 : 80; });
  return image;
}

void BM_ComputeImageSum(benchmark::State& state) {
  const RecorderImage& image = SampleImage();
  for (auto _ : state) benchmark::DoNotOptimize(ComputeImageSum(image));
}
BENCHMARK(BM_ComputeImageSum);

void BM_SearchSample(benchmark::State& state) {
  const RecorderImage& image = SampleImage();
  const EventKind kind = kEventKindRows[static_cast<std::size_t>(state.range(0))].kind;
  EventSearch search;
  for (auto _ : state) {
    search.Run(image, kind);
    benchmark::DoNotOptimize(search.hits().data());
  }
  state.counters["results"] = static_cast<double>(search.hits().size());
}
BENCHMARK(BM_SearchSample)->DenseRange(0, kEventKindRows.size() - 1);

void BM_SearchEveryOtherFrameAHit(benchmark::State& state) {
  const RecorderImage& image = EveryOtherFrameAHit();
  EventSearch search;
  for (auto _ : state) {
    search.Run(image, EventKind::LoadAbove110);
    benchmark::DoNotOptimize(search.hits().data());
  }
  if (search.hits().size() != layout::kFrameCount / 2) state.SkipWithError("expected a hit on every other frame");
  state.counters["results"] = static_cast<double>(search.hits().size());
}
BENCHMARK(BM_SearchEveryOtherFrameAHit);

}  // namespace
}  // namespace em5
