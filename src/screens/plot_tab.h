// The tab "График": the frames in time order along the x axis (one step per
// valid frame, a pause of more than an hour drawn as a break), the traces the
// user switches on and off, and bands under them for the kinds of event of
// the search and for working cycles. Control names, places, traces and bands
// in constant tables, and what the plot draws from one image.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/event_kinds.h"
#include "analysis/frame_timeline.h"
#include "image/frame.h"
#include "image/recorder_image.h"
#include "screens/geometry.h"
#include "screens/range_dialog.h"
#include "screens/image_facts.h"

namespace em5 {

namespace plot_tab {
inline constexpr std::string_view kPlot = "Plot_Frames";
// The marks over the plot area: the frames the frame viewer shows (a second
// mark where they straddle the ring's start), the selected span.
inline constexpr std::array<std::string_view, 2> kViewerMarks = {"Mark_Viewer", "Mark_ViewerWrapped"};
inline constexpr std::string_view kSpanMark = "Mark_Span";
// Above the plot, shown while it draws a file that was not accepted.
inline constexpr std::string_view kNoteLabel = "Label_PlotNote";

// How the plot is worked, in its tooltip.
inline constexpr std::string_view kHint =
    "Колесо — масштаб, перетаскивание — сдвиг, двойной щелчок — всё кольцо, щелчок — кадр в просмотре.\n"
    "Shift + перетаскивание — выделить отрезок для оперативной информации или экспорта в CSV; "
    "правая кнопка — снова меню выделенного отрезка.\n"
    "С клавиатуры: ← → — сдвиг, + − — масштаб, Home — всё кольцо, Shift + ← → — выделить отрезок, "
    "Enter — меню отрезка (без отрезка — кадр в середине в просмотре), Esc — снять выделение.";
}  // namespace plot_tab

// The value axes, one per unit: load against the right one, every other
// trace against one at the left, outward in this order; an axis shows while
// a trace drawn against it does.
enum class PlotAxis : std::uint8_t { Percent, Tonnes, Metres, Degrees, MetresPerSecond, Celsius };
inline constexpr std::array<std::string_view, 6> kPlotAxisCaptions = {
    "Загрузка, %", "Масса, т", "Вылет, длина стрелы, м", "Угол, гр", "Ветер, м/с", "Температура, °C",
};

// A field of the frame drawn as a line, with its scale to the unit of its caption.
struct PlotTrace {
  std::string_view name;    // its switch
  std::string_view option;  // its name in em5-cli plot --traces
  std::string_view caption;
  std::size_t field;
  bool isByte;  // an unsigned byte; otherwise a signed 16-bit field
  double scale;
  PlotAxis axis;
  bool onAtStart;
  std::uint32_t colour;  // 0xRRGGBB
};

// clang-format off
inline constexpr std::array<PlotTrace, 7> kPlotTraces = {{
    {.name = "CheckBox_Load", .option = "load", .caption = "Загрузка, %", .field = frame_field::kLoadPercent, .isByte = true, .scale = 1, .axis = PlotAxis::Percent, .onAtStart = true, .colour = 0xC00000},
    {.name = "CheckBox_Mass", .option = "mass", .caption = "Масса груза, т", .field = frame_field::kLoadMass, .isByte = false, .scale = 0.01, .axis = PlotAxis::Tonnes, .onAtStart = true, .colour = 0x000080},
    {.name = "CheckBox_Radius", .option = "radius", .caption = "Вылет, м", .field = frame_field::kRadius, .isByte = false, .scale = 0.01, .axis = PlotAxis::Metres, .onAtStart = false, .colour = 0x008000},
    {.name = "CheckBox_Length", .option = "length", .caption = "Длина стрелы, м", .field = frame_field::kBoomLength, .isByte = false, .scale = 0.01, .axis = PlotAxis::Metres, .onAtStart = false, .colour = 0x806000},
    {.name = "CheckBox_Angle", .option = "angle", .caption = "Угол стрелы, гр", .field = frame_field::kBoomAngle, .isByte = false, .scale = 0.01, .axis = PlotAxis::Degrees, .onAtStart = false, .colour = 0x800080},
    {.name = "CheckBox_Wind", .option = "wind", .caption = "Ветер, м/с", .field = frame_field::kWind, .isByte = false, .scale = 0.1, .axis = PlotAxis::MetresPerSecond, .onAtStart = false, .colour = 0x008080},
    {.name = "CheckBox_Temp", .option = "temp", .caption = "Температура, °C", .field = frame_field::kTemperature, .isByte = true, .scale = 1, .axis = PlotAxis::Celsius, .onAtStart = false, .colour = 0x606060},
}};
// clang-format on

double TraceValue(const PlotTrace& trace, FrameBytes frame);

// Above the plot of a file that was not accepted, whose frames the frame
// viewer does not show: "Файл B.bin не принят (файл поврежден или изменен).
// Щелчок не переводит просмотр кадров." Empty for an accepted file.
std::string PlotNoteText(const ImageFacts& facts);

// The trace an em5-cli option name stands for, none for any other word.
std::optional<std::size_t> TraceNamed(std::string_view option);

// The first and the last second of a stretch of time, as seconds since
// 01.01.2000 (as FrameSeconds counts them).
struct TimeSpan {
  std::int64_t first = 0;
  std::int64_t last = 0;
};

// A date "dd.mm.yyyy" (the whole day) or a date and time "dd.mm.yyyy hh:mm"
// (the whole minute); none for any other text or a day that does not exist.
std::optional<TimeSpan> ParsePlotTime(std::string_view text);

// A band under the traces: the stretches of frames in time order for which
// its test holds, one lane each, captioned as the search's condition list
// names its kind of event, with the same hint.
struct PlotBand {
  std::string_view caption;
  std::string_view hint;
  std::optional<EventKind> event;  // none: the working cycles (status bit 5)
  std::uint32_t colour;
};

// The working cycles' band, in the last lane.
inline constexpr PlotBand kCycleBand{
    .caption = "Цикл", .hint = "Бит 5 состояния: рабочий цикл", .event = std::nullopt, .colour = 0x60C060};

// A lane for each kind of event, in the order of the condition list, captioned
// and hinted as the search's list does, then the working cycles.
constexpr std::array<PlotBand, kEventKindRows.size() + 1> PlotBands() {
  std::array<PlotBand, kEventKindRows.size() + 1> bands{};
  for (std::size_t i = 0; i < kEventKindRows.size(); ++i) {
    const EventKindRow& row = kEventKindRows[i];
    bands[i] = {.caption = row.text, .hint = row.hint, .event = row.kind, .colour = row.laneColour};
  }
  bands.back() = kCycleBand;
  return bands;
}
inline constexpr std::array<PlotBand, kEventKindRows.size() + 1> kPlotBands = PlotBands();

bool InBand(const PlotBand& band, FrameBytes frame);

// A stretch of positions in time order, both ends included.
struct PositionRun {
  std::uint32_t first = 0;
  std::uint32_t last = 0;
  friend bool operator==(const PositionRun&, const PositionRun&) = default;
};

// Each band's stretches of the image's timeline, in the order of
// kPlotBands; a break ends a stretch. A band of a kind of event the remarks
// share is their episodes, so that its lane shows what the tab "Замечания"
// lists; the others are found in one pass over the frames.
using BandRunLists = std::array<std::vector<PositionRun>, kPlotBands.size()>;
BandRunLists BandRuns(const ImageFacts& facts);

// The positions after which the timeline breaks (the next frame lies more
// than an hour later, or earlier).
std::vector<std::uint32_t> BreakPositions(std::span<const TimedFrame> timeline);

// The position of frame n in the timeline, none for a frame left out.
std::optional<std::uint32_t> PositionOfFrame(std::span<const TimedFrame> timeline, std::uint32_t n);

// The stretches of positions holding the frames from index `first` on,
// `count` of them, that the timeline holds, in position order: one, or two
// where those frames straddle the ring's start (the oldest frame follows
// frame 262143 or the newest); none when the timeline holds none of them.
std::vector<PositionRun> PositionsOfFrames(std::span<const TimedFrame> timeline, std::uint32_t first,
                                           std::uint32_t count);

// The positions from the first to the last frame whose time lies from `from`
// to `to`, both included; none when no frame does.
std::optional<PositionRun> PositionsBetween(std::span<const TimedFrame> timeline, std::int64_t from,
                                            std::int64_t to);

// The index ranges holding the frames of a span of positions, in time
// order: one, or two where the span runs over the end of the ring (from its
// first frame to frame 262143, then from frame 0 to its last frame). Between
// the span's frames they hold only invalid ones, which the timeline leaves out.
std::vector<range_dialog::FrameRange> SpanFrameRanges(std::span<const TimedFrame> timeline, PositionRun span);

// The range dialog's refusal of more than 2,000 frames, counted over all the
// ranges as the dialog counts them (invalid frames included); none when the
// report may be composed.
std::optional<std::string_view> SpanReportRefusal(std::span<const range_dialog::FrameRange> ranges);

// A round date between two times (seconds since 01.01.2000), and its text.
struct DateMark {
  std::int64_t seconds = 0;
  std::string label;
  friend bool operator==(const DateMark&, const DateMark&) = default;
};

// The round dates from `from` to `to` for an axis of time itself: a step of
// days, weeks from a Monday, months or years, the finest that gives no more
// than `mostTicks` marks; each "dd.mm.yyyy".
std::vector<DateMark> DateMarks(std::int64_t from, std::int64_t to, std::size_t mostTicks);

// A mark of the time axis: the first position at which the frames' time has
// reached a round time, labelled with that time.
struct TimeTick {
  std::uint32_t position = 0;
  std::string label;
  friend bool operator==(const TimeTick&, const TimeTick&) = default;
};

// The marks of round times over the positions from `from` to `last` (either
// may lie beyond the timeline): a step of minutes, hours, days, weeks,
// months or years, the finest that does not give more than `mostTicks`
// marks, `mostTicks` being how many labels "00.00.0000" the stretch shown
// holds side by side with a character's margin each; every round time of
// the step is marked whose label stands clear of the one before, a label
// taking room by its longest line. Below a day's step a mark reads "hh:mm", with the date
// "dd.mm.yyyy" on a second line on the first mark and wherever the date
// changed; from a day on it reads the date. A clock set back gives marks as
// a clock set forward does.
std::vector<TimeTick> TimeTicks(std::span<const TimedFrame> timeline, double from, double to, std::size_t mostTicks);

}  // namespace em5
