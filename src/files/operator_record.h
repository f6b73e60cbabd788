// The operator record: who read the recorder and for which crane, seven
// fixed-width code page 1251 texts stored with the archive at 0x808000.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "image/layout.h"
#include "image/recorder_image.h"

namespace em5 {

using OperatorRecord = std::array<std::uint8_t, layout::kOperatorRecordSize>;

// The seven texts in the order of the record, as UTF-8.
struct OperatorTexts {
  std::string readingDate;
  std::string name;
  std::string certificateNumber;
  std::string organisation;
  std::string registrationNumber;
  std::string owner;
  std::string commissioningOrganisation;
  friend bool operator==(const OperatorTexts&, const OperatorTexts&) = default;
};

// Date, name and certificate number (16-byte fields) are dropped when 16
// characters or longer; the other texts are cut after width - 1 characters.
// A character code page 1251 cannot hold is stored as '?'. Bytes 216 to 219
// stay zero.
OperatorRecord ComposeOperatorRecord(const OperatorTexts& texts);

// Each field up to its first zero byte, at most its width.
OperatorTexts ReadOperatorRecord(const RecorderImage& image);

}  // namespace em5
