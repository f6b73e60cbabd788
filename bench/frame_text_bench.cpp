// Turning frames into their texts: all 262,144 frames of a sample image into
// the 20 printed columns of the operational report.
#include <benchmark/benchmark.h>

#include "image/frame_texts.h"
#include "sample_image.h"

namespace em5 {
namespace {

void BM_AllFramesToPrintedColumns(benchmark::State& state) {
  const RecorderImage& image = SampleImage();
  for (auto _ : state) {
    std::size_t characters = 0;
    for (std::uint32_t n = 0; n < layout::kFrameCount; ++n) {
      const FrameBytes bytes = FrameAt(image, n);
      if (!FrameIsValid(bytes)) continue;
      for (const std::string& text : PrintedFrameTexts(n, DecodeFrame(bytes), ",")) characters += text.size();
    }
    benchmark::DoNotOptimize(characters);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(layout::kFrameCount));
}
BENCHMARK(BM_AllFramesToPrintedColumns)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace em5
