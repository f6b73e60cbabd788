// The remarks for an inspector: every unsafe episode of a dump, found along
// the frames in time order. An episode of a kind tested frame by frame is a
// run of valid frames for which the kind's condition holds; the invalid
// frames the timeline leaves out do not end it, a break of the timeline (a
// pause of more than an hour, a clock set back) does. The recorder's own
// integrity is judged between neighbours of the timeline instead. The kinds
// stand in one table, in their fixed order of severity.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "analysis/event_search.h"
#include "analysis/frame_timeline.h"
#include "image/frame.h"
#include "image/recorder_image.h"

namespace em5 {

// In the order of severity: the worst first.
enum class RemarkKind : std::uint8_t {
  SevereOverload,
  SetupLifting,
  DangerousVoltage,
  Overload,
  InvalidFrames,
  ClockSetBack,
  PauseInCycle,
};
inline constexpr std::size_t kRemarkKindCount = 7;

// What makes one episode of a kind worse than another: its peak.
enum class RemarkMeasure : std::uint8_t {
  LoadPercent,    // the highest load, in percent of the rated load
  VoltageClass,   // the highest class of line, 1 (ЛЭП 0.22-1кВ) to 5 (ЛЭП 500-750кВ); 0 for none
  InvalidFrames,  // how many frames in a row failed their check
  SecondsBack,    // how far the clock went back
  PauseSeconds,   // how long the recorder wrote nothing
};

// Below this load in percent the hook hangs empty: the empty hook block
// alone weighs a few percent of the rated load at a long radius. It is the
// bound of the load spectrum's first range.
inline constexpr std::uint8_t kLiftedLoadPercent = 10;

// The conditions of the kinds tested frame by frame, on a valid frame.
bool IsSevereOverload(FrameBytes frame);
// Status bit 3 clear (setup mode) while bit 5 marks a working cycle or the
// hook carries a load (kLiftedLoadPercent or more).
bool IsSetupLifting(FrameBytes frame);
bool IsDangerousVoltage(FrameBytes frame);
bool IsOverload(FrameBytes frame);

struct RemarkKindRow {
  RemarkKind kind;
  // Its name for programs: em5-cli's JSON and the fleet row.
  std::string_view key;
  std::string_view text;
  // The event search's kind it shares its condition and text with.
  std::optional<EventKind> event;
  // Whether a valid frame is in an episode; none for the kinds of the
  // recorder's integrity, found between neighbours of the timeline.
  bool (*holds)(FrameBytes frame);
  RemarkMeasure measure;
  // Whether an episode tells if a working cycle ran during it.
  bool tellsCycle;
  // Why an inspector should care.
  std::string_view why;
};

inline constexpr std::array<RemarkKindRow, kRemarkKindCount> kRemarkKinds = {{
    {.kind = RemarkKind::SevereOverload,
     .key = "severeOverload",
     .text = RowOf(EventKind::LoadFrom120).text,
     .event = EventKind::LoadFrom120,
     .holds = IsSevereOverload,
     .measure = RemarkMeasure::LoadPercent,
     .tellsCycle = false,
     .why = "Правило: кадр с загрузкой от 120% номинального груза. Для сравнения: кран испытывают статически "
            "грузом 125% номинального и динамически грузом 110% (ФНП «Правила безопасности опасных "
            "производственных объектов, на которых используются подъемные сооружения»); работа с таким грузом "
            "выходит за грузовую характеристику крана. Запись не показывает, повреждён ли кран: это решает его "
            "обследование."},
    {.kind = RemarkKind::SetupLifting,
     .key = "setupLifting",
     .text = "Подъём в режиме настройки",
     .event = std::nullopt,
     .holds = IsSetupLifting,
     .measure = RemarkMeasure::LoadPercent,
     .tellsCycle = true,
     .why = "Правило: кадр, в котором ограничитель в режиме настройки (бит 3 состояния сброшен), а идёт рабочий "
            "цикл (бит 5) или загрузка от 10% номинального груза. В режиме настройки защита от перегрузки могла "
            "не действовать."},
    {.kind = RemarkKind::DangerousVoltage,
     .key = "dangerousVoltage",
     .text = RowOf(EventKind::DangerousVoltage).text,
     .event = EventKind::DangerousVoltage,
     .holds = IsDangerousVoltage,
     .measure = RemarkMeasure::VoltageClass,
     .tellsCycle = true,
     .why = "Правило: кадр, в котором указатель напряжения ограничителя (биты 0–2 состояния) называет линию "
            "электропередачи; худший эпизод — с линией наибольшего напряжения. Стрела была в опасной зоне линии; "
            "был ли рабочий цикл, показывает столбец «Цикл»."},
    {.kind = RemarkKind::Overload,
     .key = "overload",
     .text = RowOf(EventKind::LoadAbove110).text,
     .event = EventKind::LoadAbove110,
     .holds = IsOverload,
     .measure = RemarkMeasure::LoadPercent,
     .tellsCycle = false,
     .why = "Правило: кадр с загрузкой выше 110% номинального груза — больше груза динамических испытаний крана "
            "(110%, те же ФНП). Эпизод, внутри которого есть эпизод от 120%, в досье считается один раз, с "
            "худшим."},
    {.kind = RemarkKind::InvalidFrames,
     .key = "invalidFrames",
     .text = "БРАК более страницы кадров",
     .event = std::nullopt,
     .holds = nullptr,
     .measure = RemarkMeasure::InvalidFrames,
     .tellsCycle = false,
     .why = "Правило: больше 128 кадров подряд (больше страницы памяти) не прошли проверку контрольной суммы: "
            "запись за этот отрезок потеряна — неисправность памяти регистратора или вмешательство."},
    {.kind = RemarkKind::ClockSetBack,
     .key = "clockSetBack",
     .text = "Часы переведены назад",
     .event = std::nullopt,
     .holds = nullptr,
     .measure = RemarkMeasure::SecondsBack,
     .tellsCycle = false,
     .why = "Правило: время кадра раньше, чем у кадра перед ним. Часы регистратора переводили, и даты записей "
            "вокруг нельзя сравнивать."},
    {.kind = RemarkKind::PauseInCycle,
     .key = "pauseInCycle",
     .text = "Перерыв в цикле более часа",
     .event = std::nullopt,
     .holds = nullptr,
     .measure = RemarkMeasure::PauseSeconds,
     .tellsCycle = false,
     .why = "Правило: больше часа между соседними кадрами одного рабочего цикла. Регистратор не писал, пока шёл "
            "цикл: питание отключали или запись прерывали."},
}};

constexpr bool KindsInTheirOrder() {
  for (std::size_t i = 0; i < kRemarkKinds.size(); ++i) {
    if (static_cast<std::size_t>(kRemarkKinds[i].kind) != i) return false;
  }
  return true;
}
static_assert(KindsInTheirOrder(), "one row for each kind, in the order of severity");

constexpr const RemarkKindRow& RowOf(RemarkKind kind) { return kRemarkKinds[static_cast<std::size_t>(kind)]; }

// Whether an episode's peak is a valid frame of its own, whose values
// (load, mass, radius, boom, mode table) tell of it.
constexpr bool HasPeakFrame(RemarkKind kind) {
  const RemarkMeasure measure = RowOf(kind).measure;
  return measure == RemarkMeasure::LoadPercent || measure == RemarkMeasure::VoltageClass;
}

// The class of line a status byte names, 1 to 5; 0 for no line (bits 0 to 2
// of 0, 6 "РПК" or 7).
constexpr std::uint8_t VoltageClassOf(std::uint8_t status) {
  const std::uint8_t code = VoltageCode(status);
  return code <= 5 ? code : 0;
}

struct Episode {
  RemarkKind kind = RemarkKind::SevereOverload;
  // A frame of it carried status bit 5 (a working cycle).
  bool inCycle = false;
  // Where the peak is: the first frame of the highest value; the first
  // invalid frame of a run; the frame after a clock set back or a pause.
  std::uint32_t peakFrame = 0;
  // Its first and last frame. A run of invalid frames: the first and the
  // last of them; a clock set back or a pause: the frames before and after.
  std::uint32_t firstFrame = 0;
  std::uint32_t lastFrame = 0;
  // Their positions in the timeline; for a run of invalid frames, those of
  // the valid frames around it.
  std::uint32_t firstPosition = 0;
  std::uint32_t lastPosition = 0;
  // Seconds since 01.01.2000 of the frames at those positions.
  std::int64_t start = 0;
  std::int64_t end = 0;
  // The peak, as the kind's measure counts it.
  std::int64_t measure = 0;

  // From the first frame's time to the last one's; 0 for a clock set back.
  std::int64_t duration() const { return end > start ? end - start : 0; }
};
// A ring of many episodes holds a hundred thousand of them: no padding.
static_assert(sizeof(Episode) == 48);

// The valid frames an episode begins and ends with: its own first and last,
// or those around a run of invalid frames.
constexpr std::uint32_t EpisodeStartFrame(const Episode& episode) {
  if (episode.kind != RemarkKind::InvalidFrames) return episode.firstFrame;
  return static_cast<std::uint32_t>((episode.firstFrame + layout::kFrameCount - 1) % layout::kFrameCount);
}
constexpr std::uint32_t EpisodeEndFrame(const Episode& episode) {
  if (episode.kind != RemarkKind::InvalidFrames) return episode.lastFrame;
  return static_cast<std::uint32_t>((episode.lastFrame + 1) % layout::kFrameCount);
}

// Whether `a` is worse than `b`: a kind of higher severity; of one kind the
// higher peak, then the longer, then the earlier along the timeline.
bool IsWorse(const Episode& a, const Episode& b);

// The episodes' indices, the worst first.
std::vector<std::uint32_t> WorstFirstOrder(std::span<const Episode> episodes);

class RemarkList {
 public:
  // Replaces the episodes with those along the timeline of the image, in
  // one pass.
  void Find(const RecorderImage& image, std::span<const TimedFrame> timeline);
  // The same along the ring itself, its frames in time order followed as
  // they are met and not kept: for what needs the episodes alone.
  void FindAlongRing(const RecorderImage& image, std::uint32_t frameWriteIndex);

  // Every episode, kind after kind in the order of severity, each kind's
  // along the timeline.
  std::span<const Episode> episodes() const { return episodes_; }
  std::span<const Episode> of(RemarkKind kind) const;

 private:
  class Finder;
  // Each kind's episodes, found, into episodes_ in the order of severity.
  void Gather();

  // Room of a kind's list kept for the next image; a longer list is given back.
  static constexpr std::size_t kEpisodesKeptRoom = 4096;

  std::vector<Episode> episodes_;
  // Where each kind's episodes begin in episodes_, and their end.
  std::array<std::size_t, kRemarkKindCount + 1> kindStarts_{};
  // Each kind's episodes while the timeline is followed, kept for their room.
  std::array<std::vector<Episode>, kRemarkKindCount> found_;
};

}  // namespace em5
