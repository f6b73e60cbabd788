// The block check of sixteen frames at once with WebAssembly's vector
// instructions, for the passes over the ring in the page's module.
#pragma once

#if defined(__wasm_simd128__)
#include <wasm_simd128.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "layout.h"

namespace em5 {

// The frames checked at once; the ring holds a whole number of such groups.
inline constexpr std::uint32_t kFramesCheckedTogether = 16;
using FrameGroupBytes = std::span<const std::uint8_t, kFramesCheckedTogether * layout::kFrameSize>;
static_assert(layout::kFrameCount % kFramesCheckedTogether == 0);

// BlockCheck of each frame of a group: each frame's two halves added byte by
// byte, then the vectors folded in pairs, each fold halving the lanes a
// frame's partial sums take (8, 4, 2, 1) and doubling the frames a vector
// holds, so that lane i ends as frame i's sum. Bit i of the result is set
// when frame i is valid.
inline std::uint32_t FramesSealedByVectors(FrameGroupBytes group) {
  std::array<v128_t, kFramesCheckedTogether> sums{};
  for (std::size_t i = 0; i < sums.size(); ++i) {
    const std::uint8_t* frame = group.data() + i * layout::kFrameSize;
    sums[i] = wasm_i8x16_add(wasm_v128_load(frame), wasm_v128_load(frame + 16));
  }
  for (std::size_t i = 0; i < 8; ++i) {
    const v128_t a = sums[2 * i], b = sums[2 * i + 1];
    sums[i] = wasm_i8x16_add(wasm_i64x2_shuffle(a, b, 0, 2), wasm_i64x2_shuffle(a, b, 1, 3));
  }
  for (std::size_t i = 0; i < 4; ++i) {
    const v128_t a = sums[2 * i], b = sums[2 * i + 1];
    sums[i] = wasm_i8x16_add(wasm_i32x4_shuffle(a, b, 0, 2, 4, 6), wasm_i32x4_shuffle(a, b, 1, 3, 5, 7));
  }
  for (std::size_t i = 0; i < 2; ++i) {
    const v128_t a = sums[2 * i], b = sums[2 * i + 1];
    sums[i] = wasm_i8x16_add(wasm_i16x8_shuffle(a, b, 0, 2, 4, 6, 8, 10, 12, 14),
                             wasm_i16x8_shuffle(a, b, 1, 3, 5, 7, 9, 11, 13, 15));
  }
  const v128_t a = sums[0], b = sums[1];
  const v128_t frameSums =
      wasm_i8x16_add(wasm_i8x16_shuffle(a, b, 0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30),
                     wasm_i8x16_shuffle(a, b, 1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31));
  return wasm_i8x16_bitmask(wasm_i8x16_eq(frameSums, wasm_i8x16_splat(-1)));
}

}  // namespace em5
#endif
