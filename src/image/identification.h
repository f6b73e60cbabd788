// The limiter and crane identification blocks, each kept in a primary and a
// backup copy; the first copy that passes its block check is decoded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "failure.h"
#include "recorder_image.h"

namespace em5 {

// Offsets and widths of the fields inside the limiter identification block.
namespace limiter_field {
inline constexpr std::size_t kSerialNumber = 0, kSerialNumberWidth = 8;
inline constexpr std::size_t kProgramId = 8;        // two bytes
inline constexpr std::size_t kSoftwareVersion = 10;  // two bytes
inline constexpr std::size_t kRecorderVersion = 12;
inline constexpr std::size_t kMaker = 13, kMakerWidth = 20;
}  // namespace limiter_field

// Offsets and widths of the fields inside the crane identification block.
namespace crane_field {
inline constexpr std::size_t kSerialNumber = 0;
inline constexpr std::size_t kYearOfManufacture = 2;
inline constexpr std::size_t kRatedCapacity = 4;
inline constexpr std::size_t kGroup = 6;
inline constexpr std::size_t kModel = 7, kModelWidth = 15;
inline constexpr std::size_t kInstallationYear = 22;
inline constexpr std::size_t kInstallationMonth = 23;
inline constexpr std::size_t kInstallationDay = 24;
inline constexpr std::size_t kMaker = 25, kMakerWidth = 40;
inline constexpr std::size_t kCommissioningOrganisation = 65, kCommissioningOrganisationWidth = 40;
}  // namespace crane_field

struct LimiterIdentification {
  std::string serialNumber;  // UTF-8
  std::uint8_t programId[2]{};
  std::uint8_t softwareVersion[2]{};
  std::uint8_t recorderVersion = 0;
  std::string maker;
};

struct CraneIdentification {
  std::uint16_t serialNumber = 0;
  std::uint16_t yearOfManufacture = 0;
  std::int16_t ratedCapacity = 0;  // 0.01 t
  std::uint8_t group = 0;          // 1 to 8 for A1 to A8
  std::string model;
  std::uint8_t installationYear = 0;  // year - 2000
  std::uint8_t installationMonth = 0;
  std::uint8_t installationDay = 0;
  std::string maker;
  std::string commissioningOrganisation;
};

// Sends the failure CraneIdentification and returns none when both copies fail.
std::optional<CraneIdentification> DecodeCraneIdentification(const RecorderImage& image, const FailureSink& sink);
// Sends the failure LimiterIdentification and returns none when both copies fail.
std::optional<LimiterIdentification> DecodeLimiterIdentification(const RecorderImage& image,
                                                                 const FailureSink& sink);

}  // namespace em5
