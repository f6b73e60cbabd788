#include "identification.h"

#include <algorithm>
#include <array>

#include "byte_reader.h"
#include "cp1251.h"
#include "integrity.h"
#include "messages.h"

namespace em5 {

namespace {

// Limiter identification block fields.
constexpr std::size_t kLimiterSerialOffset = 0, kLimiterSerialWidth = 8;
constexpr std::size_t kProgramIdOffset = 8;
constexpr std::size_t kSoftwareVersionOffset = 10;
constexpr std::size_t kRecorderVersionOffset = 12;
constexpr std::size_t kLimiterMakerOffset = 13, kLimiterMakerWidth = 20;

// Crane identification block fields.
constexpr std::size_t kCraneSerialOffset = 0;
constexpr std::size_t kYearOfManufactureOffset = 2;
constexpr std::size_t kRatedCapacityOffset = 4;
constexpr std::size_t kGroupOffset = 6;
constexpr std::size_t kModelOffset = 7, kModelWidth = 15;
constexpr std::size_t kInstallationYearOffset = 22;
constexpr std::size_t kInstallationMonthOffset = 23;
constexpr std::size_t kInstallationDayOffset = 24;
constexpr std::size_t kCraneMakerOffset = 25, kCraneMakerWidth = 40;
constexpr std::size_t kCommissioningOffset = 65, kCommissioningWidth = 40;

// The block of the first copy that passes its check: primary, then backup.
std::optional<std::span<const std::uint8_t>> FirstValidCopy(const RecorderImage& image, std::size_t blockOffset,
                                                             std::size_t blockSize) {
  for (const std::size_t copy : layout::kCopyOffsets) {
    const auto block = image.region(copy + blockOffset, blockSize);
    if (BlockCheck(block)) return block;
  }
  return std::nullopt;
}

std::string TextField(std::span<const std::uint8_t> block, std::size_t offset, std::size_t width) {
  return Cp1251FieldToUtf8(block.subspan(offset, width));
}

}  // namespace

std::optional<CraneIdentification> DecodeCraneIdentification(const RecorderImage& image, const MessageSink& sink) {
  const auto found = FirstValidCopy(image, layout::kCraneBlockOffset, layout::kCraneBlockSize);
  if (!found) {
    sink(messages::kCraneIdentificationFailed);
    return std::nullopt;
  }
  // The last byte of each text field is taken as zero: the model keeps at
  // most 14 characters, the maker and the commissioning organisation 39.
  const auto block = *found;
  CraneIdentification crane;
  crane.serialNumber = readU16le(block, kCraneSerialOffset);
  crane.yearOfManufacture = readU16le(block, kYearOfManufactureOffset);
  crane.ratedCapacity = readI16le(block, kRatedCapacityOffset);
  crane.group = readU8(block, kGroupOffset);
  crane.model = TextField(block, kModelOffset, kModelWidth - 1);
  crane.installationYear = readU8(block, kInstallationYearOffset);
  crane.installationMonth = readU8(block, kInstallationMonthOffset);
  crane.installationDay = readU8(block, kInstallationDayOffset);
  crane.maker = TextField(block, kCraneMakerOffset, kCraneMakerWidth - 1);
  crane.commissioningOrganisation = TextField(block, kCommissioningOffset, kCommissioningWidth - 1);
  return crane;
}

std::optional<LimiterIdentification> DecodeLimiterIdentification(const RecorderImage& image,
                                                                 const MessageSink& sink) {
  const auto found = FirstValidCopy(image, layout::kLimiterBlockOffset, layout::kLimiterBlockSize);
  if (!found) {
    sink(messages::kLimiterIdentificationFailed);
    return std::nullopt;
  }
  // A limiter text is ended by the recorder's zero byte; one that fills its
  // field is read to the field's end and no further.
  const auto block = *found;
  LimiterIdentification limiter;
  limiter.serialNumber = TextField(block, kLimiterSerialOffset, kLimiterSerialWidth);
  limiter.programId[0] = readU8(block, kProgramIdOffset);
  limiter.programId[1] = readU8(block, kProgramIdOffset + 1);
  limiter.softwareVersion[0] = readU8(block, kSoftwareVersionOffset);
  limiter.softwareVersion[1] = readU8(block, kSoftwareVersionOffset + 1);
  limiter.recorderVersion = readU8(block, kRecorderVersionOffset);
  limiter.maker = TextField(block, kLimiterMakerOffset, kLimiterMakerWidth);
  return limiter;
}

}  // namespace em5
