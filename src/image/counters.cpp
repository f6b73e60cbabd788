/*
 * Reads the recorder's accumulated counters, each section of which is stored twice, in a primary
 * and a backup copy at the same place within the counter block, with each copy passing or failing
 * its own block check. For each section, a copy that passes is taken over one that fails; when
 * both pass, a rule for that section picks one, mostly the copy with the larger value. When both
 * fail, a Failure marked BothCopies is sent to the sink, with the section's offset in the primary
 * copy, and the value becomes 0 or is read from the failed primary copy, depending on the section.
 * SelectCounters walks the sections in a fixed order, so failures reach the sink in that order.
 */
#include "counters.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "byte_reader.h"
#include "integrity.h"

namespace em5 {

namespace {

// One counter section in both copies, with the outcome of each block check.
struct SectionCopies {
  std::span<const std::uint8_t> primary;
  std::span<const std::uint8_t> backup;
  bool primaryValid;
  bool backupValid;
};

// Where a section lies in the primary copy.
std::uint64_t SectionOffset(layout::Section section) {
  return layout::kPrimaryCopyOffset + layout::kCounterBlockOffset + section.offset;
}

// A section that failed in both copies.
void SendFailure(const FailureSink& sink, FailureCode code, layout::Section section) {
  sink(Failure{.code = code, .place = FailurePlace::BothCopies, .offset = SectionOffset(section), .error = 0});
}

SectionCopies ReadSection(const RecorderImage& image, layout::Section section) {
  const auto at = [&](std::size_t copy) {
    // `copy` is kPrimaryCopyOffset or kBackupCopyOffset; both copies share one layout from the
    // counter block onwards.
    return image.region(copy + layout::kCounterBlockOffset + section.offset, section.size);
  };
  SectionCopies copies{at(layout::kPrimaryCopyOffset), at(layout::kBackupCopyOffset), false, false};
  copies.primaryValid = BlockCheck(copies.primary);
  copies.backupValid = BlockCheck(copies.backup);
  return copies;
}

// The section to take when at least one copy passes: the only valid one, or
// the backup copy when both pass and `preferBackup` says so. Nothing when
// both copies fail.
std::optional<std::span<const std::uint8_t>> ChosenCopy(const SectionCopies& copies, bool preferBackup) {
  // The preference only decides between two copies that both pass; a single valid copy is used
  // whatever its value.
  if (copies.primaryValid && copies.backupValid) return preferBackup ? copies.backup : copies.primary;
  if (copies.primaryValid) return copies.primary;
  if (copies.backupValid) return copies.backup;
  return std::nullopt;
}

// A section holding one u32 at +0, chosen by the larger value (the primary
// copy's when equal), 0 when both copies fail.
std::uint32_t SelectLargerU32(const RecorderImage& image, layout::Section section, FailureCode code,
                              const FailureSink& sink) {
  const SectionCopies copies = ReadSection(image, section);
  // Worked before validity is known and used only when both pass: primary 100 and backup 101 take
  // the backup, while equal values keep the primary.
  const bool preferBackup = readU32le(copies.backup, 0) > readU32le(copies.primary, 0);
  const auto chosen = ChosenCopy(copies, preferBackup);
  if (!chosen) {
    SendFailure(sink, code, section);
    return 0;
  }
  return readU32le(*chosen, 0);
}

float SelectCharacteristicNumber(const RecorderImage& image, const FailureSink& sink) {
  const SectionCopies copies = ReadSection(image, layout::kCharacteristicNumberSection);
  const float primary = readF32le(copies.primary, 0);
  const float backup = readF32le(copies.backup, 0);
  // The backup copy wins when it is larger, and when the two cannot be
  // compared because either is not a number.
  const bool preferBackup = backup > primary || std::isunordered(primary, backup);
  const auto chosen = ChosenCopy(copies, preferBackup);
  if (!chosen) {
    SendFailure(sink, FailureCode::CharacteristicNumber, layout::kCharacteristicNumberSection);
    // The value is 0 when both copies fail the check, as in SelectLargerU32.
    return 0;
  }
  return readF32le(*chosen, 0);
}

void ReadLoadSpectrum(std::span<const std::uint8_t> section, AccumulatedCounters& counters) {
  for (std::size_t k = 0; k < kLoadRangeCount; ++k) {
    // Each range counter takes three packed bytes, so range k = 2 sits at bytes 6, 7 and 8 of the
    // section.
    counters.cycleCounters[k] = ReadCounter24(&section[3 * k]);
  }
  counters.totalCycles = readU32le(section, kTotalCyclesOffset);
}

void SelectLoadSpectrum(const RecorderImage& image, const FailureSink& sink, AccumulatedCounters& counters) {
  const SectionCopies copies = ReadSection(image, layout::kLoadSpectrumSection);
  // The copy is chosen by its total cycles alone, and all of its range counters come from that
  // same copy.
  const bool preferBackup = readU32le(copies.backup, kTotalCyclesOffset) > readU32le(copies.primary, kTotalCyclesOffset);
  const auto chosen = ChosenCopy(copies, preferBackup);
  if (!chosen) SendFailure(sink, FailureCode::LoadSpectrum, layout::kLoadSpectrumSection);
  // Unlike the single-value sections, a double failure still fills the counters from the primary
  // copy's bytes once the failure has been reported.
  ReadLoadSpectrum(chosen.value_or(copies.primary), counters);
}

DayMass ReadDayMass(std::span<const std::uint8_t> section) {
  // The mass is a u32 at +0, followed by three single-byte date fields starting at kDayDateOffset.
  return DayMass{readU32le(section, 0), readU8(section, kDayDateOffset), readU8(section, kDayDateOffset + 1),
                 readU8(section, kDayDateOffset + 2)};
}

DayMass SelectDayMass(const RecorderImage& image, layout::Section section, FailureCode code,
                      const FailureSink& sink) {
  const SectionCopies copies = ReadSection(image, section);
  const bool preferBackup = readU32le(copies.backup, 0) > readU32le(copies.primary, 0);
  const auto chosen = ChosenCopy(copies, preferBackup);
  if (!chosen) SendFailure(sink, code, section);
  return ReadDayMass(chosen.value_or(copies.primary));
}

std::array<std::uint32_t, 4> SelectMechanismTimes(const RecorderImage& image, const FailureSink& sink) {
  const SectionCopies copies = ReadSection(image, layout::kMechanismTimesSection);
  std::array<std::uint32_t, 4> times{};
  const bool bothValid = copies.primaryValid && copies.backupValid;
  // `single` is the one valid copy, or the primary copy when neither passes, so a double failure
  // reads its times from the failed primary.
  const auto& single = copies.backupValid && !copies.primaryValid ? copies.backup : copies.primary;
  if (!copies.primaryValid && !copies.backupValid) {
    SendFailure(sink, FailureCode::MechanismTimes, layout::kMechanismTimesSection);
  }
  for (std::size_t i = 0; i < times.size(); ++i) {
    const std::uint32_t primary = readU32le(copies.primary, 4 * i);
    const std::uint32_t backup = readU32le(copies.backup, 4 * i);
    // When both copies pass, each time is the larger of the two independently, so the result can
    // mix them: primary {5, 9} and backup {7, 3} give {7, 9}.
    times[i] = bothValid ? std::max(primary, backup) : readU32le(single, 4 * i);
  }
  return times;
}

}  // namespace

std::uint32_t ReadCounter24(const std::uint8_t bytes[3]) {
  // Little-endian: the bytes 0x01, 0x02, 0x03 give 0x030201, and the top byte of the result is
  // always 0.
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16;
}

// Each section is selected independently, so one section's failure leaves the others' choices
// unchanged.
AccumulatedCounters SelectCounters(const RecorderImage& image, const FailureSink& sink) {
  AccumulatedCounters counters;
  counters.characteristicNumber = SelectCharacteristicNumber(image, sink);
  SelectLoadSpectrum(image, sink, counters);
  counters.powerOnTime = SelectLargerU32(image, layout::kPowerOnTimeSection, FailureCode::PowerOnTime, sink);
  counters.loadTime = SelectLargerU32(image, layout::kLoadTimeSection, FailureCode::LoadTime, sink);
  counters.totalMass = SelectLargerU32(image, layout::kTotalMassSection, FailureCode::TotalMass, sink);
  counters.currentDay = SelectDayMass(image, layout::kCurrentDaySection, FailureCode::CurrentDayMass, sink);
  counters.previousDay = SelectDayMass(image, layout::kPreviousDaySection, FailureCode::PreviousDayMass, sink);
  counters.mechanismTimes = SelectMechanismTimes(image, sink);
  return counters;
}

}  // namespace em5
