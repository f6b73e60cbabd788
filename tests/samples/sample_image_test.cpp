/*
 * Tests the sample image generator and its damage options. Images are the same for the same seed.
 * An undamaged archive decodes without failures and with counters that agree, and its frame ring
 * is full and wraps once at the voted write index. It holds every kind of event and overload
 * records up to the pointer, and its raw dump equals the archive's leading bytes. The tests also
 * map damage words to the decoder failures they cause, check the pointer votes and the image sum,
 * check how ParseDamage and DamageWords treat words, and read back files WriteSampleFile writes.
 * Options and DecodingFailures are shared helpers.
 */
#include "samples/sample_image.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/event_search.h"
#include "files/image_file.h"
#include "image/counters.h"
#include "image/frame.h"
#include "image/identification.h"
#include "image/integrity.h"
#include "image/overload.h"
#include "image/pointers.h"

namespace em5::samples {
namespace {

// Every damage word given here must be known: on an unknown word, value() stops the test instead
// of yielding undamaged options.
SampleOptions Options(SampleForm form, std::string_view damageWords = "") {
  SampleOptions options;
  options.form = form;
  options.damage = ParseDamage(damageWords).damage.value();
  return options;
}

// The code of every failure the summary's decoders send, in their order.
std::vector<FailureCode> DecodingFailures(const RecorderImage& image) {
  // Failures are collected in decoding order: crane identification, then limiter identification,
  // then the counters, which is the order the cases below list them in.
  std::vector<FailureCode> codes;
  const FailureSink sink = [&codes](const Failure& failure) { codes.push_back(failure.code); };
  DecodeCraneIdentification(image, sink);
  DecodeLimiterIdentification(image, sink);
  SelectCounters(image, sink);
  return codes;
}

// Seconds since 2000 of a frame's date and time, for ordering frames.
std::int64_t FrameMoment(const OperationalFrame& f) {
  // Counting every month as 31 days and every year as 12 months keeps the value increasing with
  // date and time, which is all that ordering needs.
  return ((((f.year * 12 + f.month) * 31 + f.day) * 24 + f.hour) * 60 + f.minute) * 60 + f.second;
}

std::uint32_t OverloadCount(const RecorderImage& image) {
  // The number of records is the distance of the voted pointer past the list's start, in whole
  // records.
  return (*VoteOverloadPointer(image) - layout::kOverloadListAddress) / layout::kOverloadRecordSize;
}

// The same options give identical bytes, and changing only the seed to 2 changes them.
TEST(MakeSampleImage, SameSeedSameImageOtherSeedOtherImage) {
  SampleOptions options;
  const RecorderImage first = MakeSampleImage(options);
  const RecorderImage again = MakeSampleImage(options);
  options.seed = 2;
  const RecorderImage other = MakeSampleImage(options);
  EXPECT_TRUE(std::equal(first.bytes().begin(), first.bytes().end(), again.bytes().begin()));
  EXPECT_FALSE(std::equal(first.bytes().begin(), first.bytes().end(), other.bytes().begin()));
}

TEST(MakeSampleImage, UndamagedArchiveDecodesWithoutMessages) {
  const RecorderImage image = MakeSampleImage(Options(SampleForm::Archive));
  EXPECT_TRUE(ImageSumHolds(image));
  EXPECT_TRUE(DecodingFailures(image).empty());
  const auto crane = DecodeCraneIdentification(image, [](const Failure&) {});
  ASSERT_TRUE(crane);
  EXPECT_TRUE(crane->model.starts_with("КС-")) << "a Cyrillic model name";

  // The total cycles must equal the sum of the per-cycle counters, exceed 10 000, and be reached
  // with less load time than power-on time.
  const AccumulatedCounters counters = SelectCounters(image, [](const Failure&) {});
  std::uint32_t cycles = 0;
  for (const std::uint32_t count : counters.cycleCounters) cycles += count;
  EXPECT_EQ(counters.totalCycles, cycles);
  EXPECT_GT(counters.totalCycles, 10'000u);
  EXPECT_LT(counters.loadTime, counters.powerOnTime);
  EXPECT_GT(counters.characteristicNumber / static_cast<float>(counters.totalCycles), 0.0f);
}

TEST(MakeSampleImage, RingWrittenCyclicallyUpToAgreeingWritePointer) {
  const RecorderImage image = MakeSampleImage(Options(SampleForm::Archive));
  // All three copies of each pointer agree with copy 0, so any vote gives the same value.
  for (std::size_t copy = 1; copy < 3; ++copy) {
    EXPECT_EQ(ReadFramePointerCopy(image, copy), ReadFramePointerCopy(image, 0));
    EXPECT_EQ(ReadOverloadPointerCopy(image, copy), ReadOverloadPointerCopy(image, 0));
  }
  const std::uint32_t writeIndex = VoteFramePointer(image);
  ASSERT_LT(writeIndex, layout::kFrameCount);
  std::uint32_t valid = 0;
  std::uint32_t backwards = 0;  // places where time goes back from one frame to the next
  bool cycleAcrossMidnight = false;
  // Starting from the last slot makes the comparison wrap from the end of the ring back to slot 0.
  OperationalFrame previous = DecodeFrame(FrameAt(image, layout::kFrameCount - 1));
  for (std::uint32_t n = 0; n < layout::kFrameCount; ++n) {
    if (!FrameIsValid(FrameAt(image, n))) continue;
    ++valid;
    const OperationalFrame frame = DecodeFrame(FrameAt(image, n));
    // Time goes back exactly once, at the write index, where the oldest frame follows the newest
    // one.
    if (FrameMoment(frame) < FrameMoment(previous)) {
      ++backwards;
      EXPECT_EQ(n, writeIndex) << "the newest frame lies just before the write index";
    }
    // Some cycle spans midnight: two consecutive frames are both in a cycle but fall on different
    // days.
    cycleAcrossMidnight |= InCycle(previous.status) && InCycle(frame.status) && previous.day != frame.day;
    previous = frame;
  }
  // An undamaged ring is full: every slot holds a valid frame.
  EXPECT_EQ(valid, layout::kFrameCount);
  EXPECT_EQ(backwards, 1u);
  EXPECT_TRUE(cycleAcrossMidnight);
}

TEST(MakeSampleImage, EveryKindOfEventOccurs) {
  const RecorderImage image = MakeSampleImage(Options(SampleForm::Archive));
  EventSearch search;
  // Each kind listed in kEventKindRows must give at least one hit on the sample.
  for (const EventKindRow& row : kEventKindRows) {
    search.Run(image, row.kind);
    EXPECT_FALSE(search.hits().empty()) << row.text;
  }
}

TEST(MakeSampleImage, OverloadRecordsUpToPointer) {
  const RecorderImage image = MakeSampleImage(Options(SampleForm::Archive));
  // There are more than 20 records and fewer than the list holds, and the record at the pointer
  // must be invalid, so the list ends exactly there.
  const std::uint32_t count = OverloadCount(image);
  ASSERT_GT(count, 20u);
  ASSERT_LT(count, layout::kOverloadRecordCount);
  for (std::uint32_t k = 0; k < count; ++k) {
    ASSERT_TRUE(OverloadIsValid(OverloadRecordAt(image, k))) << k;
    EXPECT_GT(DecodeOverload(OverloadRecordAt(image, k)).loadPercent, 110) << k;
  }
  EXPECT_FALSE(OverloadIsValid(OverloadRecordAt(image, count)));
}

TEST(MakeSampleImage, RawDumpIsArchiveWithoutOperatorRecordAndSum) {
  const RecorderImage raw = MakeSampleImage(Options(SampleForm::RawDump));
  const RecorderImage archive = MakeSampleImage(Options(SampleForm::Archive));
  const auto zero = [](std::uint8_t b) { return b == 0; };
  // A raw dump is the archive's first kRawDumpSize bytes, with zeros after them. The archive has
  // nonzero bytes in that tail.
  EXPECT_TRUE(std::equal(raw.bytes().begin(), raw.bytes().begin() + layout::kRawDumpSize, archive.bytes().begin()));
  EXPECT_TRUE(std::all_of(raw.bytes().begin() + layout::kRawDumpSize, raw.bytes().end(), zero));
  EXPECT_FALSE(std::all_of(archive.bytes().begin() + layout::kRawDumpSize, archive.bytes().end(), zero));
}

TEST(MakeSampleImage, DamagedRecordsGiveTheirFailures) {
  using enum FailureCode;
  struct Case {
    const char* words;
    std::vector<FailureCode> failures;
  };
  // A bare word damages both copies of a record, and "-primary" or "-backup" damages just one.
  // Damage to one copy causes no failure, because the other copy is decoded, while damage to both
  // gives that record's failure. "counters" gives eight failures.
  const Case cases[] = {
      {"crane", {CraneIdentification}},
      {"crane-primary,limiter-backup,spectrum-primary", {}},
      {"crane-primary,crane-backup,limiter", {CraneIdentification, LimiterIdentification}},
      {"mass,previous-day-primary", {TotalMass}},
      {"counters",
       {CharacteristicNumber, LoadSpectrum, PowerOnTime, LoadTime, TotalMass, CurrentDayMass, PreviousDayMass,
        MechanismTimes}},
      {"counters-primary,mechanisms-backup", {MechanismTimes}},
  };
  for (const Case& c : cases) {
    const RecorderImage image = MakeSampleImage(Options(SampleForm::Archive, c.words));
    // Every case keeps the image sum holding, so only the decoders can notice the damage.
    EXPECT_TRUE(ImageSumHolds(image)) << c.words;
    EXPECT_EQ(DecodingFailures(image), c.failures) << c.words;
  }
}

TEST(MakeSampleImage, DamagedFramesRecordsPointersAndSum) {
  const RecorderImage whole = MakeSampleImage(Options(SampleForm::Archive));
  const std::uint32_t writeIndex = VoteFramePointer(whole);
  const auto overloadPointer = VoteOverloadPointer(whole);

  const RecorderImage frames = MakeSampleImage(Options(SampleForm::Archive, "frames"));
  // "frames" invalidates the frame two slots before the write index and 60 to 65 frames in all.
  EXPECT_FALSE(FrameIsValid(FrameAt(frames, (writeIndex + layout::kFrameCount - 2) % layout::kFrameCount)));
  std::uint32_t invalid = 0;
  for (std::uint32_t n = 0; n < layout::kFrameCount; ++n) invalid += FrameIsValid(FrameAt(frames, n)) ? 0 : 1;
  EXPECT_GE(invalid, 60u);
  EXPECT_LE(invalid, 65u);

  const RecorderImage overloads = MakeSampleImage(Options(SampleForm::Archive, "overloads"));
  // "overloads" invalidates the first record to be shown but leaves record 1 valid.
  EXPECT_FALSE(OverloadIsValid(OverloadRecordAt(overloads, FirstOverloadToShow(overloadPointer))));
  EXPECT_TRUE(OverloadIsValid(OverloadRecordAt(overloads, 1)));

  const RecorderImage oneCopy = MakeSampleImage(Options(SampleForm::Archive, "pointer-copy"));
  // With one copy changed, the other two still agree, so both votes give the undamaged values.
  EXPECT_NE(ReadFramePointerCopy(oneCopy, 1), ReadFramePointerCopy(oneCopy, 0));
  EXPECT_NE(ReadOverloadPointerCopy(oneCopy, 1), ReadOverloadPointerCopy(oneCopy, 0));
  EXPECT_EQ(VoteFramePointer(oneCopy), writeIndex);
  EXPECT_EQ(VoteOverloadPointer(oneCopy), overloadPointer);

  const RecorderImage noMajority = MakeSampleImage(Options(SampleForm::Archive, "pointers"));
  // With no majority, the frame vote falls back to 0 and the overload vote gives no value.
  EXPECT_EQ(VoteFramePointer(noMajority), 0u);
  EXPECT_EQ(VoteOverloadPointer(noMajority), std::nullopt);

  const RecorderImage sum = MakeSampleImage(Options(SampleForm::Archive, "sum"));
  EXPECT_FALSE(ImageSumHolds(sum));
  // "sum" changes nothing before kImageSumOffset, yet the sum no longer holds.
  EXPECT_TRUE(std::equal(sum.bytes().begin(), sum.bytes().begin() + layout::kImageSumOffset, whole.bytes().begin()));
}

TEST(ParseDamage, WordsCopiesAndUnknownWords) {
  // "crane" sets the crane bit in both copies and nothing else there, and "frames" sets its own
  // flag.
  const auto both = ParseDamage("crane,frames").damage;
  ASSERT_TRUE(both);
  EXPECT_TRUE(both->primary.test(static_cast<std::size_t>(CopiedRecord::Crane)));
  EXPECT_TRUE(both->backup.test(static_cast<std::size_t>(CopiedRecord::Crane)));
  EXPECT_EQ(both->primary.count() + both->backup.count(), 2u);
  EXPECT_TRUE(both->frames);

  // Empty words between commas are skipped. "counters-backup" sets eight backup bits, none of them
  // the crane.
  const auto backupCounters = ParseDamage(",counters-backup,,").damage;
  ASSERT_TRUE(backupCounters);
  EXPECT_EQ(backupCounters->primary.count(), 0u);
  EXPECT_EQ(backupCounters->backup.count(), 8u);
  EXPECT_FALSE(backupCounters->backup.test(static_cast<std::size_t>(CopiedRecord::Crane)));

  EXPECT_EQ(ParseDamage("").damage, SampleDamage{});
  // The unknown word reported is the last one in the list: "crane,bogus" gives "bogus". A list
  // without a comma gives the whole list, because npos + 1 wraps to 0. "sum-primary" and "crane-"
  // are rejected as words in their own right.
  for (const char* list : {"crane,bogus", "bogus", "sum-primary", "crane-"}) {
    const DamageParse parse = ParseDamage(list);
    EXPECT_FALSE(parse.damage) << list;
    EXPECT_EQ(parse.unknownWord, std::string_view(list).substr(std::string_view(list).rfind(',') + 1)) << list;
  }
}

TEST(DamageWords, EachWordNamesSomeDamage) {
  const std::vector<std::string> words = DamageWords();
  // There must be 38 words, 11 × 3 + 5, and each must parse to some damage other than none.
  EXPECT_EQ(words.size(), 11u * 3 + 5);
  for (const std::string& word : words) {
    const auto damage = ParseDamage(word).damage;
    ASSERT_TRUE(damage) << word;
    EXPECT_NE(*damage, SampleDamage{}) << word;
  }
}

TEST(WriteSampleFile, RawDumpAndArchiveInTheirFileForms) {
  // The folder name carries the process id so that runs at the same time do not collide.
  const auto folder = std::filesystem::temp_directory_path() / ("em5-samples-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  for (const SampleForm form : {SampleForm::RawDump, SampleForm::Archive}) {
    const auto path = folder / "sample.bin";
    ASSERT_TRUE(WriteSampleFile(MakeSampleImage(Options(form)), form, path).written());
    RecorderImage read;
    const ReadResult result = ReadImageFile(path, read);
    // The form is found again on reading. The sum holds only for the archive, since a raw dump
    // carries no sum.
    EXPECT_EQ(result.form, form == SampleForm::RawDump ? FileForm::RawDump : FileForm::Archive);
    EXPECT_EQ(ImageSumHolds(read), form == SampleForm::Archive);
  }
  // Writing into a folder that does not exist fails, and the error field carries ENOENT.
  EXPECT_EQ(WriteSampleFile(RecorderImage(), SampleForm::RawDump, folder / "missing" / "sample.bin").error, ENOENT);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace em5::samples
