/*
 * Checks that decoding an accepted image fills the summary tab's labels and reports failing blocks
 * through the failure callback. Show() runs ShowDecodedImage on a MainScreen with RecordingDialogs
 * watching the summary, so each label set and each message is recorded. WriteHealthyBlocks writes
 * crane, limiter and counter blocks that pass in both copies. Tests then break single blocks or
 * set chosen counters. The last two tests check the load spectrum's bar values and counter texts
 * directly from the counters.
 */
#include "screens/show_decoded_image.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "files/failure_codes.h"
#include "samples/record_writer.h"
#include "support/recording_dialogs.h"
#include "screens/load_ranges_tab.h"
#include "screens/summary_tab.h"

namespace em5 {
namespace {

using samples::Check;
using samples::Copy;
using enum SummaryLabelId;

// Decodes an accepted image onto the screen with every label set and message recorded.
void Show(MainScreen& screen, RecorderImage&& image, test::RecordingDialogs& dialogs) {
  // Watching is set up before decoding so that every label set during it is recorded.
  dialogs.watch(screen.summary);
  ShowDecodedImage(screen,
                   ReadImage{.image = std::make_shared<const RecorderImage>(std::move(image)),
                             .fileName = "test.bin",
                             .accepted = true,
                             .along = AlongFrames::Nothing},
                   [&dialogs](const Failure& failure) { dialogs.showFailure(failure); });
}

// An image whose blocks and sections pass in both copies.
void WriteHealthyBlocks(RecorderImage& image, const CraneIdentification& crane, const AccumulatedCounters& counters) {
  // Both the primary and backup copies get the same blocks, so neither copy fails.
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
  MainScreen screen(",");
  RecorderImage image;
  WriteHealthyBlocks(image, SampleCrane(), {});
  test::RecordingDialogs dialogs;
  Show(screen, std::move(image), dialogs);

  // Healthy blocks produce no messages at all.
  EXPECT_TRUE(dialogs.messages().empty());
  const std::pair<SummaryLabelId, const char*> expected[] = {
      {Label_KNag, "0,00"},    {Label_RegQ, "Q1"},         {Label_ClassUsage, "U0"},
      {Label_GroupA, "A1"},    {L_TimeAll, "0:00:00"},     {Label_TimeLoad, "0:00:00"},
      {Label12, "0:00:00"},    {Label_Sum_Q, "0"},         {Label20, "0"},
      {Label_NOverLoad, "0"},  {Label_K_P_110_125, "0"},   {Label_K_P_125, "0"},
      {Label31, "0"},          {Label_Qn, "12,5"},         {Label_DataUst, "03.11.2009"},
      {Label_Group, "A5"},     {Label_NGroup, "A5"},       {Label_NChNum, "125000"},
      {Label_NumCh, "1.12"},   {Label_Prog, "3.7"},        {Label_VRP, "4"},
      {Label_NLMR, "A-1"},     {Label_IzgotLMR, "Эталон"}, {Label_MKran, "КС-45717"},
      {Label18, "00.00.2000"}, {Label_ChNum, "0"},
  };
  // Rated capacity 1250 shows as "12,5" with the "," separator. The installation day 3, month 11
  // and year 9 give "03.11.2009".
  for (const auto& [label, text] : expected) EXPECT_EQ(screen.summary.text(label), text) << LabelOf(label).name;
  // Every summary label must be set during decoding, not just the ones compared above.
  for (const SummaryLabel& label : kSummaryLabels) EXPECT_TRUE(dialogs.labelSet(label.id)) << label.name << " is set";
}

TEST(ShowDecodedImage, OverloadCountsAndScaledValues) {
  AccumulatedCounters counters;
  // Counters 11 and 12 hold 1 and 2, and 13 and 14 hold 3 and 4.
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
  MainScreen screen(".");
  WriteHealthyBlocks(image, crane, counters);
  test::RecordingDialogs dialogs;
  Show(screen, std::move(image), dialogs);

  // The overload total 10 is 1+2+3+4. The 110–125 % count 3 is rows 11 and 12, and the over-125 %
  // count 7 is rows 13 and 14. Capacity 2500 shows as "25" and mass 1625 as "16.25". The
  // characteristic number 2000.9 shows as "2000", with the fraction dropped.
  const std::pair<SummaryLabelId, const char*> expected[] = {
      {Label_NOverLoad, "10"}, {Label_K_P_110_125, "3"}, {Label_K_P_125, "7"}, {Label_Qn, "25"},
      {Label_Sum_Q, "16.25"},  {Label_ChNum, "2000"},    {Label_KNag, "0.13"}, {Label_RegQ, "Q2"},
  };
  for (const auto& [label, text] : expected) EXPECT_EQ(screen.summary.text(label), text) << LabelOf(label).name;
}

TEST(ShowDecodedImage, FailingCraneIdentificationIsReportedFirst) {
  MainScreen screen(".");
  RecorderImage image;
  WriteHealthyBlocks(image, SampleCrane(), {});
  OperatorTexts texts;
  texts.commissioningOrganisation = "Наладка";
  const OperatorRecord record = ComposeOperatorRecord(texts);
  // Writes an operator record, at its fixed offset, into the image, so its text can be checked
  // alongside a failing crane block.
  std::copy(record.begin(), record.end(), image.bytes().begin() + layout::kOperatorRecordOffset);
  for (Copy copy : {Copy::Primary, Copy::Backup}) {
    samples::WriteCraneIdentification(image, copy, SampleCrane(), Check::Wrong);
  }
  test::RecordingDialogs dialogs;
  Show(screen, std::move(image), dialogs);
  ASSERT_FALSE(dialogs.calls.empty());
  // The crane failure's message is the first call recorded during decoding.
  EXPECT_EQ(dialogs.calls.front(), "message " + std::string(kCraneIdentificationFailed));
  EXPECT_EQ(screen.summary.text(Label_NKran), kBlank);
  // The operator record is still shown even though the crane block failed.
  EXPECT_EQ(screen.summary.text(Label_Montag), "Наладка");
  EXPECT_EQ(screen.summary.text(Label_NGroup), "") << "no crane decoded";
}

// An identification failing in both copies never leaves another crane's or
// limiter's texts beside this image's counters.
TEST(ShowDecodedImage, IdentificationFailingInBothCopiesBlanksItsLabels) {
  MainScreen screen(".");
  RecorderImage healthy;
  WriteHealthyBlocks(healthy, SampleCrane(), {});
  test::RecordingDialogs first;
  // First shows a healthy image, so the labels hold its crane's and limiter's texts.
  Show(screen, std::move(healthy), first);
  ASSERT_EQ(screen.summary.text(Label_NLMR), "A-1");
  ASSERT_EQ(screen.summary.text(Label_NChNum), "125000");

  RecorderImage failing;
  WriteHealthyBlocks(failing, SampleCrane(), {});
  for (Copy copy : {Copy::Primary, Copy::Backup}) {
    samples::WriteCraneIdentification(failing, copy, SampleCrane(), Check::Wrong);
    samples::WriteLimiterIdentification(failing, copy, LimiterIdentification{}, Check::Wrong);
  }
  test::RecordingDialogs second;
  Show(screen, std::move(failing), second);
  // Both failures are reported, crane first.
  EXPECT_EQ(second.messages(), (std::vector<std::string>{std::string(kCraneIdentificationFailed),
                                                         std::string(kLimiterIdentificationFailed)}));
  const MainScreen fresh(".");
  // Each identification label must be back to a fresh screen's text rather than the previous
  // image's.
  for (const SummaryLabelId label : {Label_NKran, Label_GodIzgot, Label_Qn, Label_Group, Label_MKran,
                                     Label_IzgotKran, Label_DataUst, Label_NLMR, Label_NumCh, Label_Prog, Label_VRP,
                                     Label_IzgotLMR}) {
    EXPECT_EQ(screen.summary.text(label), fresh.summary.text(label)) << LabelOf(label).name;
  }
  EXPECT_EQ(screen.summary.text(Label_NGroup), "");
  EXPECT_EQ(screen.summary.text(Label_NChNum), "");
  EXPECT_FALSE(screen.session.shown->decoded().crane);
  EXPECT_FALSE(screen.session.shown->decoded().limiter);
}

TEST(LoadSpectrumBars, SharesOfStoredTotal) {
  struct Case {
    std::uint32_t total;
    std::size_t row;
    std::uint32_t counter;
    std::uint32_t bar;
  };
  // Bar = counter × 100 / total, truncated: 999 of 1000 gives 99 and 1 of 3 gives 33. A zero total
  // acts as 1, so 5 gives 500, and bars aren't capped (300 of 200 gives 150).
  const Case cases[] = {{0, 3, 5, 500}, {1000, 0, 999, 99}, {1000, 14, 1, 0}, {3, 2, 1, 33}, {200, 5, 300, 150}};
  for (const Case& c : cases) {
    AccumulatedCounters counters;
    counters.totalCycles = c.total;
    counters.cycleCounters[c.row] = c.counter;
    EXPECT_EQ(LoadSpectrumBars(counters)[c.row], c.bar) << c.counter << " of " << c.total;
  }
}

TEST(LoadSpectrumCounts, WithoutLeadingZeros) {
  AccumulatedCounters counters;
  counters.cycleCounters[12] = 42;
  // Plain decimal counts: rows never written show "0".
  EXPECT_EQ(LoadSpectrumCounts(counters)[12], "42");
  EXPECT_EQ(LoadSpectrumCounts(counters)[0], "0");
}

}  // namespace
}  // namespace em5
