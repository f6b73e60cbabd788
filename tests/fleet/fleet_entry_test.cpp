/*
 * Tests how one recorder file becomes a fleet row. FleetEntryTest writes sample images into a
 * folder of its own, stamps each one as a folder listing would, and passes the stamp with a shared
 * workspace to ReadFleetEntry. An accepted archive is checked field by field against what the
 * summary tab shows after the same file is opened there. A raw dump is checked against a hash of
 * its own bytes. Damaged, missing and half-damaged files are checked against their failures and
 * reason text. Two free tests cover the content hash and the order of the remarks text.
 */
#include "fleet/fleet_entry.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "analysis/frame_timeline.h"
#include "files/file_messages.h"
#include "files/failure_codes.h"
#include "samples/sample_image.h"
#include "screens/open_command.h"
#include "screens/summary_tab.h"
#include "fleet/content_hash.h"
#include "fleet/fleet_table.h"
#include "files/image_file.h"

namespace em5::fleet {
namespace {

namespace fs = std::filesystem;
using enum SummaryLabelId;

class FleetEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the folder name keeps test processes that run at the same time from
    // writing into, or removing, each other's folders.
    folder_ = fs::temp_directory_path() / ("em5-fleet-entry-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  FileStamp Sample(const std::string& name, const samples::SampleOptions& options) {
    const fs::path path = folder_ / name;
    // EXPECT rather than ASSERT, because gtest allows ASSERT only in functions that return void;
    // after a failed write the test goes on and fails on the row.
    EXPECT_TRUE(samples::WriteSampleFile(samples::MakeSampleImage(options), options.form, path).written());
    // The stamp as the listing gives it: the row carries it as given.
    return {path, static_cast<std::int64_t>(fs::file_size(path)), 0, kInode, kChangedNs};
  }

  // The inode and change time are fixed values, so a row's inode and changedNs can be checked even
  // for a file that failed, proving they come from the stamp.
  static constexpr std::int64_t kInode = 4711;
  // 1.5 × 10^18 fits in int64, whose range ends near 9.22 × 10^18.
  static constexpr std::int64_t kChangedNs = 1'500'000'000'000'000'000;

  fs::path folder_;
  // Gtest builds a new fixture for each test, so one workspace serves every ReadFleetEntry call of
  // a single test only.
  FleetWorkspace workspace;
};

// The row shows what the summary tab shows after opening the same file.
TEST_F(FleetEntryTest, AcceptedArchiveHasTheSummaryTabsTexts) {
  const FileStamp file = Sample("archive.bin", {.seed = 7});
  const FleetEntry entry = ReadFleetEntry(file, workspace);

  MainScreen screen(".");
  BatchDialogs dialogs;
  // ASSERT stops the test if the screen refuses the file, since every label comparison below would
  // then be meaningless.
  ASSERT_EQ(OpenImageFile(screen, file.path, dialogs, AlongFrames::Remarks).outcome, OpenOutcome::Accepted);
  const auto label = [&screen](SummaryLabelId id) { return screen.summary.text(id); };
  EXPECT_TRUE(entry.accepted);
  EXPECT_EQ(entry.reason, "");
  EXPECT_EQ(entry.form, "archive");
  EXPECT_EQ(entry.path, file.path.string());
  // The archive is 220 bytes longer than the raw dump's 8,421,376 bytes checked further down.
  EXPECT_EQ(entry.size, 8'421'596);
  EXPECT_EQ(entry.craneModel, label(Label_MKran));
  EXPECT_EQ(std::to_string(entry.craneSerial.value()), label(Label_NKran));
  EXPECT_EQ(entry.registrationNumber, label(Label_RegNum));
  EXPECT_EQ(entry.owner, label(Label_Vlad));
  EXPECT_EQ(entry.limiterSerial, label(Label_NLMR));
  EXPECT_EQ(entry.readingDate, label(Label_DataSch));
  EXPECT_EQ(entry.installationDate, label(Label_DataUst));
  EXPECT_EQ(entry.normativeGroup, label(Label_NGroup));
  EXPECT_EQ(entry.currentGroup, label(Label_GroupA));
  EXPECT_EQ(std::to_string(entry.normativeCharacteristicNumber.value()), label(Label_NChNum));
  EXPECT_EQ(entry.characteristicNumber, label(Label_ChNum));
  EXPECT_EQ(entry.powerOnTime, label(L_TimeAll));
  EXPECT_EQ(entry.loadTime, label(Label_TimeLoad));
  EXPECT_EQ(std::to_string(entry.cycles.value()), label(Label31));
  EXPECT_EQ(std::to_string(entry.overloads.value()), label(Label_NOverLoad));
  EXPECT_EQ(std::to_string(entry.overloads110To125.value()), label(Label_K_P_110_125));
  EXPECT_EQ(std::to_string(entry.overloadsOver125.value()), label(Label_K_P_125));
  EXPECT_EQ(entry.resourcePercent, screen.resource.figures().percentUsed);
  EXPECT_EQ(entry.resourceYear, screen.resource.figures().projectedYear);
  ASSERT_TRUE(entry.resourceYear.has_value());
  // The reading date of a sample is the day of its newest frame, whose date
  // and time the row has as the frame viewer writes them.
  EXPECT_TRUE(entry.newestFrameDate.starts_with(entry.readingDate + " ")) << entry.newestFrameDate;
  // Integer division drops the time of day; with a day of 86,400 seconds, 100,000 becomes 86,400.
  EXPECT_EQ(entry.readingSeconds, *entry.newestFrameSeconds / kSecondsPerDay * kSecondsPerDay);
  EXPECT_LT(entry.oldestFrameSeconds.value(), entry.newestFrameSeconds.value());
  // The episodes of each kind, as the tab "Замечания" counts them.
  for (std::size_t k = 0; k < kRemarkKindCount; ++k) {
    // kRemarkCountMembers[k] points at the entry's counter for kind k, which is compared with the
    // episodes of that kind in the screen's last read session; the kind's key is printed on
    // failure.
    EXPECT_EQ(entry.*kRemarkCountMembers[k], std::int64_t(screen.session.lastRead->remarks().of(kRemarkKinds[k].kind).size()))
        << kRemarkKinds[k].key;
  }
  // Keeps the loop from passing with every count zero: seed 7's sample has at least one severe
  // overload episode.
  EXPECT_GT(entry.severeOverloadEpisodes.value(), 0);
}

// source: FIPS 180-2, appendix B.1, the digest of "abc".
TEST(ContentSha256, IsTheDigestOfTheBytesRead) {
  const std::string abc = "abc";
  EXPECT_EQ(ContentSha256(std::span(reinterpret_cast<const std::uint8_t*>(abc.data()), abc.size())),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

// A raw dump's reading is the hash of its own 8,421,376 bytes, the operator
// record em5 completes it with left out: the same bytes read twice give the
// same hash, whatever they were completed with.
TEST_F(FleetEntryTest, ARawDumpIsIdentifiedByItsOwnBytes) {
  const FileStamp raw = Sample("raw.bin", {.form = samples::SampleForm::RawDump});
  RecorderImage expected;
  ReadImageFile(raw.path, expected);
  const FleetEntry entry = ReadFleetEntry(raw, workspace);
  // Only the first 8,421,376 bytes of the image read back are hashed, the part the raw file itself
  // holds.
  EXPECT_EQ(entry.contentSha256, ContentSha256(expected.bytes().first(8'421'376)));
}

TEST_F(FleetEntryTest, FilesNotAcceptedKeepOnlyTheirStampFormAndReason) {
  const FleetEntry damaged = ReadFleetEntry(Sample("damaged.bin", {.damage = {.sum = true}}), workspace);
  EXPECT_FALSE(damaged.accepted);
  EXPECT_EQ(damaged.failures, std::vector{ImageSumFailure()});
  EXPECT_EQ(damaged.reason, messages::kFileDamaged);
  EXPECT_EQ(damaged.form, "archive");
  EXPECT_TRUE(damaged.imageSum.has_value());
  EXPECT_EQ(damaged.craneModel, "");
  EXPECT_FALSE(damaged.craneSerial || damaged.cycles || damaged.resourcePercent || damaged.newestFrameSeconds ||
               damaged.overloadEpisodes);
  EXPECT_EQ(RemarksText(damaged, ""), "");
  // Inode and change time pass through from the stamp even when the file is refused.
  EXPECT_EQ(damaged.inode, kInode);
  EXPECT_EQ(damaged.changedNs, kChangedNs);

  // A stamp with only a path: the file never exists, so nothing is read, the form stays empty and
  // there is no image sum.
  FileStamp gone;
  gone.path = folder_ / "missing.bin";
  const FleetEntry missing = ReadFleetEntry(gone, workspace);
  EXPECT_FALSE(missing.accepted);
  EXPECT_EQ(missing.form, "");
  EXPECT_FALSE(missing.imageSum.has_value());
  EXPECT_EQ(missing.failures, std::vector{ReadFailureOf(ENOENT)});
  EXPECT_EQ(missing.reason, "Файл не удалось открыть! (файл не найден)");
}

TEST_F(FleetEntryTest, RawDumpIsAcceptedWithoutOperatorTexts) {
  const FleetEntry entry = ReadFleetEntry(Sample("raw.bin", {.form = samples::SampleForm::RawDump}), workspace);
  EXPECT_TRUE(entry.accepted);
  EXPECT_EQ(entry.form, "raw");
  EXPECT_EQ(entry.size, 8'421'376);
  EXPECT_EQ(entry.readingDate, "");
  EXPECT_FALSE(entry.readingSeconds.has_value());
  EXPECT_NE(entry.craneModel, "");
}

// A record failing in both copies leaves its values empty and says so; the
// rest of the row is there.
TEST_F(FleetEntryTest, CraneIdentificationFailingInBothCopiesIsNamedInTheReason) {
  samples::SampleOptions options;
  // value() throws std::bad_optional_access if "crane" does not parse as a damage.
  options.damage = samples::ParseDamage("crane").damage.value();
  const FleetEntry entry = ReadFleetEntry(Sample("crane.bin", options), workspace);
  // The file is still accepted; fields from the crane record are empty, while counters and the
  // limiter serial still come through.
  EXPECT_TRUE(entry.accepted);
  ASSERT_EQ(entry.failures.size(), 1u);
  EXPECT_EQ(entry.failures[0].code, FailureCode::CraneIdentification);
  EXPECT_EQ(entry.reason, kCraneIdentificationFailed);
  EXPECT_EQ(entry.craneModel, "");
  EXPECT_FALSE(entry.craneSerial.has_value());
  EXPECT_FALSE(entry.normativeCharacteristicNumber.has_value());
  EXPECT_FALSE(entry.resourcePercent.has_value());
  EXPECT_TRUE(entry.cycles.has_value());
  EXPECT_NE(entry.limiterSerial, "");
}

TEST(RemarksTextTest, NamesTheKindsWithEpisodesWorstFirst) {
  FleetEntry entry;
  // Zero counters give "нет", whereas counters left unset, as in a damaged file, give an empty
  // text.
  for (const auto member : kRemarkCountMembers) entry.*member = 0;
  EXPECT_EQ(RemarksText(entry, ""), "нет");
  entry.overloadEpisodes = 41;
  entry.severeOverloadEpisodes = 2;
  entry.dangerousVoltageEpisodes = 3;
  // Kinds are ordered by severity, not by count: 41 overloads is the largest figure yet comes
  // last.
  EXPECT_EQ(RemarksText(entry, ""), "M > 125%: 2; Опасное напряжение: 3; M > 110%: 41");
}

}  // namespace
}  // namespace em5::fleet
