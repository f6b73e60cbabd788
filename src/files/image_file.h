// Bringing a file into the image buffer, completing a raw dump, and writing
// an archive.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "files/file_messages.h"
#include "files/file_writer.h"
#include "files/operator_record.h"
#include "image/recorder_image.h"

namespace em5 {

// Nothing in a file marks its form; its size alone tells.
enum class FileForm { RawDump, Archive };

enum class ReadStatus {
  Read,        // the image holds the file's first bytes, zero beyond its end
  CannotOpen,  // not a readable regular file: the image is unchanged
  ReadFailed,  // the read broke off: the image is all zero
};

struct ReadResult {
  ReadStatus status = ReadStatus::CannotOpen;
  // Why the file could not be opened or read: the errno of the call that
  // failed, or kNotRegularFile for a pipe, device or socket (a folder gives
  // EISDIR, as reading it would). 0 when it was read.
  int error = 0;
  std::uint64_t size = 0;  // from the same descriptor the bytes came from
  // The file the bytes came from, for ProtectInput: standard input's too.
  FileIdentity identity;
  FileForm form = FileForm::Archive;
  // The image sum of the image as read (0x000000 to 0x8080D7, zero past a
  // short file's end), added up while each part of the file was still in the
  // processor's cache.
  std::uint32_t imageSum = 0;
  // Whether the file held a whole archive. The bytes past a shorter file's
  // end were never part of it, so no sum they make can accept it.
  bool wholeArchive = false;
};

// A raw dump by its size; any other size is read as an archive.
FileForm FormOfSize(std::uint64_t size);
// The form a file of this size has, as a verdict names it: none for a size
// that is neither a raw dump's nor an archive's. The open command reads such
// a file as an archive all the same, and accepts a longer one whose first
// bytes are an archive.
std::optional<FileForm> FormBySize(std::uint64_t size);

// "raw" or "archive", as JSON and the index name the forms.
std::string_view FormKey(FileForm form);
// "сырой дамп" or "архив".
std::string_view FormText(FileForm form);

// Whether an archive just read holds its image sum: it must be whole, and the
// sum stored in it must be the sum of its bytes.
bool ArchiveSumHolds(const ReadResult& read, const RecorderImage& image);

// Opens the name as the bytes given, then asks the opened descriptor what it
// is: anything but a regular file is refused, without waiting on a pipe. The
// size and the bytes come from that one descriptor, whatever happens to the
// name meanwhile. Reads at most 8,421,596 bytes from the start of the file
// into the image, in parts of 1 MiB.
// Bytes beyond the end of a shorter file are zero, so nothing of a file read
// earlier counts as part of this one; a longer file contributes its first
// 8,421,596 bytes and is never read further.
// `afterOpen` runs once the name has been opened, before anything is asked of
// the descriptor: the moment at which tests swap the name for another file.
// The name "-" alone stands for standard input, read by ReadImageStream.
ReadResult ReadImageFile(const std::filesystem::path& path, RecorderImage& image,
                         const std::function<void()>& afterOpen = {});

// The name that stands for standard input where a file is read, and for
// standard output where a document is written ("./-" names a file "-").
inline constexpr std::string_view kStandardStreamName = "-";

// Reads a dump or an archive from a stream that tells no size beforehand (a
// pipe): its first 8,421,596 bytes into the image as ReadImageFile does, and
// whatever follows only counted, so that its size tells its form.
ReadResult ReadImageStream(int stream, RecorderImage& image);

// Takes a dump or an archive from bytes in memory (a file a page was handed,
// a test's image) as ReadImageFile takes it from a file: its first 8,421,596
// bytes into the image, zero beyond a shorter one's end; its size tells its form.
ReadResult ReadImageBytes(std::span<const std::uint8_t> bytes, RecorderImage& image);

// The same for bytes already handed over into the image, at its start (a
// page writes a file's first `size` bytes there): counted and summed where
// they lie, the rest made zero, nothing copied.
ReadResult ReadImageInPlace(std::size_t size, RecorderImage& image);

// Turns a raw dump into an archive: the operator record at 0x808000, then the
// image sum over its last four bytes, which it returns. `sumBefore` is the
// image sum of the image as it stands (ReadResult::imageSum of the file just
// read), so that only the record's own bytes are added up again.
std::uint32_t CompleteRawDump(RecorderImage& image, const OperatorRecord& record, std::uint32_t sumBefore);

// Writes all 8,421,596 bytes as an archive through the one file writer: the
// whole file or, on any failure, the target as it was.
WriteResult SaveArchive(const RecorderImage& image, const std::filesystem::path& target);

}  // namespace em5
