/*
 * Both directions are driven by one table of seven fields. Compose converts each UTF-8 text to
 * code page 1251 and copies it to its offset in a zeroed record. Read decodes each field's region
 * of the image back to UTF-8.
 */
#include "operator_record.h"

#include <algorithm>

#include "image/cp1251.h"

namespace em5 {

namespace {

// How a text too long for its field is stored.
enum class Overlong { Dropped, Cut };

// A member of OperatorTexts, its byte offset within the record, and its width counting the closing
// zero byte.
struct Field {
  std::string OperatorTexts::*text;
  std::size_t offset;
  std::size_t width;
  Overlong overlong;
};

constexpr std::array<Field, 7> kFields = {{
    {&OperatorTexts::readingDate, 0, 16, Overlong::Dropped},
    {&OperatorTexts::name, 16, 16, Overlong::Dropped},
    {&OperatorTexts::certificateNumber, 32, 16, Overlong::Dropped},
    {&OperatorTexts::organisation, 48, 64, Overlong::Cut},
    {&OperatorTexts::registrationNumber, 112, 16, Overlong::Cut},
    {&OperatorTexts::owner, 128, 24, Overlong::Cut},
    {&OperatorTexts::commissioningOrganisation, 152, 64, Overlong::Cut},
}};

}  // namespace

OperatorRecord ComposeOperatorRecord(const OperatorTexts& texts) {
  // Zeroed first, so skipped fields, short texts' tails and the bytes after the last field stay
  // zero.
  OperatorRecord record{};
  for (const Field& field : kFields) {
    const std::string bytes = Utf8ToCp1251(texts.*field.text);
    // Every field keeps at least one zero byte at its end.
    const std::size_t room = field.width - 1;
    // A 16-byte field has room for 15 bytes, so a 16-byte date is skipped and its field stays all
    // zero.
    if (bytes.size() > room && field.overlong == Overlong::Dropped) continue;
    // Organisation has width 64, so a 70-byte text keeps its first 63 bytes.
    const std::size_t length = std::min(bytes.size(), room);
    std::copy_n(bytes.begin(), length, record.begin() + static_cast<std::ptrdiff_t>(field.offset));
  }
  return record;
}

OperatorTexts ReadOperatorRecord(const RecorderImage& image) {
  OperatorTexts texts;
  for (const Field& field : kFields) {
    texts.*field.text = Cp1251FieldToUtf8(image.region(layout::kOperatorRecordOffset + field.offset, field.width));
  }
  return texts;
}

}  // namespace em5
