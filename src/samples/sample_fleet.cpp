/*
 * Lays out a fleet of sample files by fixed rules on the crane index and the reading number, then
 * builds and writes each one through the single-sample generator. SampleFleetFiles only describes
 * the files. WriteSampleFleet turns each description into an image and saves it, in the same
 * order.
 */
#include "sample_fleet.h"

#include <array>
#include <string_view>

namespace em5::samples {

namespace {

constexpr std::array<std::string_view, 6> kOwners = {
    "АО «Стройтрест»", "ООО «Мостострой-5»", "ООО «ПортКран»", "АО «Уралтяжстрой»", "ООО «СеверДорСтрой»",
    "МУП «Горстрой»"};
constexpr std::uint16_t kFirstSerial = 1001;
constexpr std::chrono::days kBetweenReadings{91};
// A crane near the end of its resource uses this much at its first reading,
// and this much more at each further one.
constexpr double kHardFirstPercent = 92;
constexpr double kHardPercentPerReading = 3;
// What a limiter fitted shortly before its reading has counted.
constexpr double kNewLimiterPercent = 1;

}  // namespace

std::vector<FleetFile> SampleFleetFiles(const FleetOptions& options) {
  std::vector<FleetFile> files;
  files.reserve(options.cranes * options.readings);
  for (std::size_t i = 0; i < options.cranes; ++i) {
    const auto serial = static_cast<std::uint16_t>(kFirstSerial + i);
    for (std::size_t r = 0; r < options.readings; ++r) {
      SampleOptions sample;
      // Every reading of a crane shares one seed, so the same first draws give it the same crane
      // type, service company and installation date. Meanwhile `later` moves its simulated period
      // forward by one interval per reading.
      sample.seed = options.seed * 100'003 + i;
      sample.craneSerial = serial;
      sample.owner = std::string(kOwners[i % kOwners.size()]);
      sample.later = kBetweenReadings * static_cast<int>(r);
      // This picks cranes 5, 13, 21 and so on; with three readings their resource percentage goes
      // 92, 95, 98.
      if (i % 8 == 5) sample.resourcePercent = kHardFirstPercent + kHardPercentPerReading * static_cast<double>(r);
      const bool newest = r + 1 == options.readings;
      // Cranes meeting both this rule and the raw-dump rule below, such as crane 19, get no
      // damaged sum, because the image sum is only spoiled in the archive form.
      if (newest && i % 10 == 9) sample.damage.sum = true;
      if (newest && i % 12 == 7) sample.form = SampleForm::RawDump;
      // Since i % 16 == 11 implies i % 8 == 3, this never overrides a hard-worked crane. The new
      // serial starts with 18, unlike the drawn ones that start with 17.
      if (newest && r > 0 && i % 16 == 11) {
        sample.resourcePercent = kNewLimiterPercent;
        sample.limiterSerial = "18" + std::to_string(serial);
      }
      // The name carries the serial and the reading number counting from 1.
      files.push_back({"РПК_" + std::to_string(serial) + "_" + std::to_string(r + 1) + ".bin", sample});
    }
  }
  return files;
}

std::optional<FleetWriteFailure> WriteSampleFleet(const FleetOptions& options, const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // A folder failure reports the folder itself together with the system's error value.
  if (error) return FleetWriteFailure{folder, {WriteStatus::CannotCreate, error.value()}};
  for (const FleetFile& file : SampleFleetFiles(options)) {
    const std::filesystem::path path = folder / file.name;
    const WriteResult result = WriteSampleFile(MakeSampleImage(file.options), file.options.form, path);
    // Files written before the failure stay in the folder.
    if (!result.written()) return FleetWriteFailure{path, result};
  }
  return std::nullopt;
}

}  // namespace em5::samples
