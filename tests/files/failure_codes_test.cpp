/*
 * Checks how file failures are worded and coded. A write or read error becomes a failure whose
 * message gives the reason from its errno value, or from an em5-specific code such as
 * kWriteProtected. Every failure row must have its own key and text. VerdictFailures decides which
 * failures a file's verdict reports, given the failures found, the file size and whether the file
 * was accepted.
 */
#include "files/failure_codes.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "files/file_writer.h"

namespace em5 {
namespace {

TEST(FailureMessage, WordsAFileFailureWithItsReason) {
  const std::pair<WriteResult, const char*> writes[] = {
      {{WriteStatus::CannotWrite, ENOSPC}, "Файл не удалось записать! (нет места на устройстве)"},
      {{WriteStatus::CannotWrite, EFBIG}, "Файл не удалось записать! (файл больше допустимого размера)"},
      {{WriteStatus::CannotCreate, kWriteProtected}, "Файл не удалось открыть для записи! (файл защищён от записи)"},
      {{WriteStatus::CannotCreate, EACCES}, "Файл не удалось открыть для записи! (нет права на запись)"},
      {{WriteStatus::CannotCreate, ENOENT}, "Файл не удалось открыть для записи! (папка не найдена)"},
      {{WriteStatus::CannotCreate, kNotRegularFile}, "Файл не удалось открыть для записи! (это не обычный файл)"},
      {{WriteStatus::CannotWrite, EXDEV}, "Файл не удалось записать! (системная ошибка EXDEV)"},
  };
  // WriteFailureOf gives an optional failure; each listed result must give one.
  for (const auto& [result, text] : writes) EXPECT_EQ(FailureMessage(WriteFailureOf(result).value()), text);
  // A default WriteResult is a success and gives no failure.
  EXPECT_FALSE(WriteFailureOf({}));
  EXPECT_EQ(FailureMessage(ReadFailureOf(EACCES)), "Файл не удалось открыть! (нет права на чтение)");
  // FailureText is the message without the reason in brackets.
  EXPECT_EQ(FailureText(ReadFailureOf(EACCES)), "Файл не удалось открыть!") << "as the window's message box says it";
  EXPECT_EQ(FailureMessage(SizeFailureOf(6)), "размер не совпадает ни с дампом, ни с архивом (6 байт)");
  EXPECT_EQ(FailureMessage(ImageSumFailure()), "Файл поврежден или изменен");
}

TEST(FailureCodes, EachCodeHasItsOwnKeyAndTextAndAFileFailureItsErrorName) {
  for (const FailureRow& row : kFailureRows) {
    for (const FailureRow& other : kFailureRows) {
      // Each pair is compared once in each direction; a row is never compared with itself.
      if (&row == &other) continue;
      EXPECT_NE(row.key, other.key);
      EXPECT_NE(row.text, other.text);
    }
  }
  EXPECT_EQ(ErrorKey(ENOENT), "ENOENT");
  EXPECT_EQ(ErrorKey(kWriteProtected), "write-protected");
  EXPECT_EQ(ImageSumFailure().offset, 0x8080D8u) << "where the stored image sum lies";
}

TEST(VerdictFailures, AFileOfNoFormsSizeIsThatFirstAndNoDamagedArchive) {
  const std::vector<Failure> damaged{ImageSumFailure()};
  struct Case {
    const char* what;
    std::uint64_t size;
    bool accepted;
    std::vector<Failure> found, verdict;
  };
  // A short file reports its size instead of the image-sum failure. A longer file still reports
  // its size even when it is accepted. An accepted raw dump of its own size reports nothing.
  const Case cases[] = {
      {"a damaged archive", 8'421'596, false, damaged, damaged},
      {"a short file", 6, false, damaged, {SizeFailureOf(6)}},
      {"a longer file holding an archive", 8'421'600, true, {}, {SizeFailureOf(8'421'600)}},
      {"an accepted raw dump", 8'421'376, true, {}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(VerdictFailures(c.found, c.size, c.accepted), c.verdict) << c.what;
}

}  // namespace
}  // namespace em5
