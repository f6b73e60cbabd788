// The frames unrolled into time order and the working cycles found along
// them, as every opening does: together well under 10 ms for the full ring.
#include <benchmark/benchmark.h>

#include "analysis/cycle_list.h"
#include "analysis/frame_timeline.h"
#include "image/pointers.h"
#include "sample_image.h"

namespace em5 {
namespace {

// Every frame valid and every other one in a cycle of its own: the most
// cycles a ring can hold.
const RecorderImage& EveryOtherFrameACycle() {
  static const RecorderImage image = RingOfFrames([](OperationalFrame& frame, std::uint32_t n) {
    frame.second = static_cast<std::uint8_t>(n % 60);
    frame.minute = static_cast<std::uint8_t>(n / 60 % 60);
    frame.hour = static_cast<std::uint8_t>(n / 3600 % 24);
    frame.status = n % 2 == 0 ? kCycleBit : 0;
  });
  return image;
}

void UnrollAndFindCycles(benchmark::State& state, const RecorderImage& image) {
  FrameTimeline timeline;
  CycleList cycles;
  for (auto _ : state) {
    timeline.Unroll(image, VoteFramePointer(image));
    cycles.Find(image, timeline.frames());
    benchmark::DoNotOptimize(cycles.cycles().data());
  }
  state.counters["frames"] = static_cast<double>(timeline.frames().size());
  state.counters["cycles"] = static_cast<double>(cycles.cycles().size());
}

void BM_UnrollSample(benchmark::State& state) {
  FrameTimeline timeline;
  for (auto _ : state) {
    timeline.Unroll(SampleImage(), VoteFramePointer(SampleImage()));
    benchmark::DoNotOptimize(timeline.frames().data());
  }
}
BENCHMARK(BM_UnrollSample)->Unit(benchmark::kMillisecond);

void BM_UnrollAndFindCyclesSample(benchmark::State& state) { UnrollAndFindCycles(state, SampleImage()); }
BENCHMARK(BM_UnrollAndFindCyclesSample)->Unit(benchmark::kMillisecond);

void BM_UnrollAndFindCyclesEveryOtherFrame(benchmark::State& state) {
  UnrollAndFindCycles(state, EveryOtherFrameACycle());
}
BENCHMARK(BM_UnrollAndFindCyclesEveryOtherFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace em5
