/*
 * Builds a deterministic sample recorder image from SampleOptions and damages it on request. A
 * seeded Random picks the crane type, service company and dates. The frame ring is then simulated,
 * and the simulated period's counts are scaled to a whole service life. After that, both copies of
 * identification and counters, the overload list and the pointers are written. Damage parsed from
 * words into SampleDamage is applied only once everything is written, since each spoiling step
 * reseals or moves finished content. The archive form finally adds the operator record and an
 * image sum.
 */
#include "sample_image.h"

#include <array>
#include <chrono>
#include <cmath>

#include "analysis/classification.h"
#include "crane_simulation.h"
#include "files/image_file.h"
#include "files/operator_record.h"
#include "image/byte_reader.h"
#include "image/integrity.h"
#include "image/pointers.h"
#include "image/time_texts.h"
#include "record_writer.h"

namespace em5::samples {

namespace {

// Where each copied record lies inside a copy area, and its damage word.
struct CopiedRecordPlace {
  std::string_view word;
  layout::Section place;
};
// Shifts a counter section from counter-block offsets to copy-area offsets, the same sum Section
// uses when writing.
constexpr layout::Section InCopyArea(layout::Section counterSection) {
  return {layout::kCounterBlockOffset + counterSection.offset, counterSection.size};
}
// Bit i of a damage bitset refers to entry i here. Since "counters" selects from the
// CopiedRecord::CharacteristicNumber index onwards, the order must follow that enum.
constexpr std::array<CopiedRecordPlace, kCopiedRecordCount> kCopiedRecords = {{
    {"limiter", {layout::kLimiterBlockOffset, layout::kLimiterBlockSize}},
    {"crane", {layout::kCraneBlockOffset, layout::kCraneBlockSize}},
    {"characteristic", InCopyArea(layout::kCharacteristicNumberSection)},
    {"spectrum", InCopyArea(layout::kLoadSpectrumSection)},
    {"mechanisms", InCopyArea(layout::kMechanismTimesSection)},
    {"power-on", InCopyArea(layout::kPowerOnTimeSection)},
    {"load-time", InCopyArea(layout::kLoadTimeSection)},
    {"mass", InCopyArea(layout::kTotalMassSection)},
    {"current-day", InCopyArea(layout::kCurrentDaySection)},
    {"previous-day", InCopyArea(layout::kPreviousDaySection)},
}};
// "counters" names the eight counter sections, CharacteristicNumber onwards.
constexpr std::string_view kCountersWord = "counters";
constexpr std::size_t kFirstCounterSection = static_cast<std::size_t>(CopiedRecord::CharacteristicNumber);
constexpr std::string_view kPrimarySuffix = "-primary";
constexpr std::string_view kBackupSuffix = "-backup";

struct FlagWord {
  std::string_view word;
  bool SampleDamage::*flag;
};
constexpr std::array<FlagWord, 5> kFlagWords = {{
    {"frames", &SampleDamage::frames},
    {"overloads", &SampleDamage::overloads},
    {"pointer-copy", &SampleDamage::pointerCopy},
    {"pointers", &SampleDamage::pointers},
    {"sum", &SampleDamage::sum},
}};

// The copied records a word names without its copy suffix, or none.
std::optional<std::bitset<kCopiedRecordCount>> CopiedRecordsNamed(std::string_view base) {
  std::bitset<kCopiedRecordCount> records;
  if (base == kCountersWord) {
    // Sets every bit from the first counter section to the end, leaving both identification blocks
    // untouched.
    for (std::size_t i = kFirstCounterSection; i < kCopiedRecordCount; ++i) records.set(i);
    return records;
  }
  for (std::size_t i = 0; i < kCopiedRecords.size(); ++i) {
    // `set` returns the bitset itself, which becomes the optional's value.
    if (kCopiedRecords[i].word == base) return records.set(i);
  }
  return std::nullopt;
}

// Adds the damage one word names; false when it names none.
bool AddDamage(std::string_view word, SampleDamage& damage) {
  // Flag words must match exactly and take no copy suffix. For example, "frames-primary" fails
  // here, and its base "frames" is then no copied record, so the word is rejected.
  for (const FlagWord& flag : kFlagWords) {
    if (flag.word == word) {
      damage.*flag.flag = true;
      return true;
    }
  }
  // A word without a suffix damages both copies; for example, "crane-backup" sets only bit 1 of
  // the backup set.
  bool primary = true, backup = true;
  std::string_view base = word;
  if (base.ends_with(kPrimarySuffix)) {
    base.remove_suffix(kPrimarySuffix.size());
    backup = false;
  } else if (base.ends_with(kBackupSuffix)) {
    base.remove_suffix(kBackupSuffix.size());
    primary = false;
  }
  const auto records = CopiedRecordsNamed(base);
  if (!records) return false;
  if (primary) damage.primary |= *records;
  if (backup) damage.backup |= *records;
  return true;
}

// The crane types a sample is drawn from.
struct CraneType {
  std::string_view model;
  std::int16_t ratedCapacity;  // 0.01 t
  std::uint8_t group;
  std::uint8_t firstModeTable;
};
constexpr std::array<CraneType, 5> kCraneTypes = {{
    {"КС-35714", 1600, 4, 1},
    {"КС-45717", 2500, 4, 1},
    {"КС-55713-1", 2500, 5, 1},
    {"КС-55729", 3200, 5, 2},
    {"КС-65713", 3200, 6, 2},
}};
constexpr std::array<std::string_view, 3> kCraneMakers = {"АО «Волжский крановый завод»", "ООО «Уральский машзавод»",
                                                          "АО «Северный кран»"};
constexpr std::array<std::string_view, 3> kServiceCompanies = {"ООО «Кран-Сервис»", "ООО «Подъём-Контроль»",
                                                               "ООО «ТехНадзор-Юг»"};
constexpr std::array<std::string_view, 3> kOperators = {"Петров А.В.", "Смирнова Е.Н.", "Козлов И.П."};

template <class Table>
const auto& Pick(const Table& table, Random& random) {
  // A uniform index from 0 to size - 1; each call consumes one draw, so the order of calls fixes
  // the sample.
  return table[static_cast<std::size_t>(random.Between(0, static_cast<int>(table.size()) - 1))];
}

std::uint32_t Scaled(std::uint64_t value, double factor) {
  // Rounds to the nearest whole number, halves away from zero.
  return static_cast<std::uint32_t>(std::llround(static_cast<double>(value) * factor));
}

// The counters of the whole service life: the simulated period's, scaled by
// the ratio of all working days to the simulated ones.
AccumulatedCounters LifeCounters(const RecordedService& service, double lifeFactor) {
  AccumulatedCounters counters;
  for (std::size_t k = 0; k < kLoadRangeCount; ++k) {
    counters.cycleCounters[k] = Scaled(service.cycleCounts[k], lifeFactor);
    // The total is the sum of the scaled ranges rather than a scaled total, so the two agree. For
    // example, counts 10 and 3 at factor 2.5 become 25 and 8 (7.5 rounds up), giving a total of
    // 33.
    counters.totalCycles += counters.cycleCounters[k];
  }
  counters.characteristicNumber = static_cast<float>(service.characteristicSum * lifeFactor);
  for (std::size_t i = 0; i < counters.mechanismTimes.size(); ++i) {
    counters.mechanismTimes[i] = Scaled(service.mechanismSeconds[i], lifeFactor);
  }
  counters.powerOnTime = Scaled(service.poweredSeconds, lifeFactor);
  counters.loadTime = Scaled(service.loadSeconds, lifeFactor);
  counters.totalMass = Scaled(service.liftedMass, lifeFactor);
  // The two day records are taken over unscaled, as they describe single days.
  counters.currentDay = service.lastDay;
  counters.previousDay = service.dayBefore;
  return counters;
}

// How many times the simulated period's counts the counters of the whole
// service life hold: all working days by the simulated ones, or what gives
// the resource percentage asked for.
double LifeFactor(const RecordedService& service, double earlierWorkingDays, const CraneType& type,
                  const SampleOptions& options) {
  const auto normative = Classify({}, type.group).normativeCharacteristicNumber;
  // This falls back when no percentage is asked for, when the group has no normative number, or
  // when the simulation accumulated no characteristic sum to divide by. For example, 900 earlier
  // working days over 30 simulated ones give 31.
  if (!options.resourcePercent || !normative || service.characteristicSum <= 0) {
    return 1.0 + earlierWorkingDays / service.workingDays;
  }
  // Scaling by this makes the life characteristic number the asked share of the normative one. For
  // example, 92 % of 1000 with a simulated sum of 4 gives a factor of 230, and 4 * 230 = 920.
  return *options.resourcePercent / 100 * *normative / service.characteristicSum;
}

// Overloads from before the simulated period, dated between the
// installation and its first day, oldest first.
std::vector<OverloadRecord> EarlierOverloads(std::chrono::sys_days installed, std::chrono::sys_days firstDay,
                                             const CraneType& crane, Random& random) {
  const int count = random.Between(20, 60);
  const auto period = (firstDay - installed).count();
  std::vector<OverloadRecord> records(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    // Dates spread evenly with integer division: over 1000 days with 40 records, the offsets are
    // 0, 25, 50 up to 975. The first record falls on the installation day and none falls on the
    // first simulated day.
    const RecorderDate date = RecorderDateOf(installed + std::chrono::days{period * i / count});
    OverloadRecord& record = records[static_cast<std::size_t>(i)];
    // The radius runs from 600 to 2400 in 0.01 m, and the rated load is taken at that radius so
    // the record stays consistent.
    record.radius = static_cast<std::int16_t>(random.Between(600, 2400));
    record.ratedLoad = static_cast<std::int16_t>(RatedLoadAt(crane.ratedCapacity, record.radius));
    record.loadPercent = static_cast<std::uint8_t>(random.Between(111, 134));
    record.year = date.year;
    record.month = date.month;
    record.day = date.day;
    record.modeTable = static_cast<std::uint8_t>(crane.firstModeTable + random.Between(0, 3));
  }
  return records;
}

// The list and its pointer; returns the number of records written.
std::uint32_t WriteOverloadList(RecorderImage& image, const std::vector<OverloadRecord>& earlier,
                                const std::vector<OverloadRecord>& recorded) {
  std::uint32_t k = 0;
  for (const auto* list : {&earlier, &recorded}) {
    for (const OverloadRecord& record : *list) {
      // Earlier records come first. Once the list is full, the remaining records, the newest ones,
      // are left out, and the pointer reflects only what was written.
      if (k == layout::kOverloadRecordCount) break;
      WriteOverloadRecord(image, k++, record);
    }
  }
  WriteOverloadPointer(image, k);
  return k;
}

LimiterIdentification SampleLimiter(Random& random) {
  LimiterIdentification limiter;
  // Drawn serials start with 17 and have five more digits; the program id and versions are fixed.
  limiter.serialNumber = "17" + std::to_string(random.Between(10000, 99999));
  limiter.programId[0] = 5;
  limiter.programId[1] = 1;
  limiter.softwareVersion[0] = 2;
  limiter.softwareVersion[1] = static_cast<std::uint8_t>(random.Between(10, 19));
  limiter.recorderVersion = 3;
  limiter.maker = "ООО «Техносигнал»";
  return limiter;
}

CraneIdentification SampleCrane(const CraneType& type, std::chrono::sys_days installed,
                                std::string_view commissioningOrganisation, Random& random) {
  CraneIdentification crane;
  // A serial given in the options replaces this draw afterwards, but the draw still happens, so
  // later draws stay the same.
  crane.serialNumber = static_cast<std::uint16_t>(random.Between(1000, 60000));
  crane.yearOfManufacture = static_cast<std::uint16_t>(random.Between(2012, 2014));
  crane.ratedCapacity = type.ratedCapacity;
  crane.group = type.group;
  crane.model = type.model;
  const RecorderDate installation = RecorderDateOf(installed);
  crane.installationYear = installation.year;
  crane.installationMonth = installation.month;
  crane.installationDay = installation.day;
  crane.maker = Pick(kCraneMakers, random);
  crane.commissioningOrganisation = commissioningOrganisation;
  return crane;
}

// The service engineer who read the recorder on the day of its newest frame.
OperatorRecord SampleOperatorRecord(const DayMass& readingDay, std::string_view serviceCompany,
                                    const std::optional<std::string>& owner, Random& random) {
  OperatorTexts texts;
  // The reading date is the day of the newest frame, in the recorder's own year, month and day
  // form.
  texts.readingDate = DateText(readingDay.day, readingDay.month, readingDay.year);
  texts.name = Pick(kOperators, random);
  texts.certificateNumber = std::to_string(random.Between(100000, 999999));
  texts.organisation = serviceCompany;
  texts.registrationNumber = "ПР-" + std::to_string(random.Between(10000, 99999));
  // Without an owner in the options, the first owner name is used.
  texts.owner = owner.value_or("АО «Стройтрест»");
  texts.commissioningOrganisation = serviceCompany;
  return ComposeOperatorRecord(texts);
}

void SpoilCopiedRecords(RecorderImage& image, const SampleDamage& damage) {
  for (std::size_t i = 0; i < kCopiedRecords.size(); ++i) {
    const layout::Section place = kCopiedRecords[i].place;
    for (const auto& [copy, spoiled] :
         {std::pair{Copy::Primary, damage.primary}, std::pair{Copy::Backup, damage.backup}}) {
      // Resealing with the wrong check leaves the record's content intact; only its check byte is
      // off by one.
      if (spoiled[i]) SealRecord(image.region(CopyOffset(copy) + place.offset, place.size), Check::Wrong);
    }
  }
}

std::span<std::uint8_t> FrameRecord(RecorderImage& image, std::uint32_t n) {
  // Wraps the index into the ring, so callers may pass indices past its end.
  return image.region(layout::kFrameRingOffset + std::size_t{n % layout::kFrameCount} * layout::kFrameSize,
                      layout::kFrameSize);
}

// The frame two before the write index, which the frame viewer opens on,
// and one frame at a random place in every page group of 4,096 frames.
void SpoilFrames(RecorderImage& image, std::uint32_t frameWriteIndex, Random& random) {
  constexpr std::uint32_t kGroup = 4096;
  // Adding the frame count before subtracting 2 keeps the unsigned index from going below zero: a
  // write index of 0 spoils the second-to-last frame.
  SealRecord(FrameRecord(image, frameWriteIndex + layout::kFrameCount - 2), Check::Wrong);
  for (std::uint32_t group = 0; group < layout::kFrameCount; group += kGroup) {
    // One draw per group, each offset from 0 to 4095 past the group's start; any index beyond the
    // ring is wrapped by FrameRecord.
    SealRecord(FrameRecord(image, group + static_cast<std::uint32_t>(random.Between(0, kGroup - 1))), Check::Wrong);
  }
}

// The record the overload viewer opens on, and every tenth record.
void SpoilOverloads(RecorderImage& image, std::uint32_t recordCount) {
  // This runs before any pointer copy is moved, so the vote still sees three agreeing copies.
  const std::uint32_t opening = FirstOverloadToShow(VoteOverloadPointer(image));
  for (std::uint32_t k = 0; k < recordCount; ++k) {
    // Record 0 always falls under the every-tenth rule, as do 10, 20 and so on, besides the
    // opening one.
    if (k == opening || k % 10 == 0) {
      SealRecord(image.region(layout::kOverloadListOffset + std::size_t{k} * layout::kOverloadRecordSize,
                              layout::kOverloadRecordSize),
                 Check::Wrong);
    }
  }
}

// Moves the given pointer copies away from the agreed values, each by a
// different amount.
void SpoilPointerCopies(RecorderImage& image, std::initializer_list<std::size_t> copies) {
  // Copy 0 is read as the agreed value and is never moved, so this must follow WriteFramePointer
  // and WriteOverloadPointer.
  const FramePointerCopy frame = ReadFramePointerCopy(image, 0);
  const std::uint16_t overload = ReadOverloadPointerCopy(image, 0);
  for (const std::size_t copy : copies) {
    // Copy 1 moves by 2 and copy 2 by 3, pages and records alike. With {1} two copies still agree;
    // with {1, 2} no two agree.
    const auto step = static_cast<std::uint16_t>(copy + 1);
    WriteFramePointerCopy(image, copy, {frame.slot, static_cast<std::uint16_t>(frame.page + step)});
    WriteOverloadPointerCopy(image, copy, static_cast<std::uint16_t>(overload + step * layout::kOverloadRecordSize));
  }
}

void SpoilStoredSum(RecorderImage& image) {
  // Only the stored sum changes, by one, so it no longer matches the image it covers.
  writeU32le(image.bytes(), layout::kImageSumOffset, StoredImageSum(image) + 1);
}

}  // namespace

std::vector<std::string> DamageWords() {
  std::vector<std::string> words;
  const auto addWithCopies = [&words](std::string_view base) {
    // Each record word appears bare, with -primary and with -backup, matching what AddDamage
    // accepts.
    for (const std::string_view suffix : {std::string_view(), kPrimarySuffix, kBackupSuffix}) {
      words.push_back(std::string(base) + std::string(suffix));
    }
  };
  for (const CopiedRecordPlace& place : kCopiedRecords) addWithCopies(place.word);
  addWithCopies(kCountersWord);
  for (const FlagWord& flag : kFlagWords) words.emplace_back(flag.word);
  return words;
}

DamageParse ParseDamage(std::string_view wordList) {
  SampleDamage damage;
  while (!wordList.empty()) {
    const auto comma = wordList.find(',');
    const std::string_view word = wordList.substr(0, comma);
    wordList = comma == std::string_view::npos ? std::string_view() : wordList.substr(comma + 1);
    // Empty words from doubled or trailing commas are skipped. The first unknown word stops
    // parsing and is returned in place of a damage set.
    if (!word.empty() && !AddDamage(word, damage)) return {std::nullopt, std::string(word)};
  }
  return {damage, {}};
}

RecorderImage MakeSampleImage(const SampleOptions& options) {
  using namespace std::chrono;
  Random random(options.seed);
  const CraneType& type = Pick(kCraneTypes, random);
  const std::string_view serviceCompany = Pick(kServiceCompanies, random);
  // Days stop at 28 so that the date exists in every month.
  const sys_days installed = year{2014} / month{static_cast<unsigned>(random.Between(3, 10))} /
                             day{static_cast<unsigned>(random.Between(1, 28))};
  const sys_days firstDay = sys_days{year{2017} / February / 1} + days{random.Between(0, 40)} + options.later;

  RecorderImage image;
  // The simulation consumes draws from the same generator, so anything drawn after it depends on
  // its course.
  const RecordedService service = SimulateFrameRing(image, {type.ratedCapacity, type.firstModeTable}, firstDay, random);

  // Six working days a week since the installation.
  const double earlierWorkingDays = static_cast<double>((firstDay - installed).count()) * 6.0 / 7.0;
  const AccumulatedCounters counters = LifeCounters(service, LifeFactor(service, earlierWorkingDays, type, options));

  LimiterIdentification limiter = SampleLimiter(random);
  if (options.limiterSerial) limiter.serialNumber = *options.limiterSerial;
  CraneIdentification crane = SampleCrane(type, installed, serviceCompany, random);
  if (options.craneSerial) crane.serialNumber = *options.craneSerial;
  // Both copies get identical content, so damage to one copy can be checked against the other.
  for (const Copy copy : {Copy::Primary, Copy::Backup}) {
    WriteLimiterIdentification(image, copy, limiter);
    WriteCraneIdentification(image, copy, crane);
    WriteCounters(image, copy, counters);
  }
  const std::uint32_t overloadCount =
      WriteOverloadList(image, EarlierOverloads(installed, firstDay, type, random), service.overloads);
  WriteFramePointer(image, service.frameWriteIndex);

  // Drawn before the damage, which draws numbers of its own, so that a
  // damaged sample differs from the whole one only where it is damaged.
  const OperatorRecord operatorRecord = SampleOperatorRecord(service.lastDay, serviceCompany, options.owner, random);

  const SampleDamage& damage = options.damage;
  // This runs after every record is written, because SealRecord with the wrong check computes from
  // the content already in place.
  SpoilCopiedRecords(image, damage);
  if (damage.frames) SpoilFrames(image, service.frameWriteIndex, random);
  if (damage.overloads) SpoilOverloads(image, overloadCount);
  // When both flags are set the second call moves copy 1 again by the same amount, so the result
  // is the same as with `pointers` alone.
  if (damage.pointerCopy) SpoilPointerCopies(image, {1});
  if (damage.pointers) SpoilPointerCopies(image, {1, 2});

  if (options.form == SampleForm::Archive) {
    // The image sum is computed after the damage, so it covers the damaged content; `damage.sum`
    // then alone makes it disagree.
    CompleteRawDump(image, operatorRecord, ComputeImageSum(image));
    if (damage.sum) SpoilStoredSum(image);
  }
  return image;
}

std::span<const std::uint8_t> SampleFileBytes(const RecorderImage& image, SampleForm form) {
  // A raw dump is the leading part of the image; the archive form adds the operator record and the
  // sum that follow it.
  return image.bytes().first(form == SampleForm::Archive ? layout::kImageSize : layout::kRawDumpSize);
}

WriteResult WriteSampleFile(const RecorderImage& image, SampleForm form, const std::filesystem::path& path) {
  return WriteWholeFile(path, SampleFileBytes(image, form));
}

}  // namespace em5::samples
