/*
 * Tests the frame layer of a recorder image. A 32-byte frame is valid when its bytes add up to
 * 0xFF modulo 256. Where WebAssembly SIMD is available, the vector checks for one frame and for a
 * group of frames must agree with BlockCheck. The tests also pin the offset DecodeFrame reads each
 * field from, the view of frame n at byte n*32 that FrameAt returns, and how the status byte's
 * bits map to setup, mode selection, cycle and voltage code.
 */
#include "image/frame.h"
#include "image/frames_by_vectors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <random>

namespace em5 {
namespace {

using Bytes = std::array<std::uint8_t, 32>;

TEST(FrameIsValid, BytesMustAddUpToFFModulo256) {
  Bytes zero{}, ones{}, sealed{}, nearlySealed{};
  ones.fill(0xFF);  // adds up to 0xE0
  // iota fills the bytes with 100 to 131; the first 31 then add up to 3565, and 0xFF - 3565
  // narrowed to 8 bits is 18, so the 32 bytes add up to 3583, which is 0xFF modulo 256.
  std::iota(sealed.begin(), sealed.end(), std::uint8_t{100});
  sealed[31] = static_cast<std::uint8_t>(0xFF - std::accumulate(sealed.begin(), sealed.end() - 1, 0u));
  nearlySealed = sealed;
  // Flipping bit 0 of one byte moves the sum by one, so the check must fail.
  nearlySealed[0] ^= 0x01;
  EXPECT_FALSE(FrameIsValid(zero));
  EXPECT_FALSE(FrameIsValid(ones));
  EXPECT_TRUE(FrameIsValid(sealed));
  EXPECT_FALSE(FrameIsValid(nearlySealed));
  for (const Bytes& bytes : {zero, ones, sealed, nearlySealed}) EXPECT_EQ(FrameIsValid(bytes), BlockCheck(bytes));
}

#if defined(__wasm_simd128__)
// The check by vectors gives BlockCheck's verdict on any bytes: sealed
// frames of random bytes, and each with one byte changed.
TEST(FrameSealedByVectors, AgreesWithTheBlockCheck) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 2000; ++round) {
    Bytes bytes{};
    for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(byte(random));
    // Seals the random frame by choosing its last byte so that the sum lands on 0xFF.
    bytes[31] = static_cast<std::uint8_t>(0xFF - std::accumulate(bytes.begin(), bytes.end() - 1, 0u));
    ASSERT_TRUE(FrameSealedByVectors(bytes));
    // The XOR mask runs from 1 to 255 and is never zero, so the chosen byte always changes and the
    // sum leaves 0xFF; the assertion compares the verdict with BlockCheck.
    bytes[static_cast<std::size_t>(round % 32)] ^= static_cast<std::uint8_t>(1 + round % 255);
    ASSERT_EQ(FrameSealedByVectors(bytes), BlockCheck(bytes)) << "round " << round;
  }
}
#endif

#if defined(__wasm_simd128__)
// Each bit of sixteen frames' verdicts by vectors is its frame's BlockCheck,
// wherever the valid frames stand: groups of random frames, each sealed or
// not by a chance of one in two, then one byte changed.
TEST(FramesSealedByVectors, EachBitIsItsFramesBlockCheck) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> byte(0, 255);
  // The group is checked as kFramesCheckedTogether frames of 32 bytes each, back to back.
  std::array<std::uint8_t, FrameGroupBytes::extent> group{};
  for (int round = 0; round < 500; ++round) {
    for (std::uint8_t& b : group) b = static_cast<std::uint8_t>(byte(random));
    for (std::size_t frame = 0; frame < kFramesCheckedTogether; ++frame) {
      const auto first = group.begin() + static_cast<std::ptrdiff_t>(frame * 32);
      // Each frame is sealed on a coin toss, so valid and invalid frames stand anywhere in the
      // group.
      if (byte(random) % 2 == 0) first[31] = static_cast<std::uint8_t>(0xFF - std::accumulate(first, first + 31, 0u));
    }
    // byte(random) * 2 picks an even offset from 0 to 510; odd rounds flip its low bit, and even
    // rounds XOR with 0 and leave it as it is.
    group[static_cast<std::size_t>(byte(random)) * 2] ^= static_cast<std::uint8_t>(round % 2);
    // The result holds one bit per frame, frame i at bit i.
    const std::uint32_t valid = FramesSealedByVectors(group);
    for (std::size_t frame = 0; frame < kFramesCheckedTogether; ++frame) {
      const bool sealed = BlockCheck(std::span(group).subspan(frame * 32, 32));
      ASSERT_EQ((valid >> frame) & 1U, sealed ? 1U : 0U) << "round " << round << ", frame " << frame;
    }
    // Bits above the last frame of the group must be clear.
    ASSERT_EQ(valid >> kFramesCheckedTogether, 0U);
  }
}
#endif

TEST(DecodeFrame, ReadsEveryFieldAtItsOffsetSixteenBitFieldsSigned) {
  // Sixteen-bit fields are little-endian and signed: FF FF reads as -1, 00 80 as -32768, D2 04 as
  // 1234, B0 04 as 1200 and 10 0E as 3600; byte 21, 0xF6, is an 8-bit field and reads as 246.
  const Bytes bytes = {17,   3,    5,    7,    5,    0,    0xFF, 0xFF, 0x00, 0x80, 0xD2, 0x04, 0xD2, 0x04, 0xB0, 0x04,
                       0x10, 0x0E, 0x05, 0x00, 0x1E, 0xF6, 4,    3,    111,  0x01, 0x80, 0x0C, 0x0F, 0xF0, 101,  0x5A};
  const OperationalFrame frame = DecodeFrame(bytes);
  EXPECT_EQ(frame.year, 17);
  EXPECT_EQ(frame.month, 3);
  EXPECT_EQ(frame.day, 5);
  EXPECT_EQ(frame.hour, 7);
  EXPECT_EQ(frame.minute, 5);
  EXPECT_EQ(frame.second, 0);
  EXPECT_EQ(frame.boomAngle, -1);
  EXPECT_EQ(frame.boomLength, -32768);
  EXPECT_EQ(frame.radius, 1234);
  EXPECT_EQ(frame.loadSensor, 1234);
  EXPECT_EQ(frame.loadMass, 1200);
  EXPECT_EQ(frame.azimuth, 3600);
  EXPECT_EQ(frame.wind, 5);
  EXPECT_EQ(frame.status, 0x1E);
  EXPECT_EQ(frame.temperature, 246);
  EXPECT_EQ(frame.reeving, 4);
  EXPECT_EQ(frame.modeTable, 3);
  EXPECT_EQ(frame.loadPercent, 111);
  EXPECT_EQ(frame.outputs1, 0x01);
  EXPECT_EQ(frame.outputs2, 0x80);
  EXPECT_EQ(frame.levers, 0x0C);
  EXPECT_EQ(frame.inputs1, 0x0F);
  EXPECT_EQ(frame.inputs2, 0xF0);
  EXPECT_EQ(frame.message, 101);
  EXPECT_EQ(frame.check, 0x5A);
}

// 262,144 frames of 32 bytes fill the first 0x800000 bytes, the last starting at 0x7FFFE0; the
// image reaches further (identification at 0x801000), yet index 262,144 throws.
TEST(FrameAt, FrameNLiesAtNTimes32) {
  RecorderImage image;
  image.bytes()[0] = 0xA0;
  image.bytes()[1234 * 32 + 31] = 0xA1;
  image.bytes()[0x7FFFE0] = 0xA2;
  EXPECT_EQ(FrameAt(image, 0)[0], 0xA0);
  EXPECT_EQ(FrameAt(image, 1234)[31], 0xA1);
  EXPECT_EQ(FrameAt(image, 262'143)[0], 0xA2);
  EXPECT_EQ(FrameAt(image, 262'143).data(), image.bytes().data() + 0x7FFFE0) << "a view, not a copy";
  EXPECT_THROW(FrameAt(image, 262'144), std::out_of_range);
}

TEST(StatusBits, SetupModeSelectionCycleAndVoltageCode) {
  struct Case {
    std::uint8_t status;
    bool setup, modeSelection, cycle;
    std::uint8_t voltage;
  };
  // The cases read setup as bit 3 clear, mode selection as bits 3 and 4 both set, cycle as bit 5
  // and the voltage code as bits 0 to 2; so 0xC7, with bit 3 clear, is in setup mode with code 7.
  const Case cases[] = {
      {0x00, true, false, false, 0},  {0x10, true, false, false, 0}, {0x18, false, true, false, 0},
      {0x08, false, false, false, 0}, {0x2E, false, false, true, 6}, {0xC7, true, false, false, 7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InSetupMode(c.status), c.setup) << int(c.status);
    EXPECT_EQ(InModeSelection(c.status), c.modeSelection) << int(c.status);
    EXPECT_EQ(InCycle(c.status), c.cycle) << int(c.status);
    EXPECT_EQ(VoltageCode(c.status), c.voltage) << int(c.status);
  }
}

}  // namespace
}  // namespace em5
