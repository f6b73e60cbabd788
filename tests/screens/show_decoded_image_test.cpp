#include "screens/show_decoded_image.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "image/messages.h"
#include "recording_view.h"
#include "samples/record_writer.h"
#include "screens/load_ranges_tab.h"
#include "screens/summary_tab.h"

namespace em5 {
namespace {

using samples::Check;
using samples::Copy;

// An image whose blocks and sections pass in both copies.
void WriteHealthyBlocks(RecorderImage& image, const CraneIdentification& crane, const AccumulatedCounters& counters) {
  for (Copy copy : {Copy::Primary, Copy::Backup}) {
    samples::WriteCraneIdentification(image, copy, crane);
    samples::WriteLimiterIdentification(image, copy, LimiterIdentification{"A-1", {3, 7}, {1, 12}, 4, "Эталон"});
    samples::WriteCounters(image, copy, counters);
  }
}

CraneIdentification SampleCrane() {
  CraneIdentification crane;
  crane.serialNumber = 1234;
  crane.yearOfManufacture = 2008;
  crane.ratedCapacity = 1250;
  crane.group = 5;
  crane.model = "КС-45717";
  crane.installationYear = 9;
  crane.installationMonth = 11;
  crane.installationDay = 3;
  return crane;
}

TEST(ShowDecodedImage, ZeroCountersGiveLowestClassesAndZeroTexts) {
  RecorderImage image;
  WriteHealthyBlocks(image, SampleCrane(), {});
  DecodedImage decoded;
  RecordingView view;
  ShowDecodedImage(image, decoded, view, ",");

  EXPECT_TRUE(view.messages().empty());
  const std::map<std::string, std::string, std::less<>> expected = {
      {"Label_KNag", "0,00"},      {"Label_RegQ", "Q1"},         {"Label_ClassUsage", "U0"},
      {"Label_GroupA", "A1"},      {"L_TimeAll", "0:00:00"},     {"Label_TimeLoad", "0:00:00"},
      {"Label12", "0:00:00"},      {"Label_Sum_Q", "0"},         {"Label20", "0"},
      {"Label_NOverLoad", "0"},    {"Label_K_P_110_125", "0"},   {"Label_K_P_125", "0"},
      {"Label31", "0"},            {"Label_Qn", "12,5"},         {"Label_DataUst", "03.11.2009"},
      {"Label_Group", "A5"},       {"Label_NGroup", "A5"},       {"Label_NChNum", "125000"},
      {"Label_NumCh", "1.12"},     {"Label_Prog", "3.7"},        {"Label_VRP", "4"},
      {"Label_NLMR", "A-1"},       {"Label_IzgotLMR", "Эталон"}, {"Label_MKran", "КС-45717"},
      {"Label18", "00.00.2000"},   {"Label_ChNum", "0"},
  };
  for (const auto& [control, text] : expected) EXPECT_EQ(view.texts[control], text) << control;
  for (const SummaryLabel& label : kSummaryLabels) {
    EXPECT_TRUE(view.texts.contains(label.name)) << label.name << " is set";
  }
}

TEST(ShowDecodedImage, OverloadCountsAndScaledValues) {
  AccumulatedCounters counters;
  counters.cycleCounters[11] = 1;
  counters.cycleCounters[12] = 2;
  counters.cycleCounters[13] = 3;
  counters.cycleCounters[14] = 4;
  counters.totalCycles = 16000;
  counters.characteristicNumber = 2000.9f;
  counters.totalMass = 1625;
  RecorderImage image;
  CraneIdentification crane = SampleCrane();
  crane.ratedCapacity = 2500;
  WriteHealthyBlocks(image, crane, counters);
  DecodedImage decoded;
  RecordingView view;
  ShowDecodedImage(image, decoded, view, ".");

  EXPECT_EQ(view.texts["Label_NOverLoad"], "10");
  EXPECT_EQ(view.texts["Label_K_P_110_125"], "3");
  EXPECT_EQ(view.texts["Label_K_P_125"], "7");
  EXPECT_EQ(view.texts["Label_Qn"], "25");
  EXPECT_EQ(view.texts["Label_Sum_Q"], "16.25");
  EXPECT_EQ(view.texts["Label_ChNum"], "2000");
  EXPECT_EQ(view.texts["Label_KNag"], "0.13");
  EXPECT_EQ(view.texts["Label_RegQ"], "Q2");
}

TEST(ShowDecodedImage, FailingCraneIdentificationReportsFirstAndKeepsEarlierRecord) {
  RecorderImage image;
  WriteHealthyBlocks(image, SampleCrane(), {});
  OperatorTexts texts;
  texts.commissioningOrganisation = "Наладка";
  const OperatorRecord record = ComposeOperatorRecord(texts);
  std::ranges::copy(record, image.bytes().begin() + layout::kOperatorRecordOffset);
  for (Copy copy : {Copy::Primary, Copy::Backup}) {
    samples::WriteCraneIdentification(image, copy, SampleCrane(), Check::Wrong);
  }

  DecodedImage decoded;
  RecordingView first;
  ShowDecodedImage(image, decoded, first, ".");
  ASSERT_FALSE(first.calls.empty());
  EXPECT_EQ(first.calls.front(), "message " + std::string(messages::kCraneIdentificationFailed));
  EXPECT_FALSE(first.texts.contains("Label_NKran"));
  EXPECT_EQ(first.texts["Label_Montag"], "Наладка");
  EXPECT_EQ(first.texts["Label_NGroup"], "") << "no crane decoded since start-up";

  // A later image whose limiter fails: its labels are not touched, the
  // earlier limiter stays decoded, and the crane now decodes again.
  samples::WriteCraneIdentification(image, Copy::Backup, SampleCrane());
  for (Copy copy : {Copy::Primary, Copy::Backup}) {
    samples::WriteLimiterIdentification(image, copy, LimiterIdentification{}, Check::Wrong);
  }
  ShowDecodedImage(image, decoded, first, ".");
  RecordingView second;
  ShowDecodedImage(image, decoded, second, ".");
  EXPECT_EQ(second.messages(), std::vector<std::string>{std::string(messages::kLimiterIdentificationFailed)});
  EXPECT_FALSE(second.texts.contains("Label_NLMR"));
  EXPECT_EQ(second.texts["Label_NKran"], "1234");
  ASSERT_TRUE(decoded.limiter);
  EXPECT_EQ(decoded.limiter->serialNumber, "A-1");
}

TEST(LoadSpectrumBars, SharesOfStoredTotal) {
  struct Case {
    std::uint32_t total;
    std::size_t row;
    std::uint32_t counter;
    std::uint32_t bar;
  };
  const Case cases[] = {{0, 3, 5, 500}, {1000, 0, 999, 99}, {1000, 14, 1, 0}, {3, 2, 1, 33}, {200, 5, 300, 150}};
  for (const Case& c : cases) {
    AccumulatedCounters counters;
    counters.totalCycles = c.total;
    counters.cycleCounters[c.row] = c.counter;
    EXPECT_EQ(LoadSpectrumBars(counters)[c.row], c.bar) << c.counter << " of " << c.total;
  }
}

TEST(LoadSpectrumTexts, CountsWithoutLeadingZerosThenTotal) {
  AccumulatedCounters counters;
  counters.cycleCounters[12] = 42;
  counters.totalCycles = 4000000000;
  const ControlTexts texts = LoadSpectrumTexts(counters);
  ASSERT_EQ(texts.size(), 16u);
  EXPECT_EQ(texts[12], (std::pair<std::string_view, std::string>{"Edit_ON_125", "42"}));
  EXPECT_EQ(texts[15], (std::pair<std::string_view, std::string>{"Label31", "4000000000"}));
}

}  // namespace
}  // namespace em5
