/*
 * Classifies the crane from its accumulated counters. The total cycles pick the utilisation class,
 * and the characteristic number divided by the cycles gives the load spectrum factor and its
 * class. These two classes index a table that gives the current group. The group byte is stored as
 * given, and only a byte from 1 to 8 also yields that group's normative characteristic number. The
 * text functions turn the resulting indices into their labels.
 */
#include "classification.h"

#include <array>
#include <cmath>

namespace em5 {

namespace {

constexpr std::array<std::string_view, 8> kGroupTexts = {"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8"};
constexpr std::array<std::string_view, 10> kUtilisationClassTexts = {"U0", "U1", "U2", "U3", "U4",
                                                                     "U5", "U6", "U7", "U8", "U9"};
constexpr std::array<std::string_view, 4> kLoadSpectrumClassTexts = {"Q1", "Q2", "Q3", "Q4"};

// Inclusive upper cycle limits of U0 to U9.
constexpr std::array<std::uint32_t, 10> kUtilisationLimits = {16000,  32000,   63000,   125000,  250000,
                                                              500000, 1000000, 2000000, 4000000, 0xFFFFFFFF};
// Lower bounds of Q2 to Q4, then the cap.
constexpr std::array<float, 4> kLoadSpectrumBounds = {0.125f, 0.25f, 0.5f, 1.0f};
// Normative characteristic number by group A1 to A8.
constexpr std::array<std::uint32_t, 8> kNormativeCharacteristicNumbers = {8000,   16000,  32000,  63000,
                                                                          125000, 250000, 500000, 1000000};
// Current group index by load spectrum class (rows) and utilisation class (columns).
constexpr std::array<std::array<std::uint8_t, 10>, 4> kGroupTable = {{
    {0, 0, 0, 1, 2, 3, 4, 5, 6, 7},
    {0, 0, 1, 2, 3, 4, 5, 6, 7, 7},
    {0, 1, 2, 3, 4, 5, 6, 7, 7, 7},
    {1, 2, 3, 4, 5, 6, 7, 7, 7, 7},
}};

bool IsGroupByte(std::optional<std::uint8_t> groupByte) {
  return groupByte && *groupByte >= 1 && *groupByte <= kGroupTexts.size();
}

}  // namespace

std::uint8_t UtilisationClass(std::uint32_t totalCycles) {
  std::uint8_t index = 0;
  while (kUtilisationLimits[index] < totalCycles) ++index;
  return index;
}

float LoadSpectrumFactor(float characteristicNumber, std::uint32_t totalCycles) {
  // With no cycles the factor is 0, which LoadSpectrumClass puts in Q1, and no division by zero
  // takes place.
  if (totalCycles == 0) return 0;
  return static_cast<float>(static_cast<double>(characteristicNumber) / static_cast<double>(totalCycles));
}

std::uint8_t LoadSpectrumClass(float factor) {
  if (factor >= 1.0f) return 3;
  std::uint8_t index = 0;
  while (index < 4 && factor >= kLoadSpectrumBounds[index]) ++index;
  return index;
}

Classification Classify(const AccumulatedCounters& counters, std::optional<std::uint8_t> groupByte) {
  Classification result;
  result.utilisationClass = UtilisationClass(counters.totalCycles);
  result.loadSpectrumFactor = LoadSpectrumFactor(counters.characteristicNumber, counters.totalCycles);
  result.loadSpectrumClass = LoadSpectrumClass(result.loadSpectrumFactor);
  // For 100000 cycles (U3) and a factor of 0.3 (Q3) this reads row 2, column 3: index 3, which is
  // A4.
  result.currentGroup = kGroupTable[result.loadSpectrumClass][result.utilisationClass];
  result.normativeGroup = groupByte;
  if (IsGroupByte(groupByte)) {
    result.normativeCharacteristicNumber = kNormativeCharacteristicNumbers[*groupByte - 1];
  }
  return result;
}

// at throws std::out_of_range for an index beyond the table instead of reading past it.
std::string_view GroupText(std::uint8_t groupIndex) { return kGroupTexts.at(groupIndex); }
std::string_view UtilisationClassText(std::uint8_t classIndex) { return kUtilisationClassTexts.at(classIndex); }
std::string_view LoadSpectrumClassText(std::uint8_t classIndex) { return kLoadSpectrumClassTexts.at(classIndex); }

std::string_view NormativeGroupText(std::optional<std::uint8_t> groupByte) {
  return IsGroupByte(groupByte) ? kGroupTexts[*groupByte - 1] : std::string_view();
}

}  // namespace em5
