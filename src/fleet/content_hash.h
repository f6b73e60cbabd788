// A reading's identity by its contents: the SHA-256 of the bytes read, which
// two different readings never share, where the 32-bit image sum may (two
// archives differing only in a swapped day and month add up alike).
// Computed with OpenSSL's libcrypto (Debian's libssl3), opened when first
// needed: it uses the processor's SHA instructions and keeps a fleet scan
// near the speed of reading the files. An empty text when libcrypto cannot
// be opened.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace em5::fleet {

// The digest as 64 lowercase hexadecimal digits.
std::string ContentSha256(std::span<const std::uint8_t> bytes);

}  // namespace em5::fleet
