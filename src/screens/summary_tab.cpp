#include "summary_tab.h"

#include <charconv>
#include <cmath>

#include "image/number_text.h"
#include "image/time_texts.h"

namespace em5 {

namespace {

std::string PairText(const std::uint8_t pair[2]) {
  return std::to_string(pair[0]) + "." + std::to_string(pair[1]);
}

std::string DayMassDateText(const DayMass& day) { return DateText(day.day, day.month, day.year); }

}  // namespace

std::string HundredthsText(std::int64_t value, std::string_view decimalSeparator) {
  return ScreenNumberText(static_cast<double>(value) * 0.01, decimalSeparator);
}

std::string CharacteristicNumberText(float value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  const double whole = std::trunc(static_cast<double>(value));
  if (whole == 0) return "0";
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, whole, std::chars_format::fixed, 0);
  return std::string(buffer, written.ptr);
}

ControlTexts CraneLabelTexts(const CraneIdentification& crane, std::string_view decimalSeparator) {
  return {
      {"Label_NKran", std::to_string(crane.serialNumber)},
      {"Label_GodIzgot", std::to_string(crane.yearOfManufacture)},
      {"Label_Qn", HundredthsText(crane.ratedCapacity, decimalSeparator)},
      {"Label_Group", std::string(NormativeGroupText(crane.group))},
      {"Label_MKran", crane.model},
      {"Label_IzgotKran", crane.maker},
      {"Label_DataUst", DateText(crane.installationDay, crane.installationMonth, crane.installationYear)},
  };
}

ControlTexts OperatorLabelTexts(const OperatorTexts& texts) {
  return {
      {"Label_DataSch", texts.readingDate},   {"Label_Name", texts.name},
      {"Label_NUd", texts.certificateNumber}, {"Label_Org", texts.organisation},
      {"Label_RegNum", texts.registrationNumber}, {"Label_Vlad", texts.owner},
      {"Label_Montag", texts.commissioningOrganisation},
  };
}

ControlTexts LimiterLabelTexts(const LimiterIdentification& limiter) {
  return {
      {"Label_NLMR", limiter.serialNumber},
      {"Label_NumCh", PairText(limiter.softwareVersion)},
      {"Label_Prog", PairText(limiter.programId)},
      {"Label_VRP", std::to_string(limiter.recorderVersion)},
      {"Label_IzgotLMR", limiter.maker},
  };
}

ControlTexts ServiceLifeLabelTexts(const AccumulatedCounters& counters, const Classification& classification,
                                   std::string_view decimalSeparator) {
  const auto& c = counters.cycleCounters;
  const auto normative = classification.normativeCharacteristicNumber;
  return {
      {"Label_NChNum", normative ? std::to_string(*normative) : std::string()},
      {"Label_ChNum", CharacteristicNumberText(counters.characteristicNumber)},
      {"Label_NGroup", std::string(NormativeGroupText(classification.normativeGroup))},
      {"Label_ClassUsage", std::string(UtilisationClassText(classification.utilisationClass))},
      {"L_TimeAll", DurationText(counters.powerOnTime)},
      {"Label_TimeLoad", DurationText(counters.loadTime)},
      {"Label_Sum_Q", HundredthsText(counters.totalMass, decimalSeparator)},
      {"Label_NOverLoad", std::to_string(std::uint64_t{c[11]} + c[12] + c[13] + c[14])},
      {"Label_K_P_110_125", std::to_string(std::uint64_t{c[11]} + c[12])},
      {"Label_K_P_125", std::to_string(std::uint64_t{c[13]} + c[14])},
      {"Label_RegQ", std::string(LoadSpectrumClassText(classification.loadSpectrumClass))},
      {"Label_GroupA", std::string(GroupText(classification.currentGroup))},
      {"Label_KNag", LoadSpectrumFactorText(classification.loadSpectrumFactor, decimalSeparator)},
      {"Label18", DayMassDateText(counters.currentDay)},
      {"Label20", HundredthsText(counters.currentDay.mass, decimalSeparator)},
      {"Label19", DayMassDateText(counters.previousDay)},
      {"Label23", HundredthsText(counters.previousDay.mass, decimalSeparator)},
  };
}

ControlTexts MechanismLabelTexts(const AccumulatedCounters& counters) {
  const auto& t = counters.mechanismTimes;
  return {
      {"Label12", DurationText(t[0])},
      {"Label13", DurationText(t[1])},
      {"Label14", DurationText(t[2])},
      {"Label15", DurationText(t[3])},
  };
}

}  // namespace em5
