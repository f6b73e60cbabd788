// The tab "График": the frames in time order along the x axis (one step per
// valid frame, a pause of more than an hour drawn as a break), the traces the
// user switches on and off, and bands under them for the kinds of event of
// the search and for working cycles. Control names, places, traces and bands
// in constant tables, and what the plot draws from the session.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/event_search.h"
#include "analysis/frame_timeline.h"
#include "image/frame.h"
#include "image/recorder_image.h"
#include "screens/geometry.h"

namespace em5 {

namespace plot_tab {
inline constexpr std::string_view kPlot = "Plot_Frames";
inline constexpr Rect kPlotPlace{.x = 160, .y = 4, .width = 786, .height = 563};
// The trace switches stand one under another at the left, the band legend below them.
inline constexpr Point kFirstSwitch{.x = 8, .y = 8};
inline constexpr int kSwitchPitch = 22;
inline constexpr int kSwitchWidth = 148;
inline constexpr int kLegendGap = 16;
}  // namespace plot_tab

// A field of the frame drawn as a line, with its scale to the unit of its caption.
struct PlotTrace {
  std::string_view name;  // its switch
  std::string_view caption;
  std::size_t field;
  bool isByte;  // an unsigned byte; otherwise a signed 16-bit field
  double scale;
  bool onAtStart;
  std::uint32_t colour;  // 0xRRGGBB
};

// clang-format off
inline constexpr std::array<PlotTrace, 7> kPlotTraces = {{
    {.name = "CheckBox_Load", .caption = "Загрузка, %", .field = frame_field::kLoadPercent, .isByte = true, .scale = 1, .onAtStart = true, .colour = 0xC00000},
    {.name = "CheckBox_Mass", .caption = "Масса груза, т", .field = frame_field::kLoadMass, .isByte = false, .scale = 0.01, .onAtStart = true, .colour = 0x000080},
    {.name = "CheckBox_Radius", .caption = "Вылет, м", .field = frame_field::kRadius, .isByte = false, .scale = 0.01, .onAtStart = false, .colour = 0x008000},
    {.name = "CheckBox_Length", .caption = "Длина стрелы, м", .field = frame_field::kBoomLength, .isByte = false, .scale = 0.01, .onAtStart = false, .colour = 0x806000},
    {.name = "CheckBox_Angle", .caption = "Угол стрелы, гр", .field = frame_field::kBoomAngle, .isByte = false, .scale = 0.01, .onAtStart = false, .colour = 0x800080},
    {.name = "CheckBox_Wind", .caption = "Ветер, м/с", .field = frame_field::kWind, .isByte = false, .scale = 0.1, .onAtStart = false, .colour = 0x008080},
    {.name = "CheckBox_Temp", .caption = "Температура, гр", .field = frame_field::kTemperature, .isByte = true, .scale = 1, .onAtStart = false, .colour = 0x606060},
}};
// clang-format on

double TraceValue(const PlotTrace& trace, FrameBytes frame);

// A band under the traces: the stretches of frames in time order for which
// its test holds, one lane each.
struct PlotBand {
  std::string_view caption;
  std::optional<EventKind> event;  // none: the working cycles (status bit 5)
  std::uint32_t colour;
};

inline constexpr std::array<PlotBand, 6> kPlotBands = {{
    {.caption = "M > 110%", .event = EventKind::LoadAbove110, .colour = 0xFF9090},
    {.caption = "M от 120%", .event = EventKind::LoadFrom120, .colour = 0xE00000},
    {.caption = "Включение питания", .event = EventKind::PowerOn, .colour = 0x4060FF},
    {.caption = "Опасное напряжение", .event = EventKind::DangerousVoltage, .colour = 0xFF8000},
    {.caption = "Работа в настройке", .event = EventKind::SetupMode, .colour = 0xA0A000},
    {.caption = "Цикл", .event = std::nullopt, .colour = 0x60C060},
}};

bool InBand(const PlotBand& band, FrameBytes frame);

// A stretch of positions in time order, both ends included.
struct PositionRun {
  std::uint32_t first = 0;
  std::uint32_t last = 0;
  friend bool operator==(const PositionRun&, const PositionRun&) = default;
};

// The stretches of the timeline whose frames are in the band; a break ends one.
std::vector<PositionRun> BandRuns(const RecorderImage& image, std::span<const TimedFrame> timeline,
                                  const PlotBand& band);

// The positions after which the timeline breaks (the next frame lies more
// than an hour later, or earlier).
std::vector<std::uint32_t> BreakPositions(std::span<const TimedFrame> timeline);

// The position of frame n in the timeline, none for a frame left out.
std::optional<std::uint32_t> PositionOfFrame(std::span<const TimedFrame> timeline, std::uint32_t n);

// The label of an x position: the frame's date and time as the viewer writes
// them, on two lines; empty outside the timeline.
std::string PositionLabel(const RecorderImage& image, std::span<const TimedFrame> timeline, double position);

}  // namespace em5
