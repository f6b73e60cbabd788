/*
 * Tests how an operator record maps onto the image at kOperatorRecordOffset: ReadOperatorRecord
 * turns the fixed-width, zero-terminated single-byte fields into texts, and ComposeOperatorRecord
 * lays texts out into those fields, cutting or dropping what does not fit. PutArchivedRecord
 * writes the field bytes an archive holds, and kArchivedTexts is what they must read as.
 */
#include "files/operator_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/image_bytes.h"

namespace em5 {
namespace {

// Concatenates n copies of s; n of zero or less gives an empty string.
std::string Repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// The bytes of one field of a record, up to its width.
std::string FieldBytes(const OperatorRecord& record, std::size_t offset, std::size_t width) {
  // Expects offset + width to lie within the record.
  return std::string(record.begin() + offset, record.begin() + offset + width);
}

// The operator record as an archive holds it, field by field at its image
// offsets: the date of reading at 0x808000 (16 bytes), the name at 0x808010
// (16), the certificate number at 0x808020 (16), the organisation at
// 0x808030 (64), the registration number at 0x808070 (16), the owner at
// 0x808080 (24) and the commissioning organisation at 0x808098 (64), up to
// the image sum at 0x8080D8.
const OperatorTexts kArchivedTexts{"05.03.2017",  "Иванов И.И.", "123456", "ООО «Кран-Сервис»",
                                   "RU-77",       "ЗАО Стройка", "Наладка"};

void PutArchivedRecord(RecorderImage& image) {
  using test::Put;
  using test::Text;
  Put(image, 0x808000, {Text("05.03.2017", 16)});
  Put(image, 0x808010, {Text("\xC8\xE2\xE0\xED\xEE\xE2 \xC8.\xC8.", 16)});
  Put(image, 0x808020, {Text("123456", 16)});
  Put(image, 0x808030, {Text("\xCE\xCE\xCE \xAB\xCA\xF0\xE0\xED-\xD1\xE5\xF0\xE2\xE8\xF1\xBB", 64)});
  Put(image, 0x808070, {Text("RU-77", 16)});
  Put(image, 0x808080, {Text("\xC7\xC0\xCE \xD1\xF2\xF0\xEE\xE9\xEA\xE0", 24)});
  Put(image, 0x808098, {Text("\xCD\xE0\xEB\xE0\xE4\xEA\xE0", 64)});
}

TEST(OperatorRecord, ReadFromItsImageOffsets) {
  RecorderImage image;
  PutArchivedRecord(image);
  // The stored bytes differ from the UTF-8 texts expected, so reading must convert each field's
  // encoding.
  EXPECT_EQ(ReadOperatorRecord(image), kArchivedTexts);
}

TEST(ComposeOperatorRecord, LaysTheFieldsOutAsTheArchiveHoldsThem) {
  RecorderImage image;
  PutArchivedRecord(image);
  const OperatorRecord record = ComposeOperatorRecord(kArchivedTexts);
  // 216 is 0x8080D8 − 0x808000, the span of the fields before the image sum.
  const auto archived = image.bytes().subspan(0x808000, 216);
  EXPECT_TRUE(std::equal(archived.begin(), archived.end(), record.begin()));
  // Bytes from 216 to the record's end stay zero.
  EXPECT_TRUE(std::all_of(record.begin() + 216, record.end(), [](auto b) { return b == 0; }));
}

TEST(ComposeOperatorRecord, SixteenByteFieldsDropLongTextsOthersCut) {
  OperatorTexts texts;
  texts.name = Repeat("Я", 15);
  texts.certificateNumber = Repeat("1", 16);
  texts.registrationNumber = Repeat("Р", 20);
  texts.organisation = Repeat("О", 40);
  texts.owner = Repeat("В", 20);
  texts.commissioningOrganisation = Repeat("П", 70);
  const OperatorRecord record = ComposeOperatorRecord(texts);

  // Fifteen characters take fifteen bytes, one per character, with room left for the terminating
  // zero.
  EXPECT_EQ(FieldBytes(record, 16, 16), Repeat("\xDF", 15) + '\0') << "15 characters stored whole";
  // The 16-character certificate number leaves no room for a zero and is not stored at all.
  EXPECT_EQ(FieldBytes(record, 32, 16), std::string(16, '\0')) << "16 characters dropped";
  // The 20-character registration number is cut to 15 bytes plus a zero.
  EXPECT_EQ(FieldBytes(record, 112, 16), Repeat("\xD0", 15) + '\0') << "cut after 15";
  EXPECT_EQ(FieldBytes(record, 48, 64), Repeat("\xCE", 40) + std::string(24, '\0'));
  // Seventy characters in a 64-byte field keep 63 and end with a zero.
  EXPECT_EQ(FieldBytes(record, 152, 64), Repeat("\xCF", 63) + '\0');
  EXPECT_TRUE(std::all_of(record.begin() + 216, record.end(), [](auto b) { return b == 0; }));
}

TEST(OperatorRecord, ReadBackFromImage) {
  const OperatorTexts texts{"05.03.2017", "Иванов И.И.", "000000", "ООО «Кран-Сервис»", "000000",
                            "ЗАО Стройка", "Наладка"};
  RecorderImage image;
  const OperatorRecord record = ComposeOperatorRecord(texts);
  std::copy(record.begin(), record.end(), image.bytes().begin() + layout::kOperatorRecordOffset);
  EXPECT_EQ(ReadOperatorRecord(image), texts);

  OperatorTexts withUnknown = texts;
  withUnknown.owner = "Müller";
  const OperatorRecord unknown = ComposeOperatorRecord(withUnknown);
  std::copy(unknown.begin(), unknown.end(), image.bytes().begin() + layout::kOperatorRecordOffset);
  // A character the record's encoding cannot hold reads back as '?'.
  EXPECT_EQ(ReadOperatorRecord(image).owner, "M?ller");
}

TEST(OperatorRecord, FieldWithoutZeroByteReadToItsWidthOnly) {
  RecorderImage image;
  // Fills the 32 bytes of the name and certificate fields with no zero byte among them.
  std::fill_n(image.bytes().begin() + layout::kOperatorRecordOffset + 16, 32, std::uint8_t{'A'});
  const OperatorTexts texts = ReadOperatorRecord(image);
  EXPECT_EQ(texts.name, std::string(16, 'A'));
  EXPECT_EQ(texts.certificateNumber, std::string(16, 'A'));
  // The organisation field, still all zero, reads as empty rather than running on from the name
  // and certificate bytes before it.
  EXPECT_EQ(texts.organisation, "");
}

}  // namespace
}  // namespace em5
