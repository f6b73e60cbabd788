/*
 * Decodes the crane and limiter identification blocks of a recorder image into their structures.
 * FirstValidCopy walks the copy areas in the order of layout::kCopyOffsets and returns the first
 * block that passes BlockCheck. Each decoder then reads its fields at the offsets of crane_field
 * or limiter_field: numbers through the byte readers, texts through Cp1251FieldToUtf8. When
 * neither copy passes, the decoder sends one Failure through the sink and returns none, so callers
 * must handle a missing block.
 */
#include "identification.h"

#include <algorithm>
#include <array>

#include "byte_reader.h"
#include "cp1251.h"
#include "integrity.h"

namespace em5 {

namespace {

// The block of the first copy that passes its check: primary, then backup.
std::optional<std::span<const std::uint8_t>> FirstValidCopy(const RecorderImage& image, std::size_t blockOffset,
                                                             std::size_t blockSize) {
  // The primary area comes first, so when both copies pass, the primary's fields are the ones
  // decoded; the backup is read only when the primary fails its check.
  for (const std::size_t copy : layout::kCopyOffsets) {
    // The block lies at its copy area's start plus its offset within the area; for example, the
    // crane block of the backup copy lies at 0x801143 + 34 = 0x801165.
    const auto block = image.region(copy + blockOffset, blockSize);
    if (BlockCheck(block)) return block;
  }
  // Reached only when every copy failed its check.
  return std::nullopt;
}

// Reads width bytes starting at offset, so the field's last byte is included only when the caller
// passes the full width.
std::string TextField(std::span<const std::uint8_t> block, std::size_t offset, std::size_t width) {
  return Cp1251FieldToUtf8(block.subspan(offset, width));
}

}  // namespace

std::optional<CraneIdentification> DecodeCraneIdentification(const RecorderImage& image, const FailureSink& sink) {
  const auto found = FirstValidCopy(image, layout::kCraneBlockOffset, layout::kCraneBlockSize);
  if (!found) {
    // The offset reported is always the primary copy's block (0x801000 + 34 = 0x801022 for the
    // crane), even though both copies were tried; the error field is left at zero.
    sink(Failure{.code = FailureCode::CraneIdentification,
                 .place = FailurePlace::BothCopies,
                 .offset = layout::kPrimaryCopyOffset + layout::kCraneBlockOffset,
                 .error = 0});
    return std::nullopt;
  }
  // The last byte of each text field is taken as zero: the model keeps at
  // most 14 characters, the maker and the commissioning organisation 39.
  const auto block = *found;
  CraneIdentification crane;
  crane.serialNumber = readU16le(block, crane_field::kSerialNumber);
  crane.yearOfManufacture = readU16le(block, crane_field::kYearOfManufacture);
  // Signed, in hundredths of a tonne, unlike the unsigned serial number and year before it.
  crane.ratedCapacity = readI16le(block, crane_field::kRatedCapacity);
  crane.group = readU8(block, crane_field::kGroup);
  crane.model = TextField(block, crane_field::kModel, crane_field::kModelWidth - 1);
  crane.installationYear = readU8(block, crane_field::kInstallationYear);
  crane.installationMonth = readU8(block, crane_field::kInstallationMonth);
  crane.installationDay = readU8(block, crane_field::kInstallationDay);
  crane.maker = TextField(block, crane_field::kMaker, crane_field::kMakerWidth - 1);
  // This field covers bytes 65 to 104; byte 105, the block's last, is its check byte and belongs
  // to no field.
  crane.commissioningOrganisation = TextField(block, crane_field::kCommissioningOrganisation, crane_field::kCommissioningOrganisationWidth - 1);
  return crane;
}

std::optional<LimiterIdentification> DecodeLimiterIdentification(const RecorderImage& image,
                                                                 const FailureSink& sink) {
  const auto found = FirstValidCopy(image, layout::kLimiterBlockOffset, layout::kLimiterBlockSize);
  if (!found) {
    // The limiter block starts its copy area, so the offset reported is 0x801000 itself.
    sink(Failure{.code = FailureCode::LimiterIdentification,
                 .place = FailurePlace::BothCopies,
                 .offset = layout::kPrimaryCopyOffset + layout::kLimiterBlockOffset,
                 .error = 0});
    return std::nullopt;
  }
  // A limiter text is ended by the recorder's zero byte; one that fills its
  // field is read to the field's end and no further.
  const auto block = *found;
  LimiterIdentification limiter;
  limiter.serialNumber = TextField(block, limiter_field::kSerialNumber, limiter_field::kSerialNumberWidth);
  // The two bytes are kept as read, with no byte order applied to them.
  limiter.programId[0] = readU8(block, limiter_field::kProgramId);
  limiter.programId[1] = readU8(block, limiter_field::kProgramId + 1);
  limiter.softwareVersion[0] = readU8(block, limiter_field::kSoftwareVersion);
  limiter.softwareVersion[1] = readU8(block, limiter_field::kSoftwareVersion + 1);
  limiter.recorderVersion = readU8(block, limiter_field::kRecorderVersion);
  // The maker covers bytes 13 to 32; byte 33, the last of the 34-byte block, is the check byte.
  limiter.maker = TextField(block, limiter_field::kMaker, limiter_field::kMakerWidth);
  return limiter;
}

}  // namespace em5
