// The name the save dialog offers for a new archive.
#pragma once

#include <string>
#include <string_view>

namespace em5 {

// The text with every character a file name cannot hold ('/', '\', ':' and
// the like, and control characters) made a '.'.
std::string FileNameSafe(std::string_view text);

// "РПК_" + the short date text + ".bin", made file-name safe.
std::string DefaultArchiveName(std::string_view shortDate);

}  // namespace em5
