/*
 * Fills a FleetEntry from a recorder image already in a FleetWorkspace. DecodeFleetEntry runs the
 * image decoder with RowSteps as its callbacks, which copy crane, operator, limiter and counter
 * values into the row as the summary tab labels them. Afterwards it blanks counters whose sections
 * failed, then takes the frame span, resource figures, remark counts and, last, the failures.
 */
#include "fleet_entry.h"

#include <algorithm>

#include "analysis/calendar.h"
#include "analysis/classification.h"
#include "analysis/frame_timeline.h"
#include "files/failure_codes.h"
#include "image/layout.h"
#include "files/image_file.h"
#include "files/operator_record.h"
#include "image/frame_texts.h"
#include "image/pointers.h"
#include "screens/open_command.h"
#include "screens/resource_group.h"
#include "screens/show_decoded_image.h"
#include "screens/summary_tab.h"

namespace em5::fleet {

namespace {

using enum SummaryLabelId;

// None of the row's texts holds a decimal number; the label functions want
// a separator all the same.
constexpr std::string_view kNoSeparator = ".";

std::string TextFrom(const LabelTexts& texts, SummaryLabelId label) { return std::string(TextOf(texts, label)); }

// Each step of decoding into the row's members.
class RowSteps final : public DecodeSteps {
 public:
  // Holds a reference to the row, so it must not outlive it; DecodeFleetEntry keeps it on its
  // stack for one decoding.
  explicit RowSteps(FleetEntry& entry) : entry_(entry) {}

  void takeCrane(const std::optional<CraneIdentification>& crane) override {
    // No identification leaves the crane members untouched.
    if (!crane) return;
    const LabelTexts texts = CraneLabelTexts(*crane, kNoSeparator);
    entry_.craneModel = TextFrom(texts, Label_MKran);
    entry_.craneSerial = crane->serialNumber;
    entry_.installationDate = TextFrom(texts, Label_DataUst);
    entry_.installationSeconds = InstallationSeconds(*crane);
  }

  void takeOperator(const OperatorTexts& texts) override {
    entry_.readingDate = texts.readingDate;
    // None when the typed text does not parse as a date; readingDate keeps the text either way.
    entry_.readingSeconds = ParseDateText(texts.readingDate);
    entry_.registrationNumber = texts.registrationNumber;
    entry_.owner = texts.owner;
  }

  void takeLimiter(const std::optional<LimiterIdentification>& limiter) override {
    if (limiter) entry_.limiterSerial = limiter->serialNumber;
  }

  void takeCounters(const AccumulatedCounters& counters, const Classification& classification) override {
    const LabelTexts texts = ServiceLifeLabelTexts(counters, classification, kNoSeparator);
    entry_.normativeGroup = TextFrom(texts, Label_NGroup);
    entry_.currentGroup = TextFrom(texts, Label_GroupA);
    // Set only when the classification has a normative number; otherwise the member keeps its
    // prior value.
    if (classification.normativeCharacteristicNumber) {
      entry_.normativeCharacteristicNumber = *classification.normativeCharacteristicNumber;
    }
    entry_.characteristicNumber = TextFrom(texts, Label_ChNum);
    entry_.characteristicValue = counters.characteristicNumber;
    entry_.powerOnTime = TextFrom(texts, L_TimeAll);
    entry_.powerOnSeconds = counters.powerOnTime;
    entry_.loadTime = TextFrom(texts, Label_TimeLoad);
    entry_.loadSeconds = counters.loadTime;
    entry_.cycles = counters.totalCycles;
    const OverloadCounts overloads = OverloadCountsOf(counters);
    entry_.overloads = static_cast<std::int64_t>(overloads.total);
    entry_.overloads110To125 = static_cast<std::int64_t>(overloads.from110To125);
    entry_.overloadsOver125 = static_cast<std::int64_t>(overloads.over125);
  }

 private:
  FleetEntry& entry_;
};

// A counter section that failed in both copies has no value in the row:
// its fallback is no count.
void ClearFailedCounters(const DecodedImage& decoded, FleetEntry& entry) {
  // Runs after decoding because takeCounters has already written the fallback values; each failed
  // section clears both its text and its number.
  if (decoded.failed(FailureCode::CharacteristicNumber)) {
    entry.characteristicNumber.clear();
    entry.characteristicValue.reset();
  }
  if (decoded.failed(FailureCode::LoadSpectrum)) {
    for (auto member : {&FleetEntry::cycles, &FleetEntry::overloads, &FleetEntry::overloads110To125,
                        &FleetEntry::overloadsOver125}) {
      (entry.*member).reset();
    }
  }
  if (decoded.failed(FailureCode::PowerOnTime)) {
    entry.powerOnTime.clear();
    entry.powerOnSeconds.reset();
  }
  if (decoded.failed(FailureCode::LoadTime)) {
    entry.loadTime.clear();
    entry.loadSeconds.reset();
  }
}

// The oldest and the newest valid frame's date and time as the frame viewer
// writes them, and their seconds where the clock is a real one.
void DecodeFrameSpan(const RecorderImage& image, FleetEntry& entry) {
  // One voted write pointer serves both ends of the ring.
  const std::uint32_t writeIndex = VoteFramePointer(image);
  if (const auto oldest = OldestValidFrame(image, writeIndex)) {
    entry.oldestFrameDate = FrameDateTimeText(image, *oldest);
    // The date text is written whether or not RealFrameSeconds yields seconds.
    entry.oldestFrameSeconds = RealFrameSeconds(FrameAt(image, *oldest));
  }
  if (const auto newest = NewestValidFrame(image, writeIndex)) {
    entry.newestFrameDate = FrameDateTimeText(image, *newest);
    entry.newestFrameSeconds = RealFrameSeconds(FrameAt(image, *newest));
  }
}

void CountRemarks(FleetWorkspace& workspace, FleetEntry& entry) {
  workspace.timeline.Unroll(workspace.image, VoteFramePointer(workspace.image));
  workspace.remarks.Find(workspace.image, workspace.timeline.frames());
  for (std::size_t k = 0; k < kRemarkKindCount; ++k) {
    // Index k pairs kRemarkKinds with kRemarkCountMembers; the header's static_assert keeps their
    // orders aligned.
    entry.*kRemarkCountMembers[k] = static_cast<std::int64_t>(workspace.remarks.of(kRemarkKinds[k].kind).size());
  }
}

}  // namespace

void SetFailures(FleetEntry& entry, std::vector<Failure> failures) {
  entry.failures = std::move(failures);
  // The reason is remade from the failures each time, so setting both here keeps them in step.
  entry.reason = FailureMessages(entry.failures);
}

void DecodeFleetEntry(FleetWorkspace& workspace, FleetEntry& entry) {
  const RecorderImage& image = workspace.image;
  RowSteps steps(entry);
  DecodedImage decoded;
  // The per-failure callback does nothing; the row takes decoded.failures at the end instead.
  DecodeImage(image, [](const Failure&) {}, decoded, steps);
  ClearFailedCounters(decoded, entry);
  DecodeFrameSpan(image, entry);
  // Must follow DecodeFrameSpan, which sets the newestFrameSeconds passed in here.
  const ResourceFigures resource = ResourceFiguresOf(decoded, entry.newestFrameSeconds);
  entry.resourcePercent = resource.percentUsed;
  entry.resourceYear = resource.projectedYear;
  CountRemarks(workspace, entry);
  // Last, because it moves decoded.failures out.
  SetFailures(entry, std::move(decoded.failures));
}

}  // namespace em5::fleet
