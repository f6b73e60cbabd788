// em5-cli's listings of all 262,144 frames of a sample image, the text made
// and dropped: the CSV for a spreadsheet (goal: under 2 s), the JSON and the
// JSON Lines.
#include <benchmark/benchmark.h>

#include <string_view>

#include "cli/record_listing.h"
#include "image/layout.h"
#include "sample_image.h"

namespace em5::cli {
namespace {

void ListAllFrames(benchmark::State& state, ListingForm form) {
  const RecorderImage& image = SampleImage();
  for (auto _ : state) {
    OutputBuffer out([](std::string_view piece) {
      benchmark::DoNotOptimize(piece.data());
      return true;
    });
    ListFrames(image, {0, layout::kFrameCount - 1}, form, ",", out);
    benchmark::DoNotOptimize(out.flush());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(layout::kFrameCount));
}

void BM_AllFramesToCsv(benchmark::State& state) { ListAllFrames(state, ListingForm::Csv); }
BENCHMARK(BM_AllFramesToCsv)->Unit(benchmark::kMillisecond);

void BM_AllFramesToJson(benchmark::State& state) { ListAllFrames(state, ListingForm::Json); }
BENCHMARK(BM_AllFramesToJson)->Unit(benchmark::kMillisecond);

void BM_AllFramesToJsonLines(benchmark::State& state) { ListAllFrames(state, ListingForm::JsonLines); }
BENCHMARK(BM_AllFramesToJsonLines)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace em5::cli
