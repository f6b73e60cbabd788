// The image sum against memcpy of the same buffer, and the whole open path of
// an archive in the page cache against merely reading the file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "scratch_file.h"
#include "analysis/classification.h"
#include "files/image_file.h"
#include "image/counters.h"
#include "image/identification.h"
#include "image/integrity.h"
#include "samples/record_writer.h"

namespace em5 {
namespace {

// A linear congruential generator with the fixed seed 12345 fills the image, so every run and
// every caller gets the same bytes. Each byte is bits 16 to 23 of the 32-bit state, which wraps
// modulo 2^32.
void FillPseudoRandom(RecorderImage& image) {
  std::uint32_t state = 12345;
  for (auto& byte : image.bytes()) {
    state = state * 1103515245u + 12345u;
    byte = static_cast<std::uint8_t>(state >> 16);
  }
}

void BM_Memcpy(benchmark::State& state) {
  RecorderImage source, target;
  FillPseudoRandom(source);
  for (auto _ : state) {
    // Copies only kImageSumOffset bytes, the same count that both this benchmark and
    // BM_ComputeImageSum report as processed, so their throughputs compare directly.
    std::memcpy(target.bytes().data(), source.bytes().data(), layout::kImageSumOffset);
    benchmark::DoNotOptimize(target.bytes().data());
    // Makes the copied bytes count as observed, so the compiler cannot drop the memcpy.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(layout::kImageSumOffset));
}
BENCHMARK(BM_Memcpy);

void BM_ComputeImageSum(benchmark::State& state) {
  RecorderImage image;
  FillPseudoRandom(image);
  for (auto _ : state) benchmark::DoNotOptimize(ComputeImageSum(image));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(layout::kImageSumOffset));
}
BENCHMARK(BM_ComputeImageSum);

// An archive on disk with both copies of every block filled in.
std::filesystem::path SampleArchive() {
  // The lambda runs once, on the first call. Both file benchmarks then read the same file, which
  // stays in the page cache after it is written.
  static const std::filesystem::path path = [] {
    RecorderImage image;
    FillPseudoRandom(image);
    // Each copy gets identical blocks, so the open path finds the same identification and counters
    // whichever copy it selects.
    for (auto copy : {samples::Copy::Primary, samples::Copy::Backup}) {
      CraneIdentification crane;
      crane.group = 5;
      crane.model = "КС-45717";
      samples::WriteCraneIdentification(image, copy, crane);
      samples::WriteLimiterIdentification(image, copy, LimiterIdentification{});
      AccumulatedCounters counters;
      counters.totalCycles = 100000;
      counters.characteristicNumber = 20000;
      samples::WriteCounters(image, copy, counters);
    }
    // The sum is stored after every block is written. Stored earlier, it would not cover those
    // bytes, ArchiveSumHolds would fail and the benchmark would be skipped.
    StoreImageSum(image);
    const auto target = ScratchFile("archive.bin");
    SaveArchive(image, target);
    return target;
  }();
  return path;
}

void BM_ReadFileOnly(benchmark::State& state) {
  const auto path = SampleArchive();
  const auto buffer = std::make_unique<std::uint8_t[]>(layout::kImageSize);
  for (auto _ : state) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    // Only the raw read of the whole image into a heap buffer, the floor the open path is measured
    // against.
    benchmark::DoNotOptimize(std::fread(buffer.get(), 1, layout::kImageSize, file));
    std::fclose(file);
  }
}
BENCHMARK(BM_ReadFileOnly);

void BM_OpenArchive(benchmark::State& state) {
  const auto path = SampleArchive();
  RecorderImage image;
  // Decoding failures are dropped, so only the decoding work is timed.
  const FailureSink ignore = [](const Failure&) {};
  for (auto _ : state) {
    const ReadResult read = ReadImageFile(path, image);
    if (!ArchiveSumHolds(read, image)) state.SkipWithError("sample archive does not hold");
    const auto crane = DecodeCraneIdentification(image, ignore);
    benchmark::DoNotOptimize(DecodeLimiterIdentification(image, ignore));
    const auto counters = SelectCounters(image, ignore);
    // The group reaches Classify only when the crane identification decoded; otherwise Classify
    // gets nullopt.
    benchmark::DoNotOptimize(Classify(counters, crane ? std::optional(crane->group) : std::nullopt));
  }
}
BENCHMARK(BM_OpenArchive);

}  // namespace
}  // namespace em5
