// Feeds the blocks of arbitrary bytes that hold the recorder's
// identification, counters and write pointers through the decode sequence
// of the summary tab: both identification blocks and the eight counter
// sections of either copy, the choice between the copies, the
// classification, every label of the summary and load spectrum tabs, the
// resource figures and the viewers' opening positions. The input is laid on
// the six pointer copies, then the primary and the backup copy area, then
// eight bytes taken as the newest frame's time. What must hold is checked.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "image/pointers.h"
#include "screens/load_ranges_tab.h"
#include "screens/resource_group.h"
#include "screens/show_decoded_image.h"
#include "screens/summary_tab.h"

namespace em5::fuzz {

namespace {

constexpr std::size_t kPointerBytes =
    layout::kOverloadPointerCopyOffsets[2] + 2 - layout::kFramePointerCopyOffsets[0];
constexpr std::size_t kCopyAreaBytes = layout::kLimiterBlockSize + layout::kCraneBlockSize + layout::kCounterBlockSize;

constexpr std::array<Span, 3> kBlocks = {{
    {layout::kFramePointerCopyOffsets[0], kPointerBytes},
    {layout::kPrimaryCopyOffset, kCopyAreaBytes},
    {layout::kBackupCopyOffset, kCopyAreaBytes},
}};
constexpr std::size_t kBlockBytes = kPointerBytes + 2 * kCopyAreaBytes;

// Every step's labels, as the summary tab takes them.
class LabelSteps final : public DecodeSteps {
 public:
  explicit LabelSteps(std::string_view separator) : separator_(separator) {}
  void takeCrane(const std::optional<CraneIdentification>& crane) override {
    if (crane) CraneLabelTexts(*crane, separator_);
  }
  void takeOperator(const OperatorTexts& texts) override { OperatorLabelTexts(texts); }
  void takeLimiter(const std::optional<LimiterIdentification>& limiter) override {
    if (limiter) LimiterLabelTexts(*limiter);
  }
  void takeCounters(const AccumulatedCounters& counters, const Classification& classification) override {
    ServiceLifeLabelTexts(counters, classification, separator_);
    MechanismLabelTexts(counters);
    LoadSpectrumCounts(counters);
    LoadSpectrumBars(counters);
    Require(classification.utilisationClass <= 9 && classification.loadSpectrumClass <= 3 &&
            classification.currentGroup <= 7);
  }

 private:
  std::string_view separator_;
};

}  // namespace

std::vector<Input> InputsFromImage(const RecorderImage& image) {
  Input input = CutOut(kBlocks, image);
  const std::int64_t newest = 541987200;  // 05.03.2017
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&newest);
  input.insert(input.end(), bytes, bytes + sizeof newest);
  return {input};
}

}  // namespace em5::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace em5;
  using namespace em5::fuzz;
  static RecorderImage image;
  static std::vector<std::uint8_t> zeros(kBlockBytes);
  LayOut(kBlocks, zeros.data(), zeros.size(), image);
  LayOut(kBlocks, data, size, image);
  std::optional<std::int64_t> newest;
  if (size >= kBlockBytes + sizeof(std::int64_t)) {
    std::int64_t seconds = 0;
    std::memcpy(&seconds, data + kBlockBytes, sizeof seconds);
    newest = seconds;
  }
  const std::string_view separator = newest && *newest % 2 ? "," : ".";

  DecodedImage decoded;
  LabelSteps steps(separator);
  DecodeImage(image, [](const Failure&) {}, decoded, steps);
  const ResourceFigures resource = ResourceFiguresOf(decoded, newest);
  ResourceTexts(resource, separator);
  Require(!resource.percentUsed || !std::isnan(*resource.percentUsed));

  Require(FirstFrameToShow(VoteFramePointer(image)) <= kLastFramePosition);
  Require(FirstOverloadToShow(VoteOverloadPointer(image)) <= kLastOverloadPosition);
  return 0;
}
