// Every failure em5 finds in a file, as a value: what failed, where it lies
// and, for a file, why. Decoders hand each one to a sink the caller gives, at
// the moment it is found; the window, the documents and em5-cli word it from
// one table of texts (files/failure_codes.h), and programs get its code.
#pragma once

#include <cstdint>
#include <functional>

namespace em5 {

enum class FailureCode : std::uint8_t {
  // A block or counter section that fails its check in both copies.
  CraneIdentification,
  LimiterIdentification,
  CharacteristicNumber,
  LoadSpectrum,
  PowerOnTime,
  LoadTime,
  TotalMass,
  CurrentDayMass,
  PreviousDayMass,
  MechanismTimes,
  // The image sum stored in the image is not the sum of its bytes.
  ImageSum,
  // A file whose size is neither a raw dump's nor an archive's.
  Size,
  // A file that could not be opened or read, created or written.
  CannotOpen,
  CannotCreate,
  CannotWrite,
};

// Where a failure lies: a record that failed its check in both copies, the
// image as a whole, or the file.
enum class FailurePlace : std::uint8_t { BothCopies, Image, File };

struct Failure {
  FailureCode code = FailureCode::ImageSum;
  FailurePlace place = FailurePlace::Image;
  // Where in the image or the file: the record's first byte in its primary
  // copy, the stored image sum's first byte, or the end of a file of neither
  // form's size (its size); 0 for a file that could not be opened or written.
  std::uint64_t offset = 0;
  // Why a file could not be opened, read or written: the errno of the call
  // that failed, or one of em5's own reasons (files/file_messages.h); 0 else.
  int error = 0;

  friend bool operator==(const Failure&, const Failure&) = default;
};

// Receives each failure in the order it is found.
using FailureSink = std::function<void(const Failure& failure)>;

}  // namespace em5
