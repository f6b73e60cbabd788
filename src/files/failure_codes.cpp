/*
 * Builds the Failure values em5 reports about a file and words them from the code table: the fixed
 * text, a bracketed reason taken from the failure's offset or error, and all of a file's messages
 * joined for a table cell. VerdictFailures reshapes what the open command found into the verdict
 * on a file whose size fits neither form.
 */
#include "files/failure_codes.h"

#include <algorithm>

#include "files/file_writer.h"
#include "files/image_file.h"
#include "image/layout.h"

namespace em5 {

std::string_view FailurePlaceKey(FailurePlace place) {
  switch (place) {
    case FailurePlace::BothCopies:
      return "both-copies";
    case FailurePlace::Image:
      return "image";
    case FailurePlace::File:
      // Breaking out leaves the return below to cover File and any value outside the enum.
      break;
  }
  return "file";
}

Failure ImageSumFailure() {
  return {.code = FailureCode::ImageSum, .place = FailurePlace::Image, .offset = layout::kImageSumOffset, .error = 0};
}

Failure SizeFailureOf(std::uint64_t size) {
  // The size rides in offset, which FailureReason prints as "N байт".
  return {.code = FailureCode::Size, .place = FailurePlace::File, .offset = size, .error = 0};
}

Failure ReadFailureOf(int error) {
  return {.code = FailureCode::CannotOpen, .place = FailurePlace::File, .offset = 0, .error = error};
}

std::optional<Failure> WriteFailureOf(const WriteResult& result) {
  if (result.written()) return std::nullopt;
  // Every unwritten status other than CannotCreate counts as CannotWrite.
  const FailureCode code =
      result.status == WriteStatus::CannotCreate ? FailureCode::CannotCreate : FailureCode::CannotWrite;
  return Failure{.code = code, .place = FailurePlace::File, .offset = 0, .error = result.error};
}

std::string_view FailureText(const Failure& failure) { return FailureRowOf(failure.code).text; }

std::string FailureReason(const Failure& failure) {
  switch (failure.code) {
    case FailureCode::Size:
      return std::to_string(failure.offset) + " байт";
    case FailureCode::CannotOpen:
      return ReadErrorText(failure.error);
    case FailureCode::CannotCreate:
    case FailureCode::CannotWrite:
      return WriteErrorText(failure.error);
    // An empty reason makes FailureMessage add no brackets.
    default:
      return {};
  }
}

std::string FailureMessage(const Failure& failure) {
  std::string message(FailureText(failure));
  const std::string reason = FailureReason(failure);
  if (!reason.empty()) message.append(" (").append(reason).append(")");
  return message;
}

std::string FailureMessages(std::span<const Failure> failures) {
  std::string text;
  for (const Failure& failure : failures) {
    if (!text.empty()) text += "; ";
    text += FailureMessage(failure);
  }
  return text;
}

std::vector<Failure> VerdictFailures(std::vector<Failure> found, std::uint64_t size, bool accepted) {
  // A size that fits a form keeps the findings unchanged.
  if (FormBySize(size)) return found;
  // An unaccepted file of odd size drops its image-sum failure, so a 6-byte file reads first as
  // the size failure and not as a damaged archive; an accepted one keeps all it had.
  if (!accepted) std::erase_if(found, [](const Failure& failure) { return failure.code == FailureCode::ImageSum; });
  found.insert(found.begin(), SizeFailureOf(size));
  return found;
}

}  // namespace em5
