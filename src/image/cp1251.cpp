/*
 * Converts between fixed-width code page 1251 fields and UTF-8, and checks UTF-8 texts against
 * what the code page can hold. Bytes go to UTF-8 through CodePoint and AppendUtf8. Texts go back
 * through DecodeUtf8 and Cp1251Byte. Every loop here over a UTF-8 text moves by DecodeUtf8's
 * length, which is at least one, so each loop ends even on malformed input.
 */
#include "cp1251.h"

#include <algorithm>
#include <array>
#include <optional>

namespace em5 {

namespace {

// Unicode code points of bytes 0x80 to 0xBF; 0xC0 to 0xFF are А to я in order.
// The one byte the code page leaves undefined, 0x98, maps to U+0098.
constexpr std::array<char16_t, 64> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

// Bytes below 0x80 stand for themselves, 0x80 to 0xBF come from the table, and from 0xC0 up the
// code point is found by offset: 0xC5 gives 0x0410 + 5 = U+0415.
char32_t CodePoint(std::uint8_t byte) {
  if (byte < 0x80) return byte;
  if (byte < 0xC0) return kUpperHalf[byte - 0x80];
  return 0x0410 + (byte - 0xC0);
}

// Called only with CodePoint's results, all below 0x10000, so three bytes always suffice. For
// example, U+0410 gives 0xC0 | 0x10 = 0xD0, then 0x80 | 0x10 = 0x90.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// The reverse of CodePoint. ASCII and the 64 letters from U+0410 are found by arithmetic, the rest
// by a linear search of the table whose index is the byte. A code point in none of them gives
// nothing.
std::optional<std::uint8_t> Cp1251Byte(char32_t cp) {
  if (cp < 0x80) return static_cast<std::uint8_t>(cp);
  if (cp >= 0x0410 && cp <= 0x044F) return static_cast<std::uint8_t>(0xC0 + (cp - 0x0410));
  const auto found = std::find(kUpperHalf.begin(), kUpperHalf.end(), cp);
  if (found == kUpperHalf.end()) return std::nullopt;
  return static_cast<std::uint8_t>(0x80 + (found - kUpperHalf.begin()));
}

}  // namespace

// The caller must keep `at` below s.size(), since s[at] is read unchecked. The lead byte's high
// bits give the length and its value bits, and each continuation byte shifts in six more.
Decoded DecodeUtf8(std::string_view s, std::size_t at) {
  const auto lead = static_cast<unsigned char>(s[at]);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t cp = 0;
  char32_t smallest = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, cp = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, cp = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, cp = lead & 0x07, smallest = 0x10000;
  } else {
    // A stray continuation byte, or a lead byte of 0xF8 and up, is skipped on its own.
    return {std::nullopt, 1};
  }
  // A truncated or broken sequence consumes only its lead byte, so the byte that broke it is
  // decoded afresh as the next sequence.
  if (at + length > s.size()) return {std::nullopt, 1};
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(s[at + i]);
    if ((next & 0xC0) != 0x80) return {std::nullopt, 1};
    cp = (cp << 6) | (next & 0x3F);
  }
  // Overlong forms, values past U+10FFFF and surrogates are well-formed in shape, so all their
  // bytes are consumed. For example, C0 80 decodes to 0, below 0x80, and is rejected with length
  // 2.
  if (cp < smallest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {std::nullopt, length};
  return {cp, length};
}

bool IsControlCharacter(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

bool HoldsControlCharacter(std::string_view utf8) {
  for (std::size_t at = 0; at < utf8.size();) {
    const Decoded d = DecodeUtf8(utf8, at);
    if (d.cp && IsControlCharacter(*d.cp)) return true;
    at += d.length;
  }
  return false;
}

std::string Cp1251FieldToUtf8(std::span<const std::uint8_t> field) {
  // A field with no zero byte is converted whole.
  const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
  std::string out;
  // Reserves two bytes per character, as a Cyrillic letter takes. Table characters from U+0800 up
  // take three and grow the string beyond this.
  out.reserve(static_cast<std::size_t>(end - field.begin()) * 2);
  for (auto it = field.begin(); it != end; ++it) {
    AppendUtf8(out, CodePoint(*it));
  }
  return out;
}

std::string Utf8ToCp1251(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const Decoded d = DecodeUtf8(utf8, at);
    // Both a malformed sequence and a character outside the code page give one '?', however many
    // input bytes the sequence spanned.
    const auto byte = d.cp ? Cp1251Byte(*d.cp) : std::nullopt;
    out.push_back(static_cast<char>(byte.value_or('?')));
    at += d.length;
  }
  return out;
}

// An empty text counts as printable.
bool IsPrintableCp1251Text(std::string_view utf8) {
  for (std::size_t at = 0; at < utf8.size();) {
    const Decoded d = DecodeUtf8(utf8, at);
    if (!d.cp || IsControlCharacter(*d.cp) || !Cp1251Byte(*d.cp)) return false;
    at += d.length;
  }
  return true;
}

// One count per DecodeUtf8 step, so this always equals the length of Utf8ToCp1251's output for the
// same text.
std::size_t Utf8CharacterCount(std::string_view utf8) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < utf8.size(); at += DecodeUtf8(utf8, at).length) {
    ++count;
  }
  return count;
}

}  // namespace em5
