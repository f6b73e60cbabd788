/*
 * Tests the CP1251 conversions. A fixed-width field decodes to UTF-8 up to its first zero byte, or
 * over its full width when it has none. Every nonzero byte survives a trip to UTF-8 and back.
 * UTF-8 that CP1251 cannot hold, or that is malformed, becomes '?'.
 */
#include "image/cp1251.h"

#include <gtest/gtest.h>

#include <vector>

namespace em5 {
namespace {

// Builds a string from byte values so that expected CP1251 bytes above 127 can be written as
// numbers; each int is narrowed to char.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

TEST(Cp1251, FieldEndsAtFirstZeroOrAtItsWidth) {
  const std::vector<std::uint8_t> field = {0xCA, 0xD0, 0xC0, 0xCD, 0x00, 'x'};
  EXPECT_EQ(Cp1251FieldToUtf8(field), "КРАН");
  const std::vector<std::uint8_t> full = {'A', 0xB9, 0xB8};
  EXPECT_EQ(Cp1251FieldToUtf8(full), "A№ё");
  EXPECT_EQ(Cp1251FieldToUtf8(std::vector<std::uint8_t>(4, 0)), "");
}

TEST(Cp1251, EveryByteRoundTripsThroughUtf8) {
  // Byte zero is left out because it ends a field and would decode to the empty text.
  for (int b = 1; b < 256; ++b) {
    const std::vector<std::uint8_t> field = {static_cast<std::uint8_t>(b)};
    EXPECT_EQ(Utf8ToCp1251(Cp1251FieldToUtf8(field)), Bytes({b})) << "byte " << b;
  }
}

TEST(Cp1251, UnrepresentableOrMalformedBecomesQuestionMark) {
  EXPECT_EQ(Utf8ToCp1251("Ёж ä"), Bytes({0xA8, 0xE6, ' ', '?'}));
  EXPECT_EQ(Utf8ToCp1251("日本"), "??");
  EXPECT_EQ(Utf8ToCp1251("a\xFF" "b"), "a?b");
  EXPECT_EQ(Utf8ToCp1251("\xD0"), "?");  // cut-off sequence
  EXPECT_EQ(Utf8CharacterCount("ФИО x"), 5u);
}

}  // namespace
}  // namespace em5
