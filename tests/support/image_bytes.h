// Records written into an image as the recorder lays them out: byte
// literals at absolute image offsets, taken from the layout tables by hand
// and not from the decoders' own offsets, so that a moved offset or section
// in the decoders fails the test that reads it.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "image/recorder_image.h"

namespace em5::test {

using Bytes = std::vector<std::uint8_t>;

// A text field: its code page 1251 bytes, then zero bytes to its width.
inline Bytes Text(std::string_view cp1251, std::size_t width) {
  Bytes field(cp1251.begin(), cp1251.end());
  EXPECT_LE(field.size(), width) << "the text is longer than its field";
  field.resize(width, 0);
  return field;
}

// The bytes of the pieces in turn at `offset`.
inline void Put(RecorderImage& image, std::size_t offset, std::initializer_list<Bytes> pieces) {
  for (const Bytes& piece : pieces) {
    for (const std::uint8_t byte : piece) image.bytes()[offset++] = byte;
  }
}

// A checked record of `length` bytes at `offset`: the pieces, then the check
// byte that makes all its bytes add up to 0xFF modulo 256.
inline void PutChecked(RecorderImage& image, std::size_t offset, std::size_t length,
                       std::initializer_list<Bytes> pieces) {
  std::size_t size = 0;
  unsigned sum = 0;
  for (const Bytes& piece : pieces) {
    size += piece.size();
    for (const std::uint8_t byte : piece) sum += byte;
  }
  ASSERT_EQ(size + 1, length) << "the record's fields and its check byte make up its length";
  Put(image, offset, pieces);
  image.bytes()[offset + size] = static_cast<std::uint8_t>(0xFF - sum % 256);
}

}  // namespace em5::test
