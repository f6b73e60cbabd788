/*
 * Encodes the recorder's records into a RecorderImage at their layout offsets. Identification
 * blocks and counter sections go into the primary or backup copy area, frames and overload records
 * into the ring and the list, and pointers into each of their copies. Each record writer fills its
 * fields first and calls SealRecord last, because the check byte is computed from the bytes
 * already in place. A field written after sealing would leave the check wrong. The pointer copies
 * are written without sealing.
 */
#include "record_writer.h"

#include <algorithm>
#include <string>

#include "image/byte_reader.h"
#include "image/cp1251.h"

namespace em5::samples {

namespace {

// A UTF-8 text in code page 1251, zero-padded to the field's width.
void PutText(std::span<std::uint8_t> bytes, std::size_t at, std::size_t width, std::string_view utf8) {
  const std::string text = Utf8ToCp1251(utf8);
  const auto field = bytes.subspan(at, width);
  // The whole field is zeroed before the copy, so a shorter text is padded with zeros and a longer
  // one keeps only its first `width` bytes. A text of exactly `width` bytes leaves no zero at its
  // end.
  std::fill(field.begin(), field.end(), std::uint8_t{0});
  std::copy_n(text.begin(), std::min(text.size(), width), field.begin());
}

void PutI16(std::span<std::uint8_t> bytes, std::size_t at, std::int16_t value) {
  // The signed value is stored as its two's-complement bit pattern, so -1 becomes 0xFF 0xFF.
  writeU16le(bytes, at, static_cast<std::uint16_t>(value));
}

std::span<std::uint8_t> Block(RecorderImage& image, Copy copy, std::size_t offset, std::size_t size) {
  // Layout offsets are relative to the start of a copy area, and `copy` picks which area they
  // apply to.
  return image.region(CopyOffset(copy) + offset, size);
}

std::span<std::uint8_t> Section(RecorderImage& image, Copy copy, layout::Section section) {
  // Counter sections are placed relative to the counter block, which itself lies inside the copy
  // area, so both offsets are added.
  return Block(image, copy, layout::kCounterBlockOffset + section.offset, section.size);
}

}  // namespace

std::size_t CopyOffset(Copy copy) {
  return copy == Copy::Primary ? layout::kPrimaryCopyOffset : layout::kBackupCopyOffset;
}

void SealRecord(std::span<std::uint8_t> record, Check check) {
  std::uint8_t sum = 0;
  // Sums every byte except the last, modulo 256; the last byte is the one being set.
  for (std::size_t i = 0; i + 1 < record.size(); ++i) sum = static_cast<std::uint8_t>(sum + record[i]);
  // With the right check the whole record sums to 0xFF modulo 256. For example, bytes 0x10 and
  // 0x20 give a sum of 0x30 and a check of 0xCF. The wrong check is one more, 0xD0, so the record
  // sums to 0x00 and the check misses by exactly one.
  const auto right = static_cast<std::uint8_t>(0xFF - sum);
  record.back() = check == Check::Right ? right : static_cast<std::uint8_t>(right + 1);
}

void WriteLimiterIdentification(RecorderImage& image, Copy copy, const LimiterIdentification& limiter,
                                Check check) {
  const auto block = Block(image, copy, layout::kLimiterBlockOffset, layout::kLimiterBlockSize);
  namespace f = limiter_field;
  PutText(block, f::kSerialNumber, f::kSerialNumberWidth, limiter.serialNumber);
  // The program id and the software version are two single bytes each, copied as they are.
  block[f::kProgramId] = limiter.programId[0];
  block[f::kProgramId + 1] = limiter.programId[1];
  block[f::kSoftwareVersion] = limiter.softwareVersion[0];
  block[f::kSoftwareVersion + 1] = limiter.softwareVersion[1];
  block[f::kRecorderVersion] = limiter.recorderVersion;
  PutText(block, f::kMaker, f::kMakerWidth, limiter.maker);
  SealRecord(block, check);
}

void WriteCraneIdentification(RecorderImage& image, Copy copy, const CraneIdentification& crane, Check check) {
  const auto block = Block(image, copy, layout::kCraneBlockOffset, layout::kCraneBlockSize);
  namespace f = crane_field;
  writeU16le(block, f::kSerialNumber, crane.serialNumber);
  writeU16le(block, f::kYearOfManufacture, crane.yearOfManufacture);
  PutI16(block, f::kRatedCapacity, crane.ratedCapacity);
  block[f::kGroup] = crane.group;
  PutText(block, f::kModel, f::kModelWidth, crane.model);
  block[f::kInstallationYear] = crane.installationYear;
  block[f::kInstallationMonth] = crane.installationMonth;
  block[f::kInstallationDay] = crane.installationDay;
  PutText(block, f::kMaker, f::kMakerWidth, crane.maker);
  PutText(block, f::kCommissioningOrganisation, f::kCommissioningOrganisationWidth, crane.commissioningOrganisation);
  SealRecord(block, check);
}

void WriteCharacteristicNumber(RecorderImage& image, Copy copy, float value, Check check) {
  const auto section = Section(image, copy, layout::kCharacteristicNumberSection);
  // The value sits at the start of the section, and the seal then takes the section's last byte.
  writeF32le(section, 0, value);
  SealRecord(section, check);
}

void WriteLoadSpectrum(RecorderImage& image, Copy copy, const std::array<std::uint32_t, kLoadRangeCount>& counters,
                       std::uint32_t total, Check check) {
  const auto section = Section(image, copy, layout::kLoadSpectrumSection);
  for (std::size_t k = 0; k < counters.size(); ++k) {
    // Each range counter takes three bytes, lowest first, and its top byte is dropped. For
    // example, 70000 (0x011170) is stored as 0x70 0x11 0x01, while any count of 2^24 or more
    // wraps.
    for (std::size_t i = 0; i < 3; ++i) section[3 * k + i] = static_cast<std::uint8_t>(counters[k] >> (8 * i));
  }
  // The total is written as given and is not derived from the counters, so the caller decides
  // whether it matches their sum.
  writeU32le(section, kTotalCyclesOffset, total);
  SealRecord(section, check);
}

void WriteU32Section(RecorderImage& image, Copy copy, layout::Section section, std::uint32_t value, Check check) {
  const auto bytes = Section(image, copy, section);
  writeU32le(bytes, 0, value);
  SealRecord(bytes, check);
}

void WriteDayMass(RecorderImage& image, Copy copy, layout::Section section, const DayMass& day, Check check) {
  const auto bytes = Section(image, copy, section);
  writeU32le(bytes, 0, day.mass);
  // The date follows the mass as three bytes: year, month, day.
  bytes[kDayDateOffset] = day.year;
  bytes[kDayDateOffset + 1] = day.month;
  bytes[kDayDateOffset + 2] = day.day;
  SealRecord(bytes, check);
}

void WriteMechanismTimes(RecorderImage& image, Copy copy, const std::array<std::uint32_t, 4>& times, Check check) {
  const auto section = Section(image, copy, layout::kMechanismTimesSection);
  // The four entries of `times` go into consecutive u32 fields at offsets 0, 4, 8 and 12.
  for (std::size_t i = 0; i < times.size(); ++i) writeU32le(section, 4 * i, times[i]);
  SealRecord(section, check);
}

void WriteCounters(RecorderImage& image, Copy copy, const AccumulatedCounters& counters) {
  // Each writer seals its own section, so any one of the eight can later be resealed wrong on its
  // own.
  WriteCharacteristicNumber(image, copy, counters.characteristicNumber);
  WriteLoadSpectrum(image, copy, counters.cycleCounters, counters.totalCycles);
  WriteMechanismTimes(image, copy, counters.mechanismTimes);
  WriteU32Section(image, copy, layout::kPowerOnTimeSection, counters.powerOnTime);
  WriteU32Section(image, copy, layout::kLoadTimeSection, counters.loadTime);
  WriteU32Section(image, copy, layout::kTotalMassSection, counters.totalMass);
  WriteDayMass(image, copy, layout::kCurrentDaySection, counters.currentDay);
  WriteDayMass(image, copy, layout::kPreviousDaySection, counters.previousDay);
}

void WriteFrame(RecorderImage& image, std::uint32_t n, const OperationalFrame& frame, Check check) {
  namespace f = frame_field;
  // `n` is not reduced modulo the ring size here, so the caller keeps it below the frame count.
  const auto bytes = image.region(layout::kFrameRingOffset + std::size_t{n} * layout::kFrameSize, layout::kFrameSize);
  bytes[f::kYear] = frame.year;
  bytes[f::kMonth] = frame.month;
  bytes[f::kDay] = frame.day;
  bytes[f::kHour] = frame.hour;
  bytes[f::kMinute] = frame.minute;
  bytes[f::kSecond] = frame.second;
  PutI16(bytes, f::kBoomAngle, frame.boomAngle);
  PutI16(bytes, f::kBoomLength, frame.boomLength);
  PutI16(bytes, f::kRadius, frame.radius);
  PutI16(bytes, f::kLoadSensor, frame.loadSensor);
  PutI16(bytes, f::kLoadMass, frame.loadMass);
  PutI16(bytes, f::kAzimuth, frame.azimuth);
  PutI16(bytes, f::kWind, frame.wind);
  bytes[f::kStatus] = frame.status;
  bytes[f::kTemperature] = frame.temperature;
  bytes[f::kReeving] = frame.reeving;
  bytes[f::kModeTable] = frame.modeTable;
  bytes[f::kLoadPercent] = frame.loadPercent;
  bytes[f::kOutputs1] = frame.outputs1;
  bytes[f::kOutputs2] = frame.outputs2;
  bytes[f::kLevers] = frame.levers;
  bytes[f::kInputs1] = frame.inputs1;
  bytes[f::kInputs2] = frame.inputs2;
  bytes[f::kMessage] = frame.message;
  // The seal overwrites the frame's last byte, so whatever field lies there is replaced by the
  // check byte.
  SealRecord(bytes, check);
}

void WriteOverloadRecord(RecorderImage& image, std::uint32_t k, const OverloadRecord& record, Check check) {
  namespace f = overload_field;
  // `k` is used as given, so the caller keeps it inside the list; the seal again takes the
  // record's last byte.
  const auto bytes = image.region(layout::kOverloadListOffset + std::size_t{k} * layout::kOverloadRecordSize,
                                  layout::kOverloadRecordSize);
  PutI16(bytes, f::kRadius, record.radius);
  PutI16(bytes, f::kRatedLoad, record.ratedLoad);
  bytes[f::kLoadPercent] = record.loadPercent;
  bytes[f::kYear] = record.year;
  bytes[f::kMonth] = record.month;
  bytes[f::kDay] = record.day;
  bytes[f::kModeTable] = record.modeTable;
  SealRecord(bytes, check);
}

void WriteFramePointerCopy(RecorderImage& image, std::size_t copy, FramePointerCopy pointer) {
  const auto bytes = image.region(layout::kFramePointerCopyOffsets.at(copy), layout::kFramePointerCopySize);
  // The slot goes in byte 0 and the page as a u16 in bytes 1 and 2; no check byte is added.
  bytes[0] = pointer.slot;
  writeU16le(bytes, 1, pointer.page);
}

void WriteOverloadPointerCopy(RecorderImage& image, std::size_t copy, std::uint16_t pointer) {
  writeU16le(image.region(layout::kOverloadPointerCopyOffsets.at(copy), sizeof pointer), 0, pointer);
}

void WriteFramePointer(RecorderImage& image, std::uint32_t frameWriteIndex) {
  // The index splits as index = page * kFramesPerPage + slot, and the page is cut to 16 bits.
  const FramePointerCopy pointer{static_cast<std::uint8_t>(frameWriteIndex % layout::kFramesPerPage),
                                 static_cast<std::uint16_t>(frameWriteIndex / layout::kFramesPerPage)};
  // Every copy receives the same value, so the copies agree until one of them is moved on purpose.
  for (std::size_t copy = 0; copy < layout::kFramePointerCopyOffsets.size(); ++copy) {
    WriteFramePointerCopy(image, copy, pointer);
  }
}

void WriteOverloadPointer(RecorderImage& image, std::uint32_t recordCount) {
  // The pointer is the address just past the last record. Zero records give kOverloadListAddress
  // itself, and each record moves it on by one record size. The result is cut to 16 bits.
  const auto pointer =
      static_cast<std::uint16_t>(layout::kOverloadListAddress + recordCount * layout::kOverloadRecordSize);
  for (std::size_t copy = 0; copy < layout::kOverloadPointerCopyOffsets.size(); ++copy) {
    WriteOverloadPointerCopy(image, copy, pointer);
  }
}

}  // namespace em5::samples
