// em5-cli's listings of all 262,144 frames of a sample image, written to
// /dev/null: the CSV for a spreadsheet (goal: under 2 s) and the JSON.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "cli/record_listing.h"
#include "image/layout.h"
#include "sample_image.h"

namespace em5::cli {
namespace {

void ListAllFrames(benchmark::State& state, ListingForm form) {
  const RecorderImage& image = SampleImage();
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> sink(std::fopen("/dev/null", "wb"), std::fclose);
  for (auto _ : state) {
    OutputBuffer out(sink.get());
    ListFrames(image, {0, layout::kFrameCount - 1}, form, ",", out);
    benchmark::DoNotOptimize(out.flush());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(layout::kFrameCount));
}

void BM_AllFramesToCsv(benchmark::State& state) { ListAllFrames(state, ListingForm::Csv); }
BENCHMARK(BM_AllFramesToCsv)->Unit(benchmark::kMillisecond);

void BM_AllFramesToJson(benchmark::State& state) { ListAllFrames(state, ListingForm::Json); }
BENCHMARK(BM_AllFramesToJson)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace em5::cli
