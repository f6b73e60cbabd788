/*
 * Decodes a checked recorder image in a fixed order of steps and hands each result to the screen
 * state as soon as it is known. DecodeImage runs the decoders, keeps every failure in the decoded
 * record while passing it on to the caller's sink, and gives each result to a DecodeSteps
 * receiver. SummarySteps is the receiver that turns those results into summary tab labels.
 * ShowReadImage clears the search results, then either goes through ShowDecodedImage for an
 * accepted image or only records a rejected one, and finally feeds the timeline views.
 */
#include "show_decoded_image.h"

#include "analysis/frame_timeline.h"
#include "image/pointers.h"

namespace em5 {

namespace {

// Each step's labels on the summary tab.
class SummarySteps final : public DecodeSteps {
 public:
  // Holds references into the screen, so it lives only for the span of one ShowDecodedImage call.
  explicit SummarySteps(MainScreen& screen) : summary_(screen.summary), separator_(screen.decimalSeparator()) {}

  void takeCrane(const std::optional<CraneIdentification>& crane) override {
    // An identification that failed in both copies arrives as nullopt and puts back the start-up
    // blanks, so the previous image's crane texts do not linger.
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

SharedImageFacts FactsOf(ReadImage read, DecodedImage decoded) {
  return std::make_shared<const ImageFacts>(std::move(read.image), std::move(read.fileName), read.accepted,
                                            std::move(decoded), read.along);
}

}  // namespace

void DecodeImage(const RecorderImage& image, const FailureSink& failures, DecodedImage& decoded,
                 DecodeSteps& steps) {
  // Each failure is stored in decoded.failures first and only then forwarded, so the caller's sink
  // runs after the record already holds it.
  const FailureSink keep = [&failures, &decoded](const Failure& failure) {
    decoded.failures.push_back(failure);
    failures(failure);
  };
  decoded.crane = DecodeCraneIdentification(image, keep);
  // Each result goes to the receiver before the next decoder can report failures, so earlier
  // labels are on screen while a later failure is shown.
  steps.takeCrane(decoded.crane);
  steps.takeOperator(ReadOperatorRecord(image));
  decoded.limiter = DecodeLimiterIdentification(image, keep);
  steps.takeLimiter(decoded.limiter);
  decoded.counters = SelectCounters(image, keep);
  // The normative group is passed only when the crane identification decoded; otherwise
  // classification runs without one.
  decoded.classification =
      Classify(decoded.counters, decoded.crane ? std::optional(decoded.crane->group) : std::nullopt);
  steps.takeCounters(decoded.counters, decoded.classification);
}

void ShowLoadSpectrum(MainScreen& screen) {
  const AccumulatedCounters& counters = screen.session.shown->decoded().counters;
  auto counts = LoadSpectrumCounts(counters);
  const auto bars = LoadSpectrumBars(counters);
  for (std::size_t k = 0; k < kLoadRangeCount; ++k) screen.loadSpectrum.setRow(k, std::move(counts[k]), bars[k]);
  screen.summary.setText(SummaryLabelId::Label31, std::to_string(counters.totalCycles));
}

void ShowDecodedImage(MainScreen& screen, ReadImage read, const FailureSink& failures) {
  DecodedImage decoded;
  SummarySteps steps(screen);
  DecodeImage(*read.image, failures, decoded, steps);
  // `read` is moved into the new facts here and is not used afterwards; both session pointers
  // share this one object.
  screen.session.lastRead = screen.session.shown = FactsOf(std::move(read), std::move(decoded));

  const ImageFacts& facts = *screen.session.shown;
  const RecorderImage& image = facts.image();
  screen.resource.set(ResourceFiguresOf(facts.decoded(), NewestFrameSeconds(image, facts.frameWriteIndex())),
                      screen.decimalSeparator());

  // Any mark left from the previous image is cleared before the frame viewer is placed at its
  // first frame.
  screen.frames.mark(std::nullopt);
  screen.frames.setPosition(FirstFrameToShow(facts.frameWriteIndex()));
  screen.overloads.setPosition(FirstOverloadToShow(VoteOverloadPointer(image)));

  screen.summary.setTexts(MechanismLabelTexts(facts.decoded().counters));
  ShowLoadSpectrum(screen);
}

void ShowReadImage(MainScreen& screen, ReadImage read, const FailureSink& failures) {
  screen.search.forgetResults();
  if (read.accepted) {
    ShowDecodedImage(screen, std::move(read), failures);
  } else {
    // A rejected image gets empty decoded records, and `shown` keeps the last accepted image.
    screen.session.lastRead = FactsOf(std::move(read), {});
    screen.resource.setNotAccepted(screen.session.lastRead->fileName());
  }
  // The timeline tabs follow the last file read even when it was not accepted.
  screen.timelineViews.showTimeline(screen.session.lastRead);
  // validImage checks lastRead, so after a rejected file the viewers are not redrawn.
  if (screen.session.validImage()) screen.refreshViewers();
}

}  // namespace em5
