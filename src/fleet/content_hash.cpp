#include "fleet/content_hash.h"

#include <openssl/evp.h>
#include <openssl/opensslv.h>

#include <array>
#include <string>

#include "files/shared_library.h"

namespace em5::fleet {

namespace {

// The two functions of libcrypto a digest needs.
struct Sha256Functions {
  decltype(&::EVP_Digest) digest;
  decltype(&::EVP_sha256) sha256;
};

// libcrypto's functions, the library opened by the first scan that hashes a
// reading; nullptr when it or either of them is missing.
const Sha256Functions* OpenedSha256Functions() {
  static SharedLibrary crypto("libcrypto.so." + std::to_string(OPENSSL_SHLIB_VERSION));
  static const Sha256Functions functions{.digest = crypto.function<decltype(::EVP_Digest)>("EVP_Digest"),
                                         .sha256 = crypto.function<decltype(::EVP_sha256)>("EVP_sha256")};
  return crypto.foundAll() ? &functions : nullptr;
}

}  // namespace

std::string ContentSha256(std::span<const std::uint8_t> bytes) {
  const Sha256Functions* const sha = OpenedSha256Functions();
  if (!sha) return {};
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  if (sha->digest(bytes.data(), bytes.size(), digest.data(), &size, sha->sha256(), nullptr) != 1) return {};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(2 * size);
  for (unsigned int i = 0; i < size; ++i) {
    text += kHex[digest[i] >> 4];
    text += kHex[digest[i] & 0x0F];
  }
  return text;
}

}  // namespace em5::fleet
