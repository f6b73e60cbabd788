#include "show_decoded_image.h"

#include "files/operator_record.h"
#include "image/pointers.h"
#include "screens/load_ranges_tab.h"
#include "screens/summary_tab.h"

namespace em5 {

namespace {

void SetTexts(SummaryView& view, const ControlTexts& texts) {
  for (const auto& [control, text] : texts) view.setText(control, text);
}

}  // namespace

void ShowLoadSpectrum(const AccumulatedCounters& counters, SummaryView& view) {
  SetTexts(view, LoadSpectrumTexts(counters));
  const auto bars = LoadSpectrumBars(counters);
  for (std::size_t k = 0; k < bars.size(); ++k) view.setBar(kLoadSpectrumRows[k].gauge, bars[k]);
}

void ShowDecodedImage(const RecorderImage& image, DecodedImage& decoded, SummaryView& view,
                      std::string_view decimalSeparator) {
  const MessageSink sink = [&view](std::string_view message) { view.showMessage(message); };

  if (auto crane = DecodeCraneIdentification(image, sink)) {
    decoded.crane = std::move(crane);
    SetTexts(view, CraneLabelTexts(*decoded.crane, decimalSeparator));
  }
  SetTexts(view, OperatorLabelTexts(ReadOperatorRecord(image)));
  if (auto limiter = DecodeLimiterIdentification(image, sink)) {
    decoded.limiter = std::move(limiter);
    SetTexts(view, LimiterLabelTexts(*decoded.limiter));
  }
  decoded.counters = SelectCounters(image, sink);
  decoded.classification =
      Classify(decoded.counters, decoded.crane ? std::optional(decoded.crane->group) : std::nullopt);
  SetTexts(view, ServiceLifeLabelTexts(decoded.counters, decoded.classification, decimalSeparator));

  view.setFramePosition(FirstFrameToShow(VoteFramePointer(image)));
  view.setOverloadPosition(FirstOverloadToShow(VoteOverloadPointer(image)));

  SetTexts(view, MechanismLabelTexts(decoded.counters));
  ShowLoadSpectrum(decoded.counters, view);
}

}  // namespace em5
