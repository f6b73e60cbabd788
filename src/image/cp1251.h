// Texts in the image and in files are single-byte code page 1251; everything
// above the core works in UTF-8.
#pragma once

#include <cstdint>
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

// Whether every character of a UTF-8 text has a byte in code page 1251 and
// none is a control character: a text that is stored as typed and prints as
// it reads.
bool IsPrintableCp1251Text(std::string_view utf8);

// The number of characters of a UTF-8 text (as code page 1251 counts them).
std::size_t Utf8CharacterCount(std::string_view utf8);

}  // namespace em5
