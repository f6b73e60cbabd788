// Runs the fuzz target over seeded random inputs and over sample images, so
// that every build checks it compiles and survives them; `make fuzz` runs the
// coverage-guided fuzzer itself.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "samples/sample_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main() {
  std::mt19937 random(20170305);
  for (int round = 0; round < 12; ++round) {
    std::vector<std::uint8_t> input(random() % 40000);
    std::generate(input.begin(), input.end(), [&] { return static_cast<std::uint8_t>(random()); });
    LLVMFuzzerTestOneInput(input.data(), input.size());
  }
  for (std::uint64_t seed = 1; seed <= 3; ++seed) {
    em5::samples::SampleOptions options;
    options.seed = seed;
    const em5::RecorderImage image = em5::samples::MakeSampleImage(options);
    const auto bytes = image.bytes();
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
  }
  std::puts("fuzz smoke: 15 inputs decoded");
  return 0;
}
