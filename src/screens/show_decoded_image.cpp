#include "show_decoded_image.h"

#include "analysis/frame_timeline.h"
#include "image/pointers.h"

namespace em5 {

namespace {

// Each step's labels on the summary tab.
class SummarySteps final : public DecodeSteps {
 public:
  explicit SummarySteps(MainScreen& screen) : summary_(screen.summary), separator_(screen.decimalSeparator()) {}

  void takeCrane(const std::optional<CraneIdentification>& crane) override {
    summary_.setTexts(crane ? CraneLabelTexts(*crane, separator_) : CraneLabelBlanks());
  }
  void takeOperator(const OperatorTexts& texts) override { summary_.setTexts(OperatorLabelTexts(texts)); }
  void takeLimiter(const std::optional<LimiterIdentification>& limiter) override {
    summary_.setTexts(limiter ? LimiterLabelTexts(*limiter) : LimiterLabelBlanks());
  }
  void takeCounters(const AccumulatedCounters& counters, const Classification& classification) override {
    summary_.setTexts(ServiceLifeLabelTexts(counters, classification, separator_));
  }

 private:
  SummaryTabState& summary_;
  const std::string& separator_;
};

}  // namespace

void DecodeImage(const RecorderImage& image, const MessageSink& messages, DecodedImage& decoded,
                 DecodeSteps& steps) {
  decoded.crane = DecodeCraneIdentification(image, messages);
  steps.takeCrane(decoded.crane);
  steps.takeOperator(ReadOperatorRecord(image));
  decoded.limiter = DecodeLimiterIdentification(image, messages);
  steps.takeLimiter(decoded.limiter);
  decoded.counters = SelectCounters(image, messages);
  decoded.classification =
      Classify(decoded.counters, decoded.crane ? std::optional(decoded.crane->group) : std::nullopt);
  steps.takeCounters(decoded.counters, decoded.classification);
}

void ShowLoadSpectrum(MainScreen& screen) {
  const AccumulatedCounters& counters = screen.session.decoded.counters;
  auto counts = LoadSpectrumCounts(counters);
  const auto bars = LoadSpectrumBars(counters);
  for (std::size_t k = 0; k < kLoadRangeCount; ++k) screen.loadSpectrum.setRow(k, std::move(counts[k]), bars[k]);
  screen.summary.setText(SummaryLabelId::Label31, std::to_string(counters.totalCycles));
}

void ShowDecodedImage(MainScreen& screen, const MessageSink& messages) {
  const RecorderImage& image = screen.session.image;
  const DecodedImage& decoded = screen.session.decoded;
  SummarySteps steps(screen);
  DecodeImage(image, messages, screen.session.decoded, steps);
  screen.resource.set(ResourceFiguresOf(decoded.counters.characteristicNumber,
                                        decoded.classification.normativeCharacteristicNumber, decoded.crane,
                                        NewestFrameSeconds(image, VoteFramePointer(image))),
                      screen.decimalSeparator());

  screen.frames.setPosition(FirstFrameToShow(VoteFramePointer(image)));
  screen.overloads.setPosition(FirstOverloadToShow(VoteOverloadPointer(image)));

  screen.summary.setTexts(MechanismLabelTexts(decoded.counters));
  ShowLoadSpectrum(screen);
  screen.timelineViews.showTimeline();
}

}  // namespace em5
