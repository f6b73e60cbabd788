// Little-endian field readers: each names its width and byte order and reads
// byte by byte at a given position of a record, so packed fields at odd
// offsets need no alignment and no structure is laid over the bytes.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace em5 {

inline std::uint8_t readU8(std::span<const std::uint8_t> bytes, std::size_t at) {
  assert(at < bytes.size());
  return bytes[at];
}

inline std::uint16_t readU16le(std::span<const std::uint8_t> bytes, std::size_t at) {
  assert(at + 2 <= bytes.size());
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

inline std::int16_t readI16le(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::int16_t>(readU16le(bytes, at));
}

inline std::uint32_t readU32le(std::span<const std::uint8_t> bytes, std::size_t at) {
  assert(at + 4 <= bytes.size());
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// An IEEE 754 single, the bits of a 32-bit word.
inline float readF32le(std::span<const std::uint8_t> bytes, std::size_t at) {
  const std::uint32_t bits = readU32le(bytes, at);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

inline void writeU16le(std::span<std::uint8_t> bytes, std::size_t at, std::uint16_t value) {
  assert(at + 2 <= bytes.size());
  bytes[at] = static_cast<std::uint8_t>(value);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline void writeU32le(std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t value) {
  assert(at + 4 <= bytes.size());
  for (int i = 0; i < 4; ++i) {
    bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

inline void writeF32le(std::span<std::uint8_t> bytes, std::size_t at, float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  writeU32le(bytes, at, bits);
}

}  // namespace em5
