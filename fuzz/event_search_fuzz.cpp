// Feeds arbitrary frames through the search panel, whose search scans the
// whole ring for every input and so has a target of its own: the first byte
// picks the kind of event, the rest lies on the frame ring from frame 0. The
// frame viewer then goes to the first and the last result, as choosing them
// does.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/event_search.h"
#include "screens/main_screen.h"
#include "fuzz/fuzz_target.h"

namespace em5::fuzz {

namespace {

constexpr std::array<Span, 1> kFrameRing = {{{layout::kFrameRingOffset, layout::kFrameCount * layout::kFrameSize}}};

}  // namespace

std::vector<Input> InputsFromImage(const RecorderImage& image) {
  std::vector<Input> inputs;
  for (std::size_t kind = 0; kind < kEventKindRows.size(); ++kind) {
    Input input{static_cast<std::uint8_t>(kind)};
    const Input frames = CutOut(kFrameRing, image);
    input.insert(input.end(), frames.begin(), frames.end());
    inputs.push_back(std::move(input));
  }
  return inputs;
}

}  // namespace em5::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace em5;
  using namespace em5::fuzz;
  if (size == 0) return 0;
  MainScreen& screen = ScreenHolding(kFrameRing, data + 1, size - 1);
  RecorderImage& image = screen.session.image;

  screen.session.validImage = true;
  screen.session.cycles.Find(image);
  SearchPanel& search = screen.search;
  search.chooseCondition(data[0] % kEventKindRows.size());
  search.Button1Click();
  for (std::size_t i = 0; i < search.results().size(); ++i) search.resultText(i);
  if (!search.results().empty()) {
    search.ComboBox2Change(0);
    search.ComboBox2Change(search.results().size() - 1);
  }
  return 0;
}
