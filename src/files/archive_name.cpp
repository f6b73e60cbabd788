/*
 * Turns text into a file name by making each control or reserved character a dot; the default
 * archive name goes through it.
 */
#include "archive_name.h"

namespace em5 {

std::string FileNameSafe(std::string_view text) {
  std::string safe(text);
  for (char& c : safe) {
    const bool control = static_cast<unsigned char>(c) < 0x20;
    if (control || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) c = '.';
  }
  return safe;
}

std::string DefaultArchiveName(std::string_view shortDate) { return FileNameSafe("РПК_" + std::string(shortDate) + ".bin"); }

}  // namespace em5
