// Writes the recorder's records into an image with a right or a deliberately
// wrong check byte: the sample generator builds realistic dumps with it, and
// tests state their cases with it in a line each.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "image/counters.h"
#include "image/frame.h"
#include "image/identification.h"
#include "image/layout.h"
#include "image/overload.h"
#include "image/pointers.h"
#include "image/recorder_image.h"

namespace em5::samples {

enum class Copy { Primary, Backup };
enum class Check { Right, Wrong };

std::size_t CopyOffset(Copy copy);

// Sets the last byte of the record so that its block check passes, or fails.
void SealRecord(std::span<std::uint8_t> record, Check check);

void WriteLimiterIdentification(RecorderImage& image, Copy copy, const LimiterIdentification& limiter,
                                Check check = Check::Right);
// The decoder drops the last byte of each crane text field; a text longer
// than the field keeps its first bytes.
void WriteCraneIdentification(RecorderImage& image, Copy copy, const CraneIdentification& crane,
                              Check check = Check::Right);

void WriteCharacteristicNumber(RecorderImage& image, Copy copy, float value, Check check = Check::Right);
void WriteLoadSpectrum(RecorderImage& image, Copy copy, const std::array<std::uint32_t, kLoadRangeCount>& counters,
                       std::uint32_t total, Check check = Check::Right);
// Power-on time, load time or total mass: one u32 section.
void WriteU32Section(RecorderImage& image, Copy copy, layout::Section section, std::uint32_t value,
                     Check check = Check::Right);
void WriteDayMass(RecorderImage& image, Copy copy, layout::Section section, const DayMass& day,
                  Check check = Check::Right);
void WriteMechanismTimes(RecorderImage& image, Copy copy, const std::array<std::uint32_t, 4>& times,
                         Check check = Check::Right);
// All eight sections of one copy, each with a right check byte.
void WriteCounters(RecorderImage& image, Copy copy, const AccumulatedCounters& counters);

// Frame n of the ring, every field at its offset; the frame's own check field
// is replaced by the sealing check byte.
void WriteFrame(RecorderImage& image, std::uint32_t n, const OperationalFrame& frame, Check check = Check::Right);
// Overload record k of the list, sealed the same way.
void WriteOverloadRecord(RecorderImage& image, std::uint32_t k, const OverloadRecord& record,
                         Check check = Check::Right);

// Pointer copies 0 to 2 (the recorder's copies 1 to 3).
void WriteFramePointerCopy(RecorderImage& image, std::size_t copy, FramePointerCopy pointer);
void WriteOverloadPointerCopy(RecorderImage& image, std::size_t copy, std::uint16_t pointer);
// All three copies of each pointer, agreeing: the frame write index as page
// and slot, the overload pointer as the address after the last record.
void WriteFramePointer(RecorderImage& image, std::uint32_t frameWriteIndex);
void WriteOverloadPointer(RecorderImage& image, std::uint32_t recordCount);

}  // namespace em5::samples
