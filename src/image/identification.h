// The limiter and crane identification blocks, each kept in a primary and a
// backup copy; the first copy that passes its block check is decoded.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "message_sink.h"
#include "recorder_image.h"

namespace em5 {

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

// Sends "Сбой данных идентификации крана" and returns none when both copies fail.
std::optional<CraneIdentification> DecodeCraneIdentification(const RecorderImage& image, const MessageSink& sink);
// Sends "Сбой данных идентификации ограничителя" and returns none when both copies fail.
std::optional<LimiterIdentification> DecodeLimiterIdentification(const RecorderImage& image,
                                                                 const MessageSink& sink);

}  // namespace em5
