// Names and texts as em5-cli shows them. A file name is any bytes, and a
// text of the image may hold any code page 1251 character: printed as they
// are, a line break forges a line, an escape sequence drives the terminal,
// and bytes that are not UTF-8 garble it.
#pragma once

#include <string>
#include <string_view>

namespace em5 {

// For text output: a control character as \n, \r, \t, \xHH (C0 and DEL) or
// \u00HH (C1), and a byte that is not part of a UTF-8 character as \xHH.
std::string TerminalText(std::string_view bytes);

// For JSON, which escapes control characters itself: only a byte that is
// not part of a UTF-8 character, as \xHH.
std::string Utf8Text(std::string_view bytes);

}  // namespace em5
