// The operational frame: 32 bytes per sample in the frame ring, read field by
// field at fixed offsets. Every 16-bit field is signed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <span>

#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

#include "integrity.h"
#include "layout.h"
#include "recorder_image.h"

namespace em5 {

using FrameBytes = std::span<const std::uint8_t, layout::kFrameSize>;

// Offsets of the fields inside a frame.
namespace frame_field {
inline constexpr std::size_t kYear = 0;
inline constexpr std::size_t kMonth = 1;
inline constexpr std::size_t kDay = 2;
inline constexpr std::size_t kHour = 3;
inline constexpr std::size_t kMinute = 4;
inline constexpr std::size_t kSecond = 5;
inline constexpr std::size_t kBoomAngle = 6;
inline constexpr std::size_t kBoomLength = 8;
inline constexpr std::size_t kRadius = 10;
inline constexpr std::size_t kLoadSensor = 12;
inline constexpr std::size_t kLoadMass = 14;
inline constexpr std::size_t kAzimuth = 16;
inline constexpr std::size_t kWind = 18;
inline constexpr std::size_t kStatus = 20;
inline constexpr std::size_t kTemperature = 21;
inline constexpr std::size_t kReeving = 22;
inline constexpr std::size_t kModeTable = 23;
inline constexpr std::size_t kLoadPercent = 24;
inline constexpr std::size_t kOutputs1 = 25;
inline constexpr std::size_t kOutputs2 = 26;
inline constexpr std::size_t kLevers = 27;
inline constexpr std::size_t kInputs1 = 28;
inline constexpr std::size_t kInputs2 = 29;
inline constexpr std::size_t kMessage = 30;
inline constexpr std::size_t kCheck = 31;
}  // namespace frame_field

struct OperationalFrame {
  std::uint8_t year = 0;  // year - 2000
  std::uint8_t month = 0;
  std::uint8_t day = 0;
  std::uint8_t hour = 0;
  std::uint8_t minute = 0;
  std::uint8_t second = 0;
  std::int16_t boomAngle = 0;   // 0.01 degree
  std::int16_t boomLength = 0;  // 0.01 m
  std::int16_t radius = 0;      // 0.01 m
  std::int16_t loadSensor = 0;  // 0.1 on screen, 0.01 in print
  std::int16_t loadMass = 0;    // 0.01 t
  std::int16_t azimuth = 0;     // 0.1 degree
  std::int16_t wind = 0;        // 0.1 m/s
  std::uint8_t status = 0;
  std::uint8_t temperature = 0;  // degrees, unsigned
  std::uint8_t reeving = 0;
  std::uint8_t modeTable = 0;
  std::uint8_t loadPercent = 0;
  std::uint8_t outputs1 = 0;
  std::uint8_t outputs2 = 0;
  std::uint8_t levers = 0;
  std::uint8_t inputs1 = 0;
  std::uint8_t inputs2 = 0;
  std::uint8_t message = 0;
  std::uint8_t check = 0;
};

// Message codes the recorder gives a meaning to.
inline constexpr std::uint8_t kPowerOnMessage = 1;
inline constexpr std::uint8_t kFirstVoltageMessage = 101;
inline constexpr std::uint8_t kLastVoltageMessage = 105;

// The status bits: 0 to 2 select the dangerous-voltage text, bit 3 is clear
// in setup mode, bit 4 is mode selection (looked at only when bit 3 is set),
// bit 5 is set while a working cycle is in progress.
inline constexpr std::uint8_t kVoltageBits = 0x07;
inline constexpr std::uint8_t kOutOfSetupBit = 0x08;
inline constexpr std::uint8_t kModeSelectionBit = 0x10;
inline constexpr std::uint8_t kCycleBit = 0x20;

constexpr std::uint8_t VoltageCode(std::uint8_t status) { return status & kVoltageBits; }
constexpr bool InSetupMode(std::uint8_t status) { return (status & kOutOfSetupBit) == 0; }
constexpr bool InModeSelection(std::uint8_t status) { return !InSetupMode(status) && (status & kModeSelectionBit); }
constexpr bool InCycle(std::uint8_t status) { return (status & kCycleBit) != 0; }

// The 32 bytes of frame n (0 to 262,143), inside the image buffer. Every
// pass over the ring asks for each frame, so it is inline.
inline FrameBytes FrameAt(const RecorderImage& image, std::uint32_t n) {
  if (n >= layout::kFrameCount) [[unlikely]] {
    throw std::out_of_range("frame index outside the ring");
  }
  return image.bytes().subspan(layout::kFrameRingOffset + std::size_t{n} * layout::kFrameSize).first<layout::kFrameSize>();
}

#if defined(__wasm_simd128__)
// BlockCheck of a frame with WebAssembly's vector instructions: its two
// halves added byte by byte, then the sixteen sums folded in halves.
inline bool FrameSealedByVectors(FrameBytes frame) {
  v128_t sums = wasm_i8x16_add(wasm_v128_load(frame.data()), wasm_v128_load(frame.data() + 16));
  sums = wasm_i8x16_add(sums, wasm_i8x16_shuffle(sums, sums, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7));
  sums = wasm_i8x16_add(sums, wasm_i8x16_shuffle(sums, sums, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3));
  sums = wasm_i8x16_add(sums, wasm_i8x16_shuffle(sums, sums, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1));
  sums = wasm_i8x16_add(sums, wasm_i8x16_shuffle(sums, sums, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0));
  return static_cast<std::uint8_t>(wasm_u8x16_extract_lane(sums, 0) + 1) == 0;
}
#endif

// The block check over all 32 bytes, the check byte included. Every pass
// over the ring checks each frame: natively byte by byte as BlockCheck,
// which the compiler adds with vector instructions; in WebAssembly with its
// own vector instructions, which its compiler does not find for the loop.
inline bool FrameIsValid(FrameBytes frame) {
#if defined(__wasm_simd128__)
  return FrameSealedByVectors(frame);
#else
  return BlockCheck(frame);
#endif
}

OperationalFrame DecodeFrame(FrameBytes frame);

}  // namespace em5
