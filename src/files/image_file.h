// Bringing a file into the image buffer, completing a raw dump, and writing
// an archive without ever losing data.
#pragma once

#include <cstdint>
#include <filesystem>

#include "files/operator_record.h"
#include "image/recorder_image.h"

namespace em5 {

// Nothing in a file marks its form; its size alone tells.
enum class FileForm { RawDump, Archive };

enum class ReadStatus {
  Read,        // the image holds the file's first bytes, zero beyond its end
  CannotOpen,  // not a readable file: the image is unchanged
  ReadFailed,  // the read broke off: the image is all zero
};

struct ReadResult {
  ReadStatus status = ReadStatus::CannotOpen;
  std::uint64_t size = 0;  // from the file system
  FileForm form = FileForm::Archive;
  // The image sum of the bytes as read (0x000000 to 0x8080D7), added up
  // while each part of the file was still in the processor's cache.
  std::uint32_t imageSum = 0;
};

FileForm FormOfSize(std::uint64_t size);

// Reads at most 8,421,596 bytes from the start of the file into the image,
// in parts of 1 MiB.
// Bytes beyond the end of a shorter file are zero, so nothing of a file read
// earlier counts as part of this one; a longer file contributes its first
// 8,421,596 bytes and is never read further.
ReadResult ReadImageFile(const std::filesystem::path& path, RecorderImage& image);

// Turns a raw dump into an archive: the operator record at 0x808000, then the
// image sum over its last four bytes. `sumBefore` is the image sum of the
// image as it stands (ReadResult::imageSum of the file just read), so that
// only the record's own bytes are added up again.
void CompleteRawDump(RecorderImage& image, const OperatorRecord& record, std::uint32_t sumBefore);

enum class SaveStatus {
  Saved,
  CannotCreate,  // "Файл не удалось открыть для записи!": nothing was written
  CannotWrite,   // "Файл не удалось записать!": any existing file is untouched
};

// Writes all 8,421,596 bytes to a temporary file in the target's folder,
// flushes it and only then renames it over the target, so that a failed save
// never destroys what the target held.
SaveStatus SaveArchive(const RecorderImage& image, const std::filesystem::path& target);

}  // namespace em5
