// Inputs for one fuzz target cut from generated sample images. Given a folder
// and a length, writes those of a clean sample and of one for each kind of
// damage there, each cut to that length, as the target's seed corpus; given
// nothing, runs those of the clean sample and seeded random inputs through
// the target once, the smoke test every build runs.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "samples/sample_image.h"

namespace {

using em5::fuzz::Input;

// Long enough for every input to reach past the parts a target lays first.
constexpr std::size_t kSmokeLength = 65'536;

// The clean sample, then with every kind of damage one by one.
std::vector<em5::samples::SampleOptions> SampleVariants(bool everyDamage) {
  std::vector<em5::samples::SampleOptions> variants(1);
  for (const std::string& word : everyDamage ? em5::samples::DamageWords() : std::vector<std::string>{}) {
    variants.emplace_back().damage = *em5::samples::ParseDamage(word).damage;
  }
  return variants;
}

std::vector<Input> SampleInputs(const std::vector<em5::samples::SampleOptions>& variants, std::size_t length) {
  std::vector<Input> inputs;
  for (const auto& options : variants) {
    for (Input& input : em5::fuzz::InputsFromImage(em5::samples::MakeSampleImage(options))) {
      input.resize(std::min(input.size(), length));
      inputs.push_back(std::move(input));
    }
  }
  return inputs;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3) {
    const std::vector<Input> inputs = SampleInputs(SampleVariants(true), std::stoul(argv[2]));
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      std::ofstream(std::string(argv[1]) + "/sample-" + std::to_string(i), std::ios::binary)
          .write(reinterpret_cast<const char*>(inputs[i].data()), static_cast<std::streamsize>(inputs[i].size()));
    }
    std::printf("%zu seeds written to %s\n", inputs.size(), argv[1]);
    return 0;
  }
  std::vector<Input> inputs = SampleInputs(SampleVariants(false), kSmokeLength);
  std::mt19937 random(20170305);
  for (int round = 0; round < 12; ++round) {
    Input input(random() % kSmokeLength);
    std::generate(input.begin(), input.end(), [&] { return static_cast<std::uint8_t>(random()); });
    inputs.push_back(std::move(input));
  }
  for (const Input& input : inputs) LLVMFuzzerTestOneInput(input.data(), input.size());
  std::printf("fuzz smoke: %zu inputs\n", inputs.size());
  return 0;
}
