// The load spectrum tab "Наработка": the panel Panel_N with its three column
// headings and fifteen rows of range caption, bar gauge and count field; the
// texts and bar values an image gives them, and what the tab shows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "image/counters.h"
#include "screens/geometry.h"

namespace em5 {

enum class BarColour { Green, Yellow, Red };

struct LoadSpectrumRow {
  std::string_view caption;
  std::string_view countField;
  std::string_view gauge;
  BarColour colour;
  std::uint32_t initialBar;  // the sample the tab shows before the first image
};

inline constexpr std::array<LoadSpectrumRow, kLoadRangeCount> kLoadSpectrumRows = {{
    {"dP < 10%", "Edit_ON_10", "CGauge_10", BarColour::Green, 90},
    {"10% < dP < 20%", "Edit_ON_20", "CGauge_20", BarColour::Green, 80},
    {"20% < dP < 30%", "Edit_ON_30", "CGauge_30", BarColour::Green, 70},
    {"30% < dP < 40%", "Edit_ON_40", "CGauge_40", BarColour::Green, 60},
    {"40% < dP < 50%", "Edit_ON_50", "CGauge_50", BarColour::Green, 50},
    {"50% < dP < 60%", "Edit_ON_60", "CGauge_60", BarColour::Green, 40},
    {"60% < dP < 70%", "Edit_ON_70", "CGauge_70", BarColour::Green, 30},
    {"70% < dP < 80%", "Edit_ON_80", "CGauge_80", BarColour::Green, 20},
    {"80% < dP < 90%", "Edit_ON_90", "CGauge_90", BarColour::Green, 10},
    {"90% < dP < 100%", "Edit_ON_100", "CGauge_100", BarColour::Yellow, 5},
    {"100% < dP < 110%", "Edit_ON_110", "CGauge_110", BarColour::Red, 4},
    {"110% <dP < 120%", "Edit_ON_120", "CGauge_120", BarColour::Red, 3},
    {"120% < dP < 125%", "Edit_ON_125", "CGauge_130", BarColour::Red, 2},
    {"125% < dP < 140%", "Edit_ON_140", "CGauge_140", BarColour::Red, 2},
    {"140% < dP ", "Edit_ON_b140", "CGauge_b140", BarColour::Red, 1},
}};

inline constexpr std::array<std::string_view, 3> kLoadSpectrumHeadings = {
    "Диапазоны распределения нагрузок", "Диаграмма нагрузки в рабочих циклах", "Количество циклов"};
inline constexpr std::string_view kInitialCount = "00000000";

// The design geometry of the tab: the panel inside the tab, everything else
// inside the panel; row k lies kRowPitch * k below the first row.
namespace load_ranges_geometry {
inline constexpr std::string_view kPanelName = "Panel_N";
inline constexpr Rect kPanel{.x = 180, .y = 14, .width = 501, .height = 369};
inline constexpr std::array<int, 2> kColumnLines = {128, 368};
inline constexpr int kHeadingLine = 61;
inline constexpr int kFirstRowTop = 66;
inline constexpr int kRowPitch = 20;
// Range captions end a little before the first line, right-aligned.
inline constexpr int kCaptionLeft = 8;
inline constexpr int kCaptionRight = 118;
inline constexpr Rect kGauge{.x = 136, .y = 0, .width = 225, .height = 17};
inline constexpr Rect kCountField{.x = 400, .y = 2, .width = 73, .height = 13};
}  // namespace load_ranges_geometry

// The fifteen count fields: each counter in decimal without leading zeros.
std::array<std::string, kLoadRangeCount> LoadSpectrumCounts(const AccumulatedCounters& counters);

// Each counter as a share of the stored total (1 when the total is 0), in
// unsigned integer arithmetic: values above 100 are possible and are drawn full.
std::array<std::uint32_t, kLoadRangeCount> LoadSpectrumBars(const AccumulatedCounters& counters);

class LoadSpectrumTabView {
 public:
  virtual ~LoadSpectrumTabView() = default;
  virtual void showRow(std::size_t k) = 0;
};

class LoadSpectrumTabState {
 public:
  // "00000000" in every count field and the design sample in the bars.
  LoadSpectrumTabState();

  const std::string& count(std::size_t k) const { return counts_[k]; }
  std::uint32_t bar(std::size_t k) const { return bars_[k]; }
  void setRow(std::size_t k, std::string count, std::uint32_t bar);

  void attach(LoadSpectrumTabView* view) { view_ = view; }

 private:
  std::array<std::string, kLoadRangeCount> counts_;
  std::array<std::uint32_t, kLoadRangeCount> bars_{};
  LoadSpectrumTabView* view_ = nullptr;
};

}  // namespace em5
