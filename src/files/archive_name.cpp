#include "archive_name.h"

namespace em5 {

std::string DefaultArchiveName(std::string_view shortDate) {
  std::string date(shortDate);
  for (char& c : date) {
    const bool control = static_cast<unsigned char>(c) < 0x20;
    if (control || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) c = '.';
  }
  return "РПК_" + date + ".bin";
}

}  // namespace em5
