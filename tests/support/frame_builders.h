// Frames written into an image for tests: a frame with every field set, and
// runs of frames carrying the field each kind of event tests.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "analysis/event_kinds.h"
#include "image/frame.h"
#include "image/layout.h"
#include "image/recorder_image.h"
#include "samples/record_writer.h"

namespace em5::test {

// 05.03.2017 07:05:00, a frame inside a working cycle with every field set.
inline OperationalFrame FullFrame() {
  OperationalFrame frame;
  frame.year = 17;
  frame.month = 3;
  frame.day = 5;
  frame.hour = 7;
  frame.minute = 5;
  frame.boomAngle = -1;
  frame.boomLength = 1200;
  frame.radius = -5;
  frame.loadSensor = 1234;
  frame.loadMass = 1234;
  frame.azimuth = 5;
  frame.wind = 123;
  frame.status = 0x2E;  // voltage code 6, out of setup, cycle
  frame.temperature = 0xF6;
  frame.reeving = 4;
  frame.modeTable = 3;
  frame.loadPercent = 111;
  frame.outputs1 = 0x01;
  frame.outputs2 = 0x80;
  frame.levers = 0x0C;
  frame.inputs2 = 0xFF;
  frame.message = 1;
  return frame;
}

// A value that writes a frame with a wrong check byte.
inline constexpr int kInvalid = -1;

// Frames from `first` on carry the values in turn in the field the kind
// tests, every other field zero; kInvalid writes a frame with a wrong check
// byte. All other frames of the image are zero, so invalid.
inline void WriteEventFrames(RecorderImage& image, EventKind kind, std::uint32_t first,
                             const std::vector<int>& values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::span<std::uint8_t> frame =
        image.region(std::size_t{first + static_cast<std::uint32_t>(i)} * layout::kFrameSize, layout::kFrameSize);
    std::fill(frame.begin(), frame.end(), std::uint8_t{0});
    const bool invalid = values[i] == kInvalid;
    frame[RowOf(kind).field] = static_cast<std::uint8_t>(invalid ? 0 : values[i]);
    samples::SealRecord(frame, invalid ? samples::Check::Wrong : samples::Check::Right);
  }
}

// Status bytes: out of setup mode with or without a working cycle, and setup mode.
inline constexpr std::uint8_t kWorking = 0x28, kIdle = 0x08, kSetup = 0x00, kSetupInCycle = 0x20;

// One frame of a ring: its index, seconds after 05.03.2017 07:05:00, status,
// load in percent and message; or an invalid frame. The load's mass is ten
// times the load, the radius 1000 plus the seconds (0.01 t, 0.01 m); every
// other field as FullFrame has it.
struct RingFrame {
  std::uint32_t n;
  int offset = 0;
  std::uint8_t status = kWorking;
  std::uint8_t load = 50;
  std::uint8_t message = 0;
  bool valid = true;
};

inline void WriteRingFrame(RecorderImage& image, const RingFrame& f) {
  OperationalFrame frame = FullFrame();
  const int seconds = 7 * 3600 + 5 * 60 + f.offset;
  frame.day = static_cast<std::uint8_t>(5 + seconds / 86400);
  frame.hour = static_cast<std::uint8_t>(seconds / 3600 % 24);
  frame.minute = static_cast<std::uint8_t>(seconds / 60 % 60);
  frame.second = static_cast<std::uint8_t>(seconds % 60);
  frame.status = f.status;
  frame.loadPercent = f.load;
  frame.loadMass = static_cast<std::int16_t>(f.load * 10);
  frame.radius = static_cast<std::int16_t>(1000 + f.offset);
  frame.message = f.message;
  samples::WriteFrame(image, f.n, frame, f.valid ? samples::Check::Right : samples::Check::Wrong);
}

}  // namespace em5::test
