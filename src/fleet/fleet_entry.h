// One file of a folder of dumps as one row of the fleet table: the file's
// stamp, its verdict as the open command gives it, and what the summary tab
// would show of the crane, the limiter, the classification, the resource and
// the counters, with the numbers behind those texts for sorting. The window's
// fleet tab, the index and em5-cli fleet all take their rows from here.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "analysis/frame_timeline.h"
#include "analysis/remarks.h"
#include "image/failure.h"
#include "image/recorder_image.h"

namespace em5::fleet {

// A file as the folder listing found it: what the index keys it by, beside
// its image sum. Size and modification time alone miss a file replaced by
// another of the same size and time (cp -p, rsync -a and unzip keep the
// time, and every archive has the same size): the replacement has another
// inode, or the same one with a new change time. A file that could not be
// looked at has only its path; reading it gives the reason.
struct FileStamp {
  std::filesystem::path path;
  std::int64_t size = 0;
  std::int64_t modifiedNs = 0;  // nanoseconds since 01.01.1970 UTC
  std::int64_t inode = 0;       // st_ino, its bits as they are
  std::int64_t changedNs = 0;   // st_ctim: the last change of contents or status
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The row. Texts are those of the summary tab where it shows the value
// (Label_MKran, Label_DataSch, L_TimeAll ...); numbers are none and texts
// empty where the file gives no value: a file that is not accepted has only
// its stamp, its form and the reason. Seconds of dates count from 01.01.2000
// 00:00, as the recorder's clock does.
struct FleetEntry {
  std::string path;  // the name's bytes, whatever their encoding
  std::int64_t size = 0;
  std::int64_t modifiedNs = 0;
  std::int64_t inode = 0;
  std::int64_t changedNs = 0;
  // The image sum of the file as read (the bytes at 0x000000 to 0x8080D7):
  // the same contents give the same sum wherever the file lies.
  std::optional<std::int64_t> imageSum;
  // What identifies a reading: the SHA-256 of the bytes read (at most the
  // 8,421,596 of an archive), 64 hexadecimal digits; empty when unreadable.
  std::string contentSha256;
  std::string form;  // FormKey: "raw" or "archive"; empty when unreadable or of neither size
  bool accepted = false;
  // Why the file is not accepted, or which records of an accepted image
  // failed in both copies, in the order found; none when all is well.
  std::vector<Failure> failures;
  // Their messages for people, one after another.
  std::string reason;

  std::string craneModel;
  std::optional<std::int64_t> craneSerial;
  std::string registrationNumber;
  std::string owner;
  std::string limiterSerial;
  std::string readingDate;  // the operator record's date, as typed
  std::optional<std::int64_t> readingSeconds;  // that date when it reads as dd.mm.yyyy
  std::string installationDate;
  std::optional<std::int64_t> installationSeconds;  // when it is a date the calendar has
  std::string normativeGroup;
  std::string currentGroup;
  std::optional<std::int64_t> normativeCharacteristicNumber;
  std::string characteristicNumber;
  std::optional<double> characteristicValue;
  std::optional<double> resourcePercent;
  std::optional<std::int64_t> resourceYear;
  std::string powerOnTime;  // H:MM:SS
  std::optional<std::int64_t> powerOnSeconds;
  std::string loadTime;
  std::optional<std::int64_t> loadSeconds;
  std::optional<std::int64_t> cycles;
  std::optional<std::int64_t> overloads;  // above 110 %
  std::optional<std::int64_t> overloads110To125;
  std::optional<std::int64_t> overloadsOver125;
  std::string oldestFrameDate;  // dd.mm.yyyy hh:mm:ss of the frame's own bytes
  std::optional<std::int64_t> oldestFrameSeconds;
  std::string newestFrameDate;
  std::optional<std::int64_t> newestFrameSeconds;
  // The episodes of each kind of remark, as the tab "Замечания" counts them.
  std::optional<std::int64_t> severeOverloadEpisodes;
  std::optional<std::int64_t> setupLiftingEpisodes;
  std::optional<std::int64_t> dangerousVoltageEpisodes;
  std::optional<std::int64_t> overloadEpisodes;
  std::optional<std::int64_t> invalidFramesEpisodes;
  std::optional<std::int64_t> clockSetBackEpisodes;
  std::optional<std::int64_t> pauseInCycleEpisodes;

  friend bool operator==(const FleetEntry&, const FleetEntry&) = default;
};

// One member of the row, for the writers that go through all of them: JSON,
// CSV and the index's columns. `name` is the JSON member and the column.
struct EntryField {
  using Member = std::variant<std::string FleetEntry::*, std::int64_t FleetEntry::*,
                              std::optional<std::int64_t> FleetEntry::*, std::optional<double> FleetEntry::*,
                              bool FleetEntry::*, std::vector<Failure> FleetEntry::*>;
  std::string_view name;
  std::string_view heading;  // the CSV heading
  Member member;
};

// clang-format off
inline constexpr std::array<EntryField, 46> kEntryFields = {{
    {"path", "Файл", &FleetEntry::path},
    {"size", "Размер, байт", &FleetEntry::size},
    {"modifiedNs", "Изменён (UTC)", &FleetEntry::modifiedNs},
    {"inode", "Индексный дескриптор", &FleetEntry::inode},
    {"changedNs", "Изменён статус (UTC)", &FleetEntry::changedNs},
    {"imageSum", "Сумма образа", &FleetEntry::imageSum},
    {"contentSha256", "SHA-256 содержимого", &FleetEntry::contentSha256},
    {"form", "Форма", &FleetEntry::form},
    {"accepted", "Принят", &FleetEntry::accepted},
    {"reason", "Причина", &FleetEntry::reason},
    {"failures", "Коды сбоев", &FleetEntry::failures},
    {"craneModel", "Марка крана", &FleetEntry::craneModel},
    {"craneSerial", "Зав. № крана", &FleetEntry::craneSerial},
    {"registrationNumber", "Рег. №", &FleetEntry::registrationNumber},
    {"owner", "Владелец", &FleetEntry::owner},
    {"limiterSerial", "Зав. № ограничителя", &FleetEntry::limiterSerial},
    {"readingDate", "Дата считывания", &FleetEntry::readingDate},
    {"readingSeconds", "Дата считывания, с от 01.01.2000", &FleetEntry::readingSeconds},
    {"installationDate", "Дата установки РП", &FleetEntry::installationDate},
    {"installationSeconds", "Дата установки РП, с от 01.01.2000", &FleetEntry::installationSeconds},
    {"normativeGroup", "Нормативная группа", &FleetEntry::normativeGroup},
    {"currentGroup", "Текущая группа", &FleetEntry::currentGroup},
    {"normativeCharacteristicNumber", "Нормативное характеристическое число", &FleetEntry::normativeCharacteristicNumber},
    {"characteristicNumber", "Текущее характеристическое число", &FleetEntry::characteristicNumber},
    {"characteristicValue", "Текущее характеристическое число, точно", &FleetEntry::characteristicValue},
    {"resourcePercent", "Использовано ресурса, %", &FleetEntry::resourcePercent},
    {"resourceYear", "Прогноз исчерпания ресурса", &FleetEntry::resourceYear},
    {"powerOnTime", "Наработка по включению, ч", &FleetEntry::powerOnTime},
    {"powerOnSeconds", "Наработка по включению, с", &FleetEntry::powerOnSeconds},
    {"loadTime", "Наработка по нагружению, ч", &FleetEntry::loadTime},
    {"loadSeconds", "Наработка по нагружению, с", &FleetEntry::loadSeconds},
    {"cycles", "Количество циклов", &FleetEntry::cycles},
    {"overloads", "Срабатываний по перегрузу", &FleetEntry::overloads},
    {"overloads110To125", "Перегрузок от 110% до 125%", &FleetEntry::overloads110To125},
    {"overloadsOver125", "Перегрузок свыше 125%", &FleetEntry::overloadsOver125},
    {"oldestFrameDate", "Первый кадр", &FleetEntry::oldestFrameDate},
    {"oldestFrameSeconds", "Первый кадр, с от 01.01.2000", &FleetEntry::oldestFrameSeconds},
    {"newestFrameDate", "Последний кадр", &FleetEntry::newestFrameDate},
    {"newestFrameSeconds", "Последний кадр, с от 01.01.2000", &FleetEntry::newestFrameSeconds},
    {"severeOverloadEpisodes", "Замечания: M > 125%", &FleetEntry::severeOverloadEpisodes},
    {"setupLiftingEpisodes", "Замечания: Подъём в режиме настройки", &FleetEntry::setupLiftingEpisodes},
    {"dangerousVoltageEpisodes", "Замечания: Опасное напряжение", &FleetEntry::dangerousVoltageEpisodes},
    {"overloadEpisodes", "Замечания: M > 110%", &FleetEntry::overloadEpisodes},
    {"invalidFramesEpisodes", "Замечания: БРАК более страницы кадров", &FleetEntry::invalidFramesEpisodes},
    {"clockSetBackEpisodes", "Замечания: Часы переведены назад", &FleetEntry::clockSetBackEpisodes},
    {"pauseInCycleEpisodes", "Замечания: Перерыв в цикле более часа", &FleetEntry::pauseInCycleEpisodes},
}};
// clang-format on

// The members that count each kind's episodes, in the order of the kinds.
inline constexpr std::array<std::optional<std::int64_t> FleetEntry::*, kRemarkKindCount> kRemarkCountMembers = {
    &FleetEntry::severeOverloadEpisodes, &FleetEntry::setupLiftingEpisodes, &FleetEntry::dangerousVoltageEpisodes,
    &FleetEntry::overloadEpisodes,       &FleetEntry::invalidFramesEpisodes, &FleetEntry::clockSetBackEpisodes,
    &FleetEntry::pauseInCycleEpisodes,
};

// Whether `whole` is `first` followed by `second`.
constexpr bool IsJoined(std::string_view whole, std::string_view first, std::string_view second) {
  return whole.size() == first.size() + second.size() && whole.starts_with(first) && whole.ends_with(second);
}

// Each kind's count is named after the kind: its key and "Episodes", under
// "Замечания: " and its text.
constexpr bool RemarkCountsNamedAfterTheirKinds() {
  for (std::size_t k = 0; k < kRemarkKindCount; ++k) {
    const EntryField& field = kEntryFields[kEntryFields.size() - kRemarkKindCount + k];
    const RemarkKindRow& kind = kRemarkKinds[k];
    if (field.member != EntryField::Member(kRemarkCountMembers[k])) return false;
    if (!IsJoined(field.name, kind.key, "Episodes")) return false;
    if (!IsJoined(field.heading, "Замечания: ", kind.text)) return false;
  }
  return true;
}
static_assert(RemarkCountsNamedAfterTheirKinds(), "the last fields count the kinds of remark, in their order");

// The room reading a file into a row needs, made once and used for every
// file one thread reads: no file of a fleet allocates its 8 MB anew.
struct FleetWorkspace {
  RecorderImage image;
  FrameTimeline timeline;
  RemarkList remarks;
};

// The row's failures, and their messages for people.
void SetFailures(FleetEntry& entry, std::vector<Failure> failures);

// The file read into the workspace's image once, checked as the open command
// checks the first file after start-up (a raw dump is completed with an empty
// operator record), and, when accepted, decoded into the row. Its identity is
// the SHA-256 of the bytes read (OpenSSL's libcrypto): the native build's
// alone, as the scan that reads folders of files.
FleetEntry ReadFleetEntry(const FileStamp& file, FleetWorkspace& workspace);

// The values of an image already read into the workspace and accepted:
// everything but the file's stamp and verdict. A record failing in both
// copies adds its failure and leaves its values empty.
void DecodeFleetEntry(FleetWorkspace& workspace, FleetEntry& entry);

}  // namespace em5::fleet
