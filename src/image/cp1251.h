// Texts in the image and in files are single-byte code page 1251; everything
// above the core works in UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace em5 {

// The text of a fixed-width field: its bytes up to the first zero byte (or
// the whole field when it holds none), as UTF-8.
std::string Cp1251FieldToUtf8(std::span<const std::uint8_t> field);

// A UTF-8 text in code page 1251, one byte per character; a character the
// code page cannot hold, or a malformed UTF-8 sequence, becomes '?'.
std::string Utf8ToCp1251(std::string_view utf8);

// One UTF-8 sequence at `at`: its character, or nothing for a malformed
// sequence, and how many bytes it takes (one for a byte that starts none), so
// decoding always moves on.
struct Decoded {
  std::optional<char32_t> cp;
  std::size_t length;
};
Decoded DecodeUtf8(std::string_view s, std::size_t at);

// C0 and C1 control characters and DEL: a line break, a tab, an escape
// sequence's start, none of which belongs in a name or an operator text.
bool IsControlCharacter(char32_t cp);

// Whether a UTF-8 text holds a control character.
bool HoldsControlCharacter(std::string_view utf8);

// Whether every character of a UTF-8 text has a byte in code page 1251 and
// none is a control character: a text that is stored as typed and prints as
// it reads.
bool IsPrintableCp1251Text(std::string_view utf8);

// The number of characters of a UTF-8 text (as code page 1251 counts them).
std::size_t Utf8CharacterCount(std::string_view utf8);

}  // namespace em5
