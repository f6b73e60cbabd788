// A folder of sample dumps from a fleet of cranes, for demonstrations,
// screenshots, tests and benchmarks of the fleet table: each crane read
// several times a quarter apart, with a few damaged files, raw dumps, cranes
// near the end of their resource and one whose limiter was replaced.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "samples/sample_image.h"

namespace em5::samples {

struct FleetOptions {
  std::size_t cranes = 50;
  std::size_t readings = 3;  // files per crane
  std::uint64_t seed = 1;
};

// One file of the fleet: its name in the folder and how it is made.
struct FleetFile {
  std::string name;
  SampleOptions options;
};

// The files in the order they are written. Crane i has serial number
// 1001 + i and one of a few owners; its readings lie a quarter apart. Every
// eighth crane is worked hard enough to be near the end of its resource;
// the newest reading of every tenth is damaged (its image sum), that of
// every twelfth is a raw dump; in every sixteenth crane read more than once
// the newest reading comes from a new limiter whose counters started again.
std::vector<FleetFile> SampleFleetFiles(const FleetOptions& options);

// What went wrong in writing a fleet: the file (or the folder) and why.
struct FleetWriteFailure {
  std::filesystem::path path;
  WriteResult result;
};

// Writes them into the folder, which is made when missing; stops at the
// first file that cannot be written.
std::optional<FleetWriteFailure> WriteSampleFleet(const FleetOptions& options, const std::filesystem::path& folder);

}  // namespace em5::samples
