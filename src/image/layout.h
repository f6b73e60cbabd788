// Where everything lies in a recorder image: the regions, the blocks of the
// two copy areas, the counter sections, the pointer copies and the two file
// forms. Every reader takes its offsets from here.
#pragma once

#include <array>
#include <cstddef>

namespace em5::layout {

// The whole image as held in memory and stored as an archive.
inline constexpr std::size_t kImageSize = 0x8080DC;    // 8,421,596
// A raw dump as read out of the recorder: the image up to the operator record.
inline constexpr std::size_t kRawDumpSize = 0x808000;  // 8,421,376

// Frame ring: 262,144 frames of 32 bytes, frame n at n * 32.
inline constexpr std::size_t kFrameRingOffset = 0x000000;
inline constexpr std::size_t kFrameSize = 32;
inline constexpr std::size_t kFrameCount = 262'144;

// Pointer area and the six pointer copies inside it.
inline constexpr std::size_t kPointerAreaOffset = 0x800800;
inline constexpr std::array<std::size_t, 3> kFramePointerCopyOffsets = {0x800810, 0x800813, 0x800816};
inline constexpr std::size_t kFramePointerCopySize = 3;  // u8 slot, u16 page
inline constexpr std::array<std::size_t, 3> kOverloadPointerCopyOffsets = {0x800819, 0x80081B, 0x80081D};
// The overload list begins at this address of the recorder's service area.
inline constexpr unsigned kOverloadListAddress = 0x1800;
// Frames per page of the frame write pointer (4,096 bytes / 32).
inline constexpr unsigned kFramesPerPage = 128;

// The two copy areas; each holds the three blocks below back to back.
inline constexpr std::size_t kPrimaryCopyOffset = 0x801000;
inline constexpr std::size_t kBackupCopyOffset = 0x801143;
inline constexpr std::array<std::size_t, 2> kCopyOffsets = {kPrimaryCopyOffset, kBackupCopyOffset};

// Blocks, relative to the start of a copy area.
inline constexpr std::size_t kLimiterBlockOffset = 0;
inline constexpr std::size_t kLimiterBlockSize = 34;
inline constexpr std::size_t kCraneBlockOffset = 34;
inline constexpr std::size_t kCraneBlockSize = 106;
inline constexpr std::size_t kCounterBlockOffset = 140;
inline constexpr std::size_t kCounterBlockSize = 153;

// Counter sections, relative to the start of the counter block. Each is a
// checked record of its own; bytes 55 to 104 belong to no section.
struct Section {
  std::size_t offset;
  std::size_t size;
};
inline constexpr Section kCharacteristicNumberSection{0, 5};
inline constexpr Section kLoadSpectrumSection{5, 50};
inline constexpr Section kMechanismTimesSection{105, 17};
inline constexpr Section kPowerOnTimeSection{122, 5};
inline constexpr Section kLoadTimeSection{127, 5};
inline constexpr Section kTotalMassSection{132, 5};
inline constexpr Section kCurrentDaySection{137, 8};
inline constexpr Section kPreviousDaySection{145, 8};

// Overload list: records of 10 bytes from 0x801800; the viewer reaches 0 to 2,187.
inline constexpr std::size_t kOverloadListOffset = 0x801800;
inline constexpr std::size_t kOverloadRecordSize = 10;
inline constexpr std::size_t kOverloadRecordCount = 2'188;

// Operator record (archive only) and the image sum written over its last four bytes.
inline constexpr std::size_t kOperatorRecordOffset = 0x808000;
inline constexpr std::size_t kOperatorRecordSize = 220;
inline constexpr std::size_t kImageSumOffset = 0x8080D8;
inline constexpr std::size_t kImageSumSize = 4;

static_assert(kFrameRingOffset + kFrameCount * kFrameSize == kPointerAreaOffset - 0x800);
static_assert(kLimiterBlockSize + kCraneBlockSize + kCounterBlockSize == 293);
static_assert(kOperatorRecordOffset + kOperatorRecordSize == kImageSize);
static_assert(kImageSumOffset + kImageSumSize == kImageSize);
static_assert(kOverloadListOffset + kOverloadRecordCount * kOverloadRecordSize - 1 == 0x806D77);

}  // namespace em5::layout
