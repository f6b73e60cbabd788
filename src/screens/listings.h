// The listings em5 gives of an image, each described once (screens/listing.h):
// the frames and the overload records in index order, the working cycles and
// the counts by load range along the frames in time order, the remarks'
// episodes and kinds, and the hits of the event search. em5-cli writes them
// as a table, CSV, JSON, JSON Lines and a spreadsheet; the window exports
// them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/cycle_list.h"
#include "analysis/remarks.h"
#include "image/frame.h"
#include "image/frame_texts.h"
#include "image/overload.h"
#include "screens/image_facts.h"
#include "screens/listing.h"
#include "screens/vocabulary.h"

namespace em5::listing {

// Frame n of the ring; one that fails its check keeps its number alone.
struct FrameRow {
  // The frame's number in the ring, as asked for; it is shown even when the frame fails its check.
  std::uint32_t index = 0;
  // Whether the frame's bytes pass their check; a false one keeps only the listing's first
  // keptColumns.
  bool valid = false;
  // Decoded only when valid; otherwise it is left value-initialized.
  OperationalFrame frame;
};
// Reads frame n of the image and decodes it only if it passes its check.
FrameRow FrameRowAt(const RecorderImage& image, std::uint32_t n);

// Overload record k of the image; as with FrameRow, a record that fails its check keeps only its
// index and validity.
struct OverloadRow {
  std::uint32_t index = 0;
  bool valid = false;
  // Decoded only when valid.
  OverloadRecord record;
};
OverloadRow OverloadRowAt(const RecorderImage& image, std::uint32_t k);

// Cycle `number` of the ring in time order (1 for the first), with its first frame.
struct CycleRow {
  // Not owned; the image must outlive the row, because the table text reads it again.
  const RecorderImage* image = nullptr;
  // Not owned; the cycle this points to must outlive the row.
  const WorkingCycle* cycle = nullptr;
  // Counted from 1 in time order, and shown in the first column.
  std::size_t number = 0;
  // The cycle's first frame, decoded once when the row is made, for the start column's clock.
  OperationalFrame first;
  // No check applies to a cycle, so every row keeps all its columns.
  bool valid = true;
};
CycleRow CycleRowOf(const RecorderImage& image, const WorkingCycle& cycle, std::size_t number);

// A load range's cycles in the ring beside the recorder's own count.
struct LoadRangeRow {
  // Not owned; read for the ring's counts and for the recorder's counters.
  const ImageFacts* facts = nullptr;
  // An index into kLoadSpectrumRows and into both count arrays, so it must be below their sizes.
  std::size_t range = 0;
  // Nothing sets it false, so every load range row keeps all three columns.
  bool valid = true;
};

// An episode ranked `rank` (1 for the worst), with its peak frame.
struct EpisodeRow {
  // Not owned; the facts give the image that the start, end and peak frames are read from.
  const ImageFacts* facts = nullptr;
  // Not owned; it must outlive the row.
  const Episode* episode = nullptr;
  std::size_t rank = 0;
  // The peak frame, decoded once; the peak columns read it and give none for kinds without a peak
  // frame.
  OperationalFrame peak;
  bool valid = true;
};
EpisodeRow EpisodeRowOf(const ImageFacts& facts, const Episode& episode, std::size_t rank);

// A kind of remark with its episodes, and its worst one's peak as the tab words it.
struct RemarkKindLine {
  // Not owned; its image supplies the frames for the first and last dates.
  const ImageFacts* facts = nullptr;
  // Not owned; gives the kind's key, text and reason, and the kind whose episodes are counted.
  const RemarkKindRow* kind = nullptr;
  // Owned here, so the Worst cell's view of it stays good for as long as the line lives.
  std::string worst;
  bool valid = true;
};
// Words the worst episode once, as the worst column of the remarks-by-kind tab has it.
RemarkKindLine RemarkKindLineOf(const ImageFacts& facts, const RemarkKindRow& kind);

// Where an event of a kind begins.
struct HitRow {
  std::string_view kind;  // its key (EventKindRow::key)
  // The frame number the search found.
  std::uint32_t frame = 0;
  // That frame, decoded, for the time column.
  OperationalFrame found;
  bool valid = true;
};
// Decodes the found frame; the kind is kept as a view, not copied.
HitRow HitRowOf(const RecorderImage& image, std::string_view kind, std::uint32_t frame);

// The clock of a frame's own date and time bytes.
constexpr Clock FrameClock(const OperationalFrame& frame) {
  // The year byte counts from 2000, so a year byte of 24 gives 2024; all bytes are taken as they
  // are, whether the date is real or not.
  return ClockOfBytes(frame.year, frame.month, frame.day, frame.hour, frame.minute, frame.second);
}

// What the columns take from a frame.
namespace frame_cells {
// Keeps the raw hundredths or tenths; the column's decimals say where the point goes.
constexpr Cell Scaled(std::int16_t value) { return WholeCell(value); }
// `bit` is a mask, not a position: 0x40 tests bit 6.
constexpr Cell StatusBit(std::uint8_t status, std::uint8_t bit) { return FlagCell((status & bit) != 0); }
// The masks of status bits 6 and 7.
inline constexpr std::uint8_t kStatusBit6 = 0x40;
inline constexpr std::uint8_t kStatusBit7 = 0x80;
// The voltage table's text for status bits 0 to 2; none for no line (0) and for 7, which has no text.
constexpr Cell VoltageCell(std::uint8_t status) {
  const std::uint8_t code = VoltageCode(status);
  // A code of 0, or one past the end of the table, gives none instead of reading outside
  // kVoltageTexts.
  return code == 0 || code >= kVoltageTexts.size() ? NoCell() : TextCell(kVoltageTexts[code]);
}
// "НАСТРОЙКА" or "ВЫБОР РЕЖИМА"; none for neither.
constexpr Cell ModeCell(std::uint8_t status) {
  // Setup is tested first, so it wins where both setup and mode selection hold.
  if (InSetupMode(status)) return TextCell(kSetupText);
  return InModeSelection(status) ? TextCell(kModeSelectionText) : NoCell();
}
}  // namespace frame_cells

// clang-format off
inline constexpr Listing<FrameRow, 29> kFrameListing{{{
    {"index", "Номер кадра", Kind::Whole, 0, [](const FrameRow& r) { return WholeCell(r.index); }},
    {"valid", "Контрольная сумма", Kind::Flag, 0, [](const FrameRow& r) { return FlagCell(r.valid); }, nullptr,
     "НОРМА", "БРАК"},
    {"time", "Дата и время", Kind::DateTime, 0, [](const FrameRow& r) { return ClockCell(FrameClock(r.frame)); }},
    {"boomAngleDeg", "Угол стрелы (гр)", Kind::Scaled, 2, [](const FrameRow& r) { return frame_cells::Scaled(r.frame.boomAngle); }},
    {"boomLengthM", "Длина стрелы (м)", Kind::Scaled, 2, [](const FrameRow& r) { return frame_cells::Scaled(r.frame.boomLength); }},
    {"radiusM", "Вылет (м)", Kind::Scaled, 2, [](const FrameRow& r) { return frame_cells::Scaled(r.frame.radius); }},
    {"loadSensorBar", "Датчик нагрузки (бар)", Kind::Scaled, 2, [](const FrameRow& r) { return frame_cells::Scaled(r.frame.loadSensor); }},
    {"massT", "Масса груза (т)", Kind::Scaled, 2, [](const FrameRow& r) { return frame_cells::Scaled(r.frame.loadMass); }},
    {"azimuthDeg", "Азимут (гр)", Kind::Scaled, 1, [](const FrameRow& r) { return frame_cells::Scaled(r.frame.azimuth); }},
    {"windMps", "Ветер (м/с)", Kind::Scaled, 1, [](const FrameRow& r) { return frame_cells::Scaled(r.frame.wind); }},
    {"tempC", "Температура (гр)", Kind::Whole, 0, [](const FrameRow& r) { return WholeCell(r.frame.temperature); }},
    {"modeTable", "Таблица режима", Kind::Whole, 0, [](const FrameRow& r) { return WholeCell(r.frame.modeTable); }},
    {"reeving", "Запасовка", Kind::Whole, 0, [](const FrameRow& r) { return WholeCell(r.frame.reeving); }},
    {"loadPercent", "Загрузка (%)", Kind::Whole, 0, [](const FrameRow& r) { return WholeCell(r.frame.loadPercent); }},
    {"voltageClass", "Класс напряжения", Kind::Whole, 0, [](const FrameRow& r) { return WholeCell(VoltageCode(r.frame.status)); }},
    {"voltageText", "Опасное напряжение", Kind::Text, 0, [](const FrameRow& r) { return frame_cells::VoltageCell(r.frame.status); }},
    {"modeText", "Работа в настройке", Kind::Text, 0, [](const FrameRow& r) { return frame_cells::ModeCell(r.frame.status); }},
    {"setupMode", "Настройка (бит 3 БОС снят)", Kind::Flag, 0, [](const FrameRow& r) { return FlagCell(InSetupMode(r.frame.status)); }},
    {"modeSelection", "Выбор режима (бит 4 вне настройки)", Kind::Flag, 0, [](const FrameRow& r) { return FlagCell(InModeSelection(r.frame.status)); }},
    {"modeSelectionBit", "БОС (бит 4)", Kind::Flag, 0, [](const FrameRow& r) { return frame_cells::StatusBit(r.frame.status, kModeSelectionBit); }},
    {"cycle", "Цикл (бит 5 БОС)", Kind::Flag, 0, [](const FrameRow& r) { return FlagCell(InCycle(r.frame.status)); }},
    {"statusBit6", "БОС (бит 6)", Kind::Flag, 0, [](const FrameRow& r) { return frame_cells::StatusBit(r.frame.status, frame_cells::kStatusBit6); }},
    {"statusBit7", "БОС (бит 7)", Kind::Flag, 0, [](const FrameRow& r) { return frame_cells::StatusBit(r.frame.status, frame_cells::kStatusBit7); }},
    {"outputs1", "Выходы 1", Kind::Bits, 0, [](const FrameRow& r) { return WholeCell(r.frame.outputs1); }},
    {"outputs2", "Выходы 2", Kind::Bits, 0, [](const FrameRow& r) { return WholeCell(r.frame.outputs2); }},
    {"levers", "Рукоятки", Kind::Bits, 0, [](const FrameRow& r) { return WholeCell(r.frame.levers); }},
    {"inputs1", "Входы 1", Kind::Bits, 0, [](const FrameRow& r) { return WholeCell(r.frame.inputs1); }},
    {"inputs2", "Входы 2", Kind::Bits, 0, [](const FrameRow& r) { return WholeCell(r.frame.inputs2); }},
    {"message", "Сообщения", Kind::Whole, 0, [](const FrameRow& r) { return WholeCell(r.frame.message); }},
}}, "Кадры", 2};

// The seven columns of an overload record. The final 2 means a record that fails its check keeps
// only its index and validity, as in the frame listing. Its date is a Date made from the record's
// bytes, with no time of day.
inline constexpr Listing<OverloadRow, 7> kOverloadListing{{{
    {"index", "Номер записи", Kind::Whole, 0, [](const OverloadRow& r) { return WholeCell(r.index); }},
    {"valid", "Контрольная сумма", Kind::Flag, 0, [](const OverloadRow& r) { return FlagCell(r.valid); }, nullptr,
     "НОРМА", "БРАК"},
    {"date", "Дата", Kind::Date, 0, [](const OverloadRow& r) { return ClockCell(ClockOfBytes(r.record.year, r.record.month, r.record.day)); }},
    {"loadPercent", "Загрузка (%)", Kind::Whole, 0, [](const OverloadRow& r) { return WholeCell(r.record.loadPercent); }},
    {"ratedLoadT", "Номинальный груз (т)", Kind::Scaled, 2, [](const OverloadRow& r) { return WholeCell(r.record.ratedLoad); }},
    {"radiusM", "Вылет (м)", Kind::Scaled, 2, [](const OverloadRow& r) { return WholeCell(r.record.radius); }},
    {"modeTable", "Таблица режима", Kind::Whole, 0, [](const OverloadRow& r) { return WholeCell(r.record.modeTable); }},
}}, "Перегрузки", 2};
// clang-format on

// The cells of the tab "Циклы", for a table.
std::string CycleShownText(const CycleRow& row, std::size_t column, std::string_view decimalSeparator);
// Gives a function of the shape Column::shown takes, with the tab's column number fixed at compile
// time. That lets a listing row name CycleShown<3> where a plain function pointer is needed.
template <std::size_t Column>
std::string CycleShown(const CycleRow& row, std::string_view decimalSeparator) {
  // The listing passes each column's own position here, such as CycleShown<3> for start, its
  // fourth column.
  return CycleShownText(row, Column, decimalSeparator);
}

// clang-format off
inline constexpr Listing<CycleRow, 9> kCycleListing{{{
    {"number", "№", Kind::Whole, 0, [](const CycleRow& r) { return WholeCell(static_cast<std::int64_t>(r.number)); }},
    {"firstFrame", "Первый кадр", Kind::Whole, 0, [](const CycleRow& r) { return WholeCell(r.cycle->firstFrame); }},
    {"lastFrame", "Последний кадр", Kind::Whole, 0, [](const CycleRow& r) { return WholeCell(r.cycle->lastFrame); }},
    {"start", "Начало", Kind::DateTime, 0, [](const CycleRow& r) { return ClockCell(FrameClock(r.first)); }, CycleShown<3>},
    {"durationSeconds", "Длительность", Kind::Duration, 0, [](const CycleRow& r) { return WholeCell(r.cycle->duration); }, CycleShown<4>},
    {"peakLoadPercent", "Загрузка max (%)", Kind::Whole, 0, [](const CycleRow& r) { return WholeCell(r.cycle->peakLoadPercent); }},
    {"peakMassT", "Масса max (т)", Kind::Scaled, 2, [](const CycleRow& r) { return WholeCell(r.cycle->peakMass); }, CycleShown<6>},
    {"radiusAtPeakM", "Вылет при max (м)", Kind::Scaled, 2, [](const CycleRow& r) { return WholeCell(r.cycle->radiusAtPeak); }, CycleShown<7>},
    {"modeTable", "Таблица режима", Kind::Whole, 0, [](const CycleRow& r) { return WholeCell(r.cycle->modeTable); }},
}}, "Циклы"};
// clang-format on

Cell LoadRangeCell(const LoadRangeRow& row);
// The ring's cycles counted for this load range.
Cell RingCyclesCell(const LoadRangeRow& row);
// None for an image that was not accepted: its counters are never decoded.
Cell RecorderCyclesCell(const LoadRangeRow& row);

// Three columns for each load range; every row is valid, so no column is ever dropped.
inline constexpr Listing<LoadRangeRow, 3> kLoadRangeListing{{{
    {"loadRange", "Диапазон нагрузки", Kind::Text, 0, LoadRangeCell},
    {"ringCycles", "Циклов в кольце кадров", Kind::Whole, 0, RingCyclesCell},
    {"recorderCycles", "Счётчик РП", Kind::Whole, 0, RecorderCyclesCell},
}}, "Диапазоны нагрузки"};

// What the columns take from an episode; the peak's values are none for a
// kind without a peak frame, a measure none where it is another kind's.
namespace episode_cells {
// The kind's key, for programs.
Cell Kind(const EpisodeRow& row);
// The kind's text, for people.
Cell KindText(const EpisodeRow& row);
// The clock of the episode's start frame, taken from that frame's own bytes.
Cell Start(const EpisodeRow& row);
// The clock of the episode's end frame.
Cell End(const EpisodeRow& row);
// `value` is passed through as it is; only the kind decides whether it shows.
Cell Peak(const EpisodeRow& row, std::int64_t value);
// The same, for a frame's 16-bit scaled value.
Cell PeakScaled(const EpisodeRow& row, std::int16_t value);
// The peak frame's voltage code, only for a kind measured by voltage class.
Cell VoltageClass(const EpisodeRow& row);
// The voltage table's text for that code, under the same condition.
Cell VoltageText(const EpisodeRow& row);
// The episode's own measure, where its kind is measured by `measure`.
Cell Measure(const EpisodeRow& row, RemarkMeasure measure);
}  // namespace episode_cells

// The cells of the tab "Замечания", for a table.
std::string EpisodeShownText(const EpisodeRow& row, std::size_t column, std::string_view decimalSeparator);
// Works as CycleShown does, but the tab numbers its columns its own way. Start is listing column 5
// yet uses EpisodeShown<2>, duration is column 7 with <3>, and inCycle is column 15 with <12>.
template <std::size_t Column>
std::string EpisodeShown(const EpisodeRow& row, std::string_view decimalSeparator) {
  // Passes on the tab's column number, not the listing position.
  return EpisodeShownText(row, Column, decimalSeparator);
}

// clang-format off
inline constexpr Listing<EpisodeRow, 21> kEpisodeListing{{{
    {"rank", "№", Kind::Whole, 0, [](const EpisodeRow& r) { return WholeCell(static_cast<std::int64_t>(r.rank)); }},
    {"kind", "Вид (код)", Kind::Text, 0, episode_cells::Kind},
    {"kindText", "Вид замечания", Kind::Text, 0, episode_cells::KindText},
    {"firstFrame", "Первый кадр", Kind::Whole, 0, [](const EpisodeRow& r) { return WholeCell(r.episode->firstFrame); }},
    {"lastFrame", "Последний кадр", Kind::Whole, 0, [](const EpisodeRow& r) { return WholeCell(r.episode->lastFrame); }},
    {"start", "Начало", Kind::DateTime, 0, episode_cells::Start, EpisodeShown<2>},
    {"end", "Конец", Kind::DateTime, 0, episode_cells::End},
    {"durationSeconds", "Длительность", Kind::Duration, 0, [](const EpisodeRow& r) { return WholeCell(r.episode->duration()); }, EpisodeShown<3>},
    {"peakFrame", "Кадр пика", Kind::Whole, 0, [](const EpisodeRow& r) { return WholeCell(r.episode->peakFrame); }},
    {"loadPercent", "Загрузка (%)", Kind::Whole, 0, [](const EpisodeRow& r) { return episode_cells::Peak(r, r.peak.loadPercent); }},
    {"massT", "Масса (т)", Kind::Scaled, 2, [](const EpisodeRow& r) { return episode_cells::PeakScaled(r, r.peak.loadMass); }},
    {"radiusM", "Вылет (м)", Kind::Scaled, 2, [](const EpisodeRow& r) { return episode_cells::PeakScaled(r, r.peak.radius); }},
    {"boomLengthM", "Длина стрелы (м)", Kind::Scaled, 2, [](const EpisodeRow& r) { return episode_cells::PeakScaled(r, r.peak.boomLength); }},
    {"boomAngleDeg", "Угол стрелы (гр)", Kind::Scaled, 2, [](const EpisodeRow& r) { return episode_cells::PeakScaled(r, r.peak.boomAngle); }},
    {"modeTable", "Таблица режима", Kind::Whole, 0, [](const EpisodeRow& r) { return episode_cells::Peak(r, r.peak.modeTable); }},
    {"inCycle", "Цикл", Kind::Flag, 0, [](const EpisodeRow& r) { return FlagCell(r.episode->inCycle); }, EpisodeShown<12>},
    {"voltageClass", "Класс напряжения", Kind::Whole, 0, episode_cells::VoltageClass},
    {"voltageText", "Опасное напряжение", Kind::Text, 0, episode_cells::VoltageText},
    {"invalidFrames", "Испорченных кадров", Kind::Whole, 0, [](const EpisodeRow& r) { return episode_cells::Measure(r, RemarkMeasure::InvalidFrames); }},
    {"setBackSeconds", "Часы переведены назад на", Kind::Duration, 0, [](const EpisodeRow& r) { return episode_cells::Measure(r, RemarkMeasure::SecondsBack); }},
    {"pauseSeconds", "Перерыв", Kind::Duration, 0, [](const EpisodeRow& r) { return episode_cells::Measure(r, RemarkMeasure::PauseSeconds); }},
}}, "Замечания"};
// clang-format on

namespace kind_cells {
// How many episodes the kind has.
Cell Episodes(const RemarkKindLine& line);
// The sum of their durations in seconds, with 0 for no episodes.
Cell TotalDuration(const RemarkKindLine& line);
// The worst episode as the tab words it, or none where the line holds no text.
Cell Worst(const RemarkKindLine& line);
// The start date of the first of the kind's episodes, or none when it has no episodes.
Cell FirstDate(const RemarkKindLine& line);
// The end date of the last of them, or none when it has no episodes.
Cell LastDate(const RemarkKindLine& line);
}  // namespace kind_cells

// clang-format off
inline constexpr Listing<RemarkKindLine, 8> kRemarkKindListing{{{
    {"kind", "Вид (код)", Kind::Text, 0, [](const RemarkKindLine& l) { return TextCell(l.kind->key); }},
    {"kindText", "Вид замечания", Kind::Text, 0, [](const RemarkKindLine& l) { return TextCell(l.kind->text); }},
    {"episodeCount", "Эпизодов", Kind::Whole, 0, kind_cells::Episodes},
    {"totalDurationSeconds", "Общая длительность", Kind::Duration, 0, kind_cells::TotalDuration},
    {"worst", "Худший эпизод", Kind::Text, 0, kind_cells::Worst},
    {"firstDate", "Первый", Kind::Date, 0, kind_cells::FirstDate},
    {"lastDate", "Последний", Kind::Date, 0, kind_cells::LastDate},
    {"why", "Почему это важно", Kind::Text, 0, [](const RemarkKindLine& l) { return TextCell(l.kind->why); }},
}}, "Виды замечаний"};

// A search hit gives three columns: the condition's key, the frame, and that frame's time. Like
// every listing here, it is checked against the vocabulary by the static_assert below.
inline constexpr Listing<HitRow, 3> kHitListing{{{
    {"kind", "Условие (код)", Kind::Text, 0, [](const HitRow& r) { return TextCell(r.kind); }},
    {"frame", "Номер кадра", Kind::Whole, 0, [](const HitRow& r) { return WholeCell(r.frame); }},
    {"time", "Дата и время", Kind::DateTime, 0, [](const HitRow& r) { return ClockCell(FrameClock(r.found)); }},
}}, "Результаты поиска"};
// clang-format on

static_assert(vocabulary::SpeaksTheVocabulary(kFrameListing) && vocabulary::SpeaksTheVocabulary(kOverloadListing) &&
                  vocabulary::SpeaksTheVocabulary(kCycleListing) && vocabulary::SpeaksTheVocabulary(kLoadRangeListing) &&
                  vocabulary::SpeaksTheVocabulary(kEpisodeListing) &&
                  vocabulary::SpeaksTheVocabulary(kRemarkKindListing) && vocabulary::SpeaksTheVocabulary(kHitListing),
              "every column is named and typed as the vocabulary has it");

}  // namespace em5::listing
