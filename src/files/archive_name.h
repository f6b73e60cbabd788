// The name the save dialog offers for a new archive.
#pragma once

#include <string>
#include <string_view>

namespace em5 {

// "РПК_" + the short date text + ".bin"; characters a file name cannot hold
// ('/', '\', ':' and the like) become '.'.
std::string DefaultArchiveName(std::string_view shortDate);

}  // namespace em5
