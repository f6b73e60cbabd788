// The frames unrolled into time order and the working cycles and the
// remarks found along them, as every opening does: together well under 10 ms
// for the full ring.
#include <benchmark/benchmark.h>

#include "analysis/cycle_list.h"
#include "analysis/frame_timeline.h"
#include "analysis/remarks.h"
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

// Every frame valid, every other one a severe overload lifted in setup mode
// beside a line of 500-750 kV, the others empty and idle: the most episodes
// a ring can hold, four for every two frames.
const RecorderImage& EveryOtherFrameAnEpisode() {
  static const RecorderImage image = RingOfFrames([](OperationalFrame& frame, std::uint32_t n) {
    frame.second = static_cast<std::uint8_t>(n % 60);
    frame.minute = static_cast<std::uint8_t>(n / 60 % 60);
    frame.hour = static_cast<std::uint8_t>(n / 3600 % 24);
    const bool episode = n % 2 == 0;
    frame.status = episode ? static_cast<std::uint8_t>(kCycleBit | 5) : kOutOfSetupBit;
    frame.loadPercent = episode ? 125 : 0;
    frame.message = episode ? kLastVoltageMessage : 0;
  });
  return image;
}

void FindRemarks(benchmark::State& state, const RecorderImage& image) {
  FrameTimeline timeline;
  timeline.Unroll(image, VoteFramePointer(image));
  RemarkList remarks;
  for (auto _ : state) {
    remarks.Find(image, timeline.frames());
    benchmark::DoNotOptimize(remarks.episodes().data());
  }
  state.counters["episodes"] = static_cast<double>(remarks.episodes().size());
}

void BM_FindRemarksSample(benchmark::State& state) { FindRemarks(state, SampleImage()); }
BENCHMARK(BM_FindRemarksSample)->Unit(benchmark::kMillisecond);

void BM_FindRemarksEveryOtherFrame(benchmark::State& state) { FindRemarks(state, EveryOtherFrameAnEpisode()); }
BENCHMARK(BM_FindRemarksEveryOtherFrame)->Unit(benchmark::kMillisecond);

// All an opening does along the timeline, as FindAlongTimeline does it.
void BM_UnrollFindCyclesAndRemarksSample(benchmark::State& state) {
  FrameTimeline timeline;
  CycleList cycles;
  RemarkList remarks;
  const RecorderImage& image = SampleImage();
  for (auto _ : state) {
    timeline.Unroll(image, VoteFramePointer(image));
    cycles.Find(image, timeline.frames());
    remarks.Find(image, timeline.frames());
    benchmark::DoNotOptimize(remarks.episodes().data());
  }
}
BENCHMARK(BM_UnrollFindCyclesAndRemarksSample)->Unit(benchmark::kMillisecond);

// The episodes the worst first, as the tab, the page and em5-cli order them.
void BM_WorstFirstOrderEveryOtherFrame(benchmark::State& state) {
  const RecorderImage& image = EveryOtherFrameAnEpisode();
  FrameTimeline timeline;
  timeline.Unroll(image, VoteFramePointer(image));
  RemarkList remarks;
  remarks.Find(image, timeline.frames());
  for (auto _ : state) benchmark::DoNotOptimize(WorstFirstOrder(remarks.episodes()).data());
}
BENCHMARK(BM_WorstFirstOrderEveryOtherFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace em5
