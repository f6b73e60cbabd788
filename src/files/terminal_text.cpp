/*
 * Escapes bytes for display by walking them as UTF-8. Bytes that decode to no character become
 * \xHH. For terminal output, control characters also become escapes. Everything else passes
 * through unchanged.
 */
#include "terminal_text.h"

#include <cstdio>

#include "image/cp1251.h"

namespace em5 {

namespace {

enum class Escape { NotUtf8, ControlsToo };

void AppendHex(std::string& out, const char* prefix, unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "%s%02X", prefix, value);
  out += text;
}

void AppendControl(std::string& out, char32_t cp) {
  switch (cp) {
    case '\n': out += "\\n"; break;
    case '\r': out += "\\r"; break;
    case '\t': out += "\\t"; break;
    default: AppendHex(out, cp < 0x80 ? "\\x" : "\\u00", static_cast<unsigned>(cp));
  }
}

std::string Escaped(std::string_view bytes, Escape escape) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size();) {
    const Decoded d = DecodeUtf8(bytes, at);
    if (!d.cp) {
      // Each byte of the undecoded run is written separately.
      for (std::size_t i = 0; i < d.length; ++i) AppendHex(out, "\\x", static_cast<unsigned char>(bytes[at + i]));
    } else if (escape == Escape::ControlsToo && IsControlCharacter(*d.cp)) {
      AppendControl(out, *d.cp);
    } else {
      out += bytes.substr(at, d.length);
    }
    at += d.length;
  }
  return out;
}

}  // namespace

std::string TerminalText(std::string_view bytes) { return Escaped(bytes, Escape::ControlsToo); }

std::string Utf8Text(std::string_view bytes) { return Escaped(bytes, Escape::NotUtf8); }

}  // namespace em5
