/*
 * Builds the texts of the summary tab's value labels from the decoded records and keeps them in
 * SummaryTabState, which tells an attached view about each change. The layout helpers find how
 * wide a value or caption may be drawn: they scan the label and caption tables of the same group
 * box for the nearest item to its right on the same line. The formatting helpers return label id
 * and text pairs in a fixed order. setTexts applies those pairs one at a time, so the view sees
 * each label as it changes.
 */
#include "summary_tab.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <span>

#include "image/floating_to_chars.h"
#include "image/number_text.h"
#include "image/time_texts.h"

namespace em5 {

namespace {

using enum SummaryLabelId;

// Room kept free between a value and what stands to its right, and inside the
// group box's right border.
constexpr int kValueGap = 6;
constexpr int kBoxInnerMargin = 6;

// Bytes go through to_string so they print as numbers, not characters: {2, 15} gives "2.15".
std::string PairText(const std::uint8_t pair[2]) {
  return std::to_string(pair[0]) + "." + std::to_string(pair[1]);
}

std::string DayMassDateText(const DayMass& day) { return DateText(day.day, day.month, day.year); }

// Points count as one line when their y values differ by less than 14; Label_Prog's caption at y
// 47 and its value at y 46 share a line.
bool OnSameLine(Point a, Point b) { return std::abs(a.y - b.y) < kSummaryLineHeight; }

// The name must be in kSummaryGroupBoxes, because the found position is dereferenced without a
// check against end.
const GroupBoxPlace& BoxNamed(std::string_view name) {
  return *std::find_if(kSummaryGroupBoxes.begin(), kSummaryGroupBoxes.end(),
                       [name](const GroupBoxPlace& box) { return box.name == name; });
}

LabelTexts BlanksOf(std::span<const SummaryLabelId> labels) {
  LabelTexts texts;
  // Each label gets its table initialText, which is kBlank unless the table sets a design text.
  for (const SummaryLabelId id : labels) texts.emplace_back(id, std::string(LabelOf(id).initialText));
  return texts;
}

constexpr std::array kCraneLabels = {Label_NKran, Label_GodIzgot, Label_Qn,     Label_Group,
                                                               Label_MKran, Label_IzgotKran, Label_DataUst};
constexpr std::array kLimiterLabels = {Label_NLMR, Label_NumCh, Label_Prog, Label_VRP,
                                                                 Label_IzgotLMR};

// From `at` to the nearest caption or value to its right on its line, less
// `gap`, or to the group box's inner edge.
int RoomRightOf(std::string_view groupBox, Point at, int gap) {
  // Starts at the box's inner edge and is pulled left by nearer items. For Label_Name (value at
  // 124,16 in a box 809 wide), the start is 803; Label_NUd's caption at 586 cuts it to 580,
  // leaving a room of 456.
  int right = BoxNamed(groupBox).place.width - kBoxInnerMargin;
  const auto nearer = [&](Point other) {
    // Only items strictly to the right count, so a label's own value never limits itself.
    if (other.x > at.x && OnSameLine(other, at)) right = std::min(right, other.x - gap);
  };
  for (const SummaryLabel& other : kSummaryLabels) {
    if (other.groupBox != groupBox) continue;
    // Labels without a caption have a default captionAt, which is skipped so that it cannot count
    // as an item on the line.
    if (!other.caption.empty()) nearer(other.captionAt);
    nearer(other.valueAt);
  }
  for (const SummaryCaption& caption : kSummaryCaptions) {
    if (caption.groupBox == groupBox) nearer(caption.at);
  }
  return right - at.x;
}

}  // namespace

int ValueRoom(const SummaryLabel& label) { return RoomRightOf(label.groupBox, label.valueAt, kValueGap); }

// A caption reaches to its value: the value label paints its own room.
int CaptionRoom(std::string_view groupBox, Point at) { return RoomRightOf(groupBox, at, 0); }

std::string HundredthsText(std::int64_t value, std::string_view decimalSeparator) {
  // For example, 1250 becomes 12.5 before ScreenNumberText formats it with the given separator.
  return ScreenNumberText(static_cast<double>(value) * 0.01, decimalSeparator);
}

std::string CharacteristicNumberText(float value) {
  // NaN and the infinities get fixed texts before truncation, since they have no whole part to
  // print.
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  const double whole = std::trunc(static_cast<double>(value));
  // Catches values between -1 and 0, which truncate to -0.0 and would otherwise print as "-0".
  if (whole == 0) return "0";
  char buffer[64];
  // A float's whole part has at most 39 digits plus a sign, so 64 bytes always hold it; precision
  // 0 prints no fraction.
  const auto written = em5::to_chars(buffer, buffer + sizeof buffer, whole, std::chars_format::fixed, 0);
  return std::string(buffer, written.ptr);
}

LabelTexts CraneLabelTexts(const CraneIdentification& crane, std::string_view decimalSeparator) {
  return {
      {Label_NKran, std::to_string(crane.serialNumber)},
      {Label_GodIzgot, std::to_string(crane.yearOfManufacture)},
      {Label_Qn, HundredthsText(crane.ratedCapacity, decimalSeparator)},
      {Label_Group, std::string(NormativeGroupText(crane.group))},
      {Label_MKran, crane.model},
      {Label_IzgotKran, crane.maker},
      {Label_DataUst, DateText(crane.installationDay, crane.installationMonth, crane.installationYear)},
  };
}

LabelTexts CraneLabelBlanks() { return BlanksOf(kCraneLabels); }

LabelTexts OperatorLabelTexts(const OperatorTexts& texts) {
  return {
      {Label_DataSch, texts.readingDate},       {Label_Name, texts.name},
      {Label_NUd, texts.certificateNumber},     {Label_Org, texts.organisation},
      {Label_RegNum, texts.registrationNumber}, {Label_Vlad, texts.owner},
      {Label_Montag, texts.commissioningOrganisation},
  };
}

LabelTexts LimiterLabelTexts(const LimiterIdentification& limiter) {
  return {
      {Label_NLMR, limiter.serialNumber},
      {Label_NumCh, PairText(limiter.softwareVersion)},
      {Label_Prog, PairText(limiter.programId)},
      {Label_VRP, std::to_string(limiter.recorderVersion)},
      {Label_IzgotLMR, limiter.maker},
  };
}

LabelTexts LimiterLabelBlanks() { return BlanksOf(kLimiterLabels); }

OverloadCounts OverloadCountsOf(const AccumulatedCounters& counters) {
  const auto& c = counters.cycleCounters;
  // The counters are widened to 64 bits before the add, so the sum cannot overflow the counters'
  // own type.
  const std::uint64_t from110To125 = std::uint64_t{c[11]} + c[12];
  const std::uint64_t over125 = std::uint64_t{c[13]} + c[14];
  return {.total = from110To125 + over125, .from110To125 = from110To125, .over125 = over125};
}

std::string_view TextOf(const LabelTexts& texts, SummaryLabelId label) {
  const auto found = std::find_if(texts.begin(), texts.end(),
                                  [label](const LabelTexts::value_type& text) { return text.first == label; });
  // The returned view points into `texts` and is valid only while that table lives unchanged.
  return found == texts.end() ? std::string_view() : std::string_view(found->second);
}

LabelTexts ServiceLifeLabelTexts(const AccumulatedCounters& counters, const Classification& classification,
                                 std::string_view decimalSeparator) {
  const OverloadCounts overloads = OverloadCountsOf(counters);
  const auto normative = classification.normativeCharacteristicNumber;
  return {
      {Label_NChNum, normative ? std::to_string(*normative) : std::string()},
      {Label_ChNum, CharacteristicNumberText(counters.characteristicNumber)},
      {Label_NGroup, std::string(NormativeGroupText(classification.normativeGroup))},
      {Label_ClassUsage, std::string(UtilisationClassText(classification.utilisationClass))},
      {L_TimeAll, DurationText(counters.powerOnTime)},
      {Label_TimeLoad, DurationText(counters.loadTime)},
      {Label_Sum_Q, HundredthsText(counters.totalMass, decimalSeparator)},
      {Label_NOverLoad, std::to_string(overloads.total)},
      {Label_K_P_110_125, std::to_string(overloads.from110To125)},
      {Label_K_P_125, std::to_string(overloads.over125)},
      {Label_RegQ, std::string(LoadSpectrumClassText(classification.loadSpectrumClass))},
      {Label_GroupA, std::string(GroupText(classification.currentGroup))},
      {Label_KNag, LoadSpectrumFactorText(classification.loadSpectrumFactor, decimalSeparator)},
      {Label18, DayMassDateText(counters.currentDay)},
      {Label20, HundredthsText(counters.currentDay.mass, decimalSeparator)},
      {Label19, DayMassDateText(counters.previousDay)},
      {Label23, HundredthsText(counters.previousDay.mass, decimalSeparator)},
  };
}

LabelTexts MechanismLabelTexts(const AccumulatedCounters& counters) {
  const auto& t = counters.mechanismTimes;
  return {
      {Label12, DurationText(t[0])},
      {Label13, DurationText(t[1])},
      {Label14, DurationText(t[2])},
      {Label15, DurationText(t[3])},
  };
}

SummaryTabState::SummaryTabState() {
  // Fills the slots by id; the header's static_assert ensures that table position and id agree.
  for (const SummaryLabel& label : kSummaryLabels) texts_[static_cast<std::size_t>(label.id)] = label.initialText;
}

void SummaryTabState::setText(SummaryLabelId label, std::string text) {
  // The text is stored before the view is told, so showLabel can read the new value through
  // text().
  texts_[static_cast<std::size_t>(label)] = std::move(text);
  // With no view attached, only the state changes; readers of text() still see it.
  if (view_) view_->showLabel(label);
}

void SummaryTabState::setTexts(const LabelTexts& texts) {
  // Each pair triggers its own showLabel, in the vector's order.
  for (const auto& [label, text] : texts) setText(label, text);
}

void SummaryTabState::setStatusPath(std::string path) {
  // As with labels, the path is stored before the view is asked to show it.
  statusPath_ = std::move(path);
  if (view_) view_->showStatusPath();
}

}  // namespace em5
