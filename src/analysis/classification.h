// The crane's operating-mode classification after ГОСТ 25546: utilisation
// class U0 to U9, load spectrum factor and class Q1 to Q4, the current group
// A1 to A8, and the normative values of the group recorded in the crane
// identification.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "image/counters.h"

namespace em5 {

struct Classification {
  std::uint8_t utilisationClass = 0;   // index of U0 to U9
  std::uint8_t loadSpectrumClass = 0;  // index of Q1 to Q4
  float loadSpectrumFactor = 0;
  std::uint8_t currentGroup = 0;       // index of A1 to A8
  // The crane identification's group byte, 1 to 8 for A1 to A8; none when no
  // crane identification has been decoded since start-up.
  std::optional<std::uint8_t> normativeGroup;
  // None unless the normative group is 1 to 8.
  std::optional<std::uint32_t> normativeCharacteristicNumber;
};

std::uint8_t UtilisationClass(std::uint32_t totalCycles);
float LoadSpectrumFactor(float characteristicNumber, std::uint32_t totalCycles);
std::uint8_t LoadSpectrumClass(float factor);
Classification Classify(const AccumulatedCounters& counters, std::optional<std::uint8_t> groupByte);

std::string_view GroupText(std::uint8_t groupIndex);             // "A1" to "A8" for 0 to 7
std::string_view UtilisationClassText(std::uint8_t classIndex);  // "U0" to "U9"
std::string_view LoadSpectrumClassText(std::uint8_t classIndex); // "Q1" to "Q4"
// The text of a 1-based group byte: "A1" to "A8", and an empty text for a
// byte outside 1 to 8 or no group at all.
std::string_view NormativeGroupText(std::optional<std::uint8_t> groupByte);

}  // namespace em5
