// The frame viewer and the search panel without a window: one redraw of the
// six frame columns at the end of a cycle that spans the whole ring, and a
// search whose every other frame is a hit, until its count text is set.
#include <benchmark/benchmark.h>

#include "samples/record_writer.h"
#include "screens/main_screen.h"

namespace em5 {
namespace {

// Every frame valid and in one working cycle; power-on messages on every
// other frame.
void WriteOneLongCycle(RecorderImage& image) {
  OperationalFrame frame;
  frame.day = 5;
  frame.status = 0x28;
  for (std::uint32_t n = 0; n < layout::kFrameCount; ++n) {
    frame.second = static_cast<std::uint8_t>(n % 60);
    frame.message = n % 2 == 0 ? 1 : 0;
    samples::WriteFrame(image, n, frame);
  }
}

MainScreen& LongCycleScreen() {
  static MainScreen& screen = [] () -> MainScreen& {
    auto* created = new MainScreen(",");
    auto image = std::make_shared<RecorderImage>();
    WriteOneLongCycle(*image);
    created->session.lastRead = created->session.shown =
        std::make_shared<const ImageFacts>(std::move(image), "bench.bin", true, DecodedImage{}, AlongFrames::Nothing);
    return *created;
  }();
  return screen;
}

void BM_FrameViewerRedrawAtEndOfLongCycle(benchmark::State& state) {
  MainScreen& screen = LongCycleScreen();
  screen.frames.setPosition(kLastFramePosition);
  for (auto _ : state) {
    screen.frames.redraw();
    benchmark::DoNotOptimize(screen.frames.cell(frame_row::kCycle, 6).data());
  }
}
BENCHMARK(BM_FrameViewerRedrawAtEndOfLongCycle)->Unit(benchmark::kMicrosecond);

void BM_FindingEveryPowerOnOfWorstImage(benchmark::State& state) {
  MainScreen& screen = LongCycleScreen();
  screen.search.chooseCondition(2);
  for (auto _ : state) {
    screen.search.Button1Click();
    benchmark::DoNotOptimize(screen.search.countText().data());
  }
  state.counters["results"] = static_cast<double>(screen.search.results().size());
}
BENCHMARK(BM_FindingEveryPowerOnOfWorstImage)->Unit(benchmark::kMicrosecond);

// What opening adds for the cycle row: one pass over the ring.
void BM_FindWorkingCycles(benchmark::State& state) {
  const MainScreen& screen = LongCycleScreen();
  WorkingCycles cycles;
  for (auto _ : state) cycles.Find(screen.session.lastRead->image());
}
BENCHMARK(BM_FindWorkingCycles)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace em5
