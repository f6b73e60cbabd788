// Realistic recorder images for demonstrations, tests and benchmarks: a crane
// and a limiter identification in both copies, counters of a plausible
// service life, a full frame ring written cyclically up to the frame write
// pointer, the overload list up to the overload pointer, and pointer copies
// that agree. Chosen records can be damaged on purpose.
#pragma once

#include <bitset>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_writer.h"
#include "image/recorder_image.h"

namespace em5::samples {

// Records kept in both copy areas, as the damage words name them.
enum class CopiedRecord {
  Limiter,
  Crane,
  CharacteristicNumber,
  LoadSpectrum,
  MechanismTimes,
  PowerOnTime,
  LoadTime,
  TotalMass,
  CurrentDay,
  PreviousDay,
};
inline constexpr std::size_t kCopiedRecordCount = 10;

// What to spoil in a sample. A spoiled record keeps its contents and gets a
// wrong check byte. Every member has an initialiser, here and in
// SampleOptions, so that a designated initialiser may name only some.
struct SampleDamage {
  std::bitset<kCopiedRecordCount> primary{};  // by CopiedRecord
  std::bitset<kCopiedRecordCount> backup{};
  bool frames = false;       // some frames, among them one in the opening view
  bool overloads = false;    // some overload records, the first one shown among them
  bool pointerCopy = false;  // copy 2 of both pointers: the vote still finds them
  bool pointers = false;     // all copies of both pointers differ: no majority
  bool sum = false;          // the archive's stored image sum (a raw dump has none)
  friend bool operator==(const SampleDamage&, const SampleDamage&) = default;
};

// The damage words, each naming one part of SampleDamage:
//   limiter, crane, characteristic, spectrum, mechanisms, power-on, load-time,
//   mass, current-day, previous-day, and counters for all eight sections:
//   both copies, or one with the suffix -primary or -backup;
//   frames, overloads, pointer-copy, pointers, sum.
std::vector<std::string> DamageWords();

struct DamageParse {
  std::optional<SampleDamage> damage;  // none when a word is unknown
  std::string unknownWord;             // the first unknown word
};
// A comma-separated list of damage words; empty items are skipped.
DamageParse ParseDamage(std::string_view wordList);

enum class SampleForm {
  RawDump,  // as read out of the recorder: no operator record, no image sum
  Archive,  // completed with an operator record and the image sum
};

struct SampleOptions {
  std::uint64_t seed = 1;
  SampleForm form = SampleForm::Archive;
  SampleDamage damage{};
  // What sets the cranes of a fleet apart; none keeps the seed's own.
  std::optional<std::uint16_t> craneSerial{};
  std::optional<std::string> owner{};
  std::optional<std::string> limiterSerial{};
  // The frames recorded, and the recorder read, this much later after the
  // installation: every counter has grown since.
  std::chrono::days later{0};
  // The counters of the service life scaled so that the characteristic
  // number is this percentage of the group's normative one: near 100 a
  // crane at the end of its resource, near 0 a limiter fitted lately.
  std::optional<double> resourcePercent{};
};

RecorderImage MakeSampleImage(const SampleOptions& options);

// The image in its file form: the first 8,421,376 bytes of a raw dump, or
// the whole archive.
std::span<const std::uint8_t> SampleFileBytes(const RecorderImage& image, SampleForm form);
// Writes them through the one file writer.
WriteResult WriteSampleFile(const RecorderImage& image, SampleForm form, const std::filesystem::path& path);

}  // namespace em5::samples
