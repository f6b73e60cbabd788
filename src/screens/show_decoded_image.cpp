#include "show_decoded_image.h"

#include "analysis/frame_timeline.h"

#include "files/operator_record.h"
#include "image/pointers.h"

namespace em5 {

void ShowLoadSpectrum(MainScreen& screen) {
  const AccumulatedCounters& counters = screen.session.decoded.counters;
  auto counts = LoadSpectrumCounts(counters);
  const auto bars = LoadSpectrumBars(counters);
  for (std::size_t k = 0; k < kLoadRangeCount; ++k) screen.loadSpectrum.setRow(k, std::move(counts[k]), bars[k]);
  screen.summary.setText(SummaryLabelId::Label31, std::to_string(counters.totalCycles));
}

void ShowDecodedImage(MainScreen& screen, const MessageSink& messages) {
  const RecorderImage& image = screen.session.image;
  DecodedImage& decoded = screen.session.decoded;
  SummaryTabState& summary = screen.summary;
  const std::string& separator = screen.decimalSeparator();

  decoded.crane = DecodeCraneIdentification(image, messages);
  summary.setTexts(decoded.crane ? CraneLabelTexts(*decoded.crane, separator) : CraneLabelBlanks());
  summary.setTexts(OperatorLabelTexts(ReadOperatorRecord(image)));
  decoded.limiter = DecodeLimiterIdentification(image, messages);
  summary.setTexts(decoded.limiter ? LimiterLabelTexts(*decoded.limiter) : LimiterLabelBlanks());
  decoded.counters = SelectCounters(image, messages);
  decoded.classification =
      Classify(decoded.counters, decoded.crane ? std::optional(decoded.crane->group) : std::nullopt);
  summary.setTexts(ServiceLifeLabelTexts(decoded.counters, decoded.classification, separator));
  screen.resource.set(ResourceFiguresOf(decoded.counters.characteristicNumber,
                                        decoded.classification.normativeCharacteristicNumber, decoded.crane,
                                        NewestFrameSeconds(image, VoteFramePointer(image))),
                      separator);

  screen.frames.setPosition(FirstFrameToShow(VoteFramePointer(image)));
  screen.overloads.setPosition(FirstOverloadToShow(VoteOverloadPointer(image)));

  summary.setTexts(MechanismLabelTexts(decoded.counters));
  ShowLoadSpectrum(screen);
  screen.timelineViews.showTimeline();
}

}  // namespace em5
