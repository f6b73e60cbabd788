/*
 * Derives the two resource figures of the summary tab and keeps their texts and notes for a view.
 * The percent used is the counted characteristic number over the normative one. The projected year
 * extends the average rate from the crane's installation date to the newest frame until it reaches
 * 100 percent. ResourceGroupState holds figures, texts and notes, and after each set or
 * setNotAccepted it tells an attached view to show them.
 */
#include "resource_group.h"

#include <cmath>

#include "analysis/frame_timeline.h"
#include "files/file_messages.h"
#include "image/number_text.h"
#include "screens/summary_tab.h"

namespace em5 {

namespace {

// A projection further out than this is no year anyone plans for.
constexpr std::int64_t kLastProjectedYear = 9999;

}  // namespace

std::optional<std::int64_t> InstallationSeconds(const CraneIdentification& crane) {
  return SecondsOfRealDate(crane.installationYear, crane.installationMonth, crane.installationDay);
}

ResourceFigures ResourceFiguresOf(std::optional<float> characteristicNumber,
                                  std::optional<std::uint32_t> normativeNumber,
                                  const std::optional<CraneIdentification>& crane,
                                  std::optional<std::int64_t> newestFrameSeconds) {
  ResourceFigures figures;
  // Without a count, both figures stay none.
  if (!characteristicNumber) return figures;
  const double counted = *characteristicNumber;
  // A missing or zero normative number, or a negative or non-finite count, also leaves both none;
  // this keeps the division below from dividing by zero.
  if (!normativeNumber || *normativeNumber == 0 || !std::isfinite(counted) || counted < 0) return figures;
  // E.g. 1500 counted of a normative 6000 gives 25 percent.
  figures.percentUsed = counted / *normativeNumber * 100;
  const std::optional<std::int64_t> installed = crane ? InstallationSeconds(*crane) : std::nullopt;
  // The year needs both the installation date and the newest frame's time; otherwise only the
  // percentage is filled.
  if (installed && newestFrameSeconds) {
    figures.projectedYear = ProjectedYear(*figures.percentUsed, *installed, *newestFrameSeconds);
  }
  return figures;
}

ResourceFigures ResourceFiguresOf(const DecodedImage& decoded, std::optional<std::int64_t> newestFrameSeconds) {
  // The count is passed on only when decoding the characteristic number did not fail.
  const bool counted = !decoded.failed(FailureCode::CharacteristicNumber);
  return ResourceFiguresOf(counted ? std::optional(decoded.counters.characteristicNumber) : std::nullopt,
                           decoded.classification.normativeCharacteristicNumber, decoded.crane, newestFrameSeconds);
}

std::optional<std::int64_t> ProjectedYear(double percentUsed, std::int64_t installed, std::int64_t newest) {
  // No elapsed time, or no use at all, gives none; !(x > 0) also rejects NaN.
  if (newest <= installed || !(percentUsed > 0)) return std::nullopt;
  const double elapsed = static_cast<double>(newest - installed);
  // Scales the elapsed time by 100/percent: 25 percent used over 10 years reaches 100 percent 40
  // years after installation.
  const double reachedAt = static_cast<double>(installed) + elapsed * (100 / percentUsed);
  // This is the first second of the year after 9999, since SecondsOfDate counts years from 2000. A
  // result at or past it gives none, which keeps the cast to int64 in range.
  const double lastSecond = static_cast<double>(SecondsOfDate(kLastProjectedYear - 2000 + 1, 1, 1));
  if (!(reachedAt < lastSecond)) return std::nullopt;
  return DateOfSeconds(static_cast<std::int64_t>(reachedAt)).year;
}

std::array<std::string, kResourceLabelCount> ResourceTexts(const ResourceFigures& figures,
                                                           std::string_view decimalSeparator) {
  return {
      figures.percentUsed ? PrintNumberText(*figures.percentUsed, decimalSeparator) : std::string(kBlank),
      figures.projectedYear ? std::to_string(*figures.projectedYear) : std::string(kBlank),
  };
}

namespace {

std::array<std::string, kResourceLabelCount> LabelNotes() {
  std::array<std::string, kResourceLabelCount> notes;
  for (const ResourceLabel& label : kResourceLabels) notes[static_cast<std::size_t>(label.id)] = label.note;
  return notes;
}

}  // namespace

// The notes start as each label's own note, and the values start as blanks.
ResourceGroupState::ResourceGroupState() : notes_(LabelNotes()) { texts_.fill(std::string(kBlank)); }

void ResourceGroupState::set(const ResourceFigures& figures, std::string_view decimalSeparator) {
  figures_ = figures;
  texts_ = ResourceTexts(figures, decimalSeparator);
  // Restores the label notes that a setNotAccepted may have replaced.
  notes_ = LabelNotes();
  if (view_) view_->showResource();
}

void ResourceGroupState::setNotAccepted(std::string_view fileName) {
  figures_ = {};
  texts_.fill(std::string(kBlank));
  notes_.fill({});
  // Both notes are emptied; then only the first names the file, followed by the not-accepted mark.
  notes_.front().append(kNotCountedNote).append(fileName).append(messages::kNotAcceptedMark);
  if (view_) view_->showResource();
}

}  // namespace em5
