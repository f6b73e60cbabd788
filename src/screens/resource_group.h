// The group "Ресурс" on the summary tab, below the mechanism times: how much
// of the crane's normative characteristic number the recorder has counted
// since it was installed, and when, at the average rate since then, the
// normative number would be reached. Its place, its labels and their texts.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/classification.h"
#include "image/counters.h"
#include "image/identification.h"
#include "screens/geometry.h"
#include "screens/image_facts.h"

namespace em5 {

namespace resource_group {
inline constexpr std::string_view kName = "GroupBox_Resurs";
inline constexpr std::string_view kCaption = "Ресурс";
// Between the mechanism times and the status bar.
inline constexpr Rect kPlace{.x = 76, .y = 492, .width = 809, .height = 51};
}  // namespace resource_group

enum class ResourceLabelId : std::uint8_t { Label_Resurs, Label_ProgRes };
inline constexpr std::size_t kResourceLabelCount = 2;

// A value label with its caption to the left and a note to the right that
// says what the figure rests on. Places are inside the group box.
struct ResourceLabel {
  ResourceLabelId id;
  std::string_view name;
  std::string_view caption;
  Point captionAt;
  Point valueAt;
  int valueWidth;
  std::string_view note;
  Point noteAt;
};

// clang-format off
inline constexpr std::array<ResourceLabel, kResourceLabelCount> kResourceLabels = {{
    {.id = ResourceLabelId::Label_Resurs, .name = "Label_Resurs", .caption = "Использовано ресурса, %", .captionAt = {8, 16}, .valueAt = {293, 16}, .valueWidth = 64, .note = "по счёту регистратора с даты его установки", .noteAt = {363, 16}},
    {.id = ResourceLabelId::Label_ProgRes, .name = "Label_ProgRes", .caption = "Прогноз исчерпания ресурса", .captionAt = {8, 32}, .valueAt = {293, 32}, .valueWidth = 64, .note = "линейно: средний темп от установки РП до последнего кадра", .noteAt = {363, 32}},
}};
// clang-format on

// The figures behind the two labels; none where a number is missing.
struct ResourceFigures {
  // The characteristic number in percent of the normative one.
  std::optional<double> percentUsed;
  // The year in which the normative number is reached at the average rate
  // from the installation date to the newest frame.
  std::optional<std::int64_t> projectedYear;
};

// Seconds since 01.01.2000 of the crane's installation date; none when it
// is no date the calendar has (31.02.2023).
std::optional<std::int64_t> InstallationSeconds(const CraneIdentification& crane);

// The characteristic number comes with its counter section read in either
// copy; the normative number with a known group; the installation date with
// a decoded crane identification, and counts only when it is a date; the
// newest frame's time (seconds since 01.01.2000) with a valid frame.
ResourceFigures ResourceFiguresOf(std::optional<float> characteristicNumber,
                                  std::optional<std::uint32_t> normativeNumber,
                                  const std::optional<CraneIdentification>& crane,
                                  std::optional<std::int64_t> newestFrameSeconds);
// The same of an image's decoded records.
ResourceFigures ResourceFiguresOf(const DecodedImage& decoded, std::optional<std::int64_t> newestFrameSeconds);

// The year in which 100 % is reached, going on at the average rate from
// `installed` to `newest` (seconds since 01.01.2000) at which `percentUsed`
// was reached; none when no time passed, nothing was used or the year lies
// beyond 9999.
std::optional<std::int64_t> ProjectedYear(double percentUsed, std::int64_t installed, std::int64_t newest);

// Where the first note stands for a file that was not accepted.
inline constexpr std::string_view kNotCountedNote = "не считается: ";

// The percentage with two decimals and the year; blanks where a figure is none.
std::array<std::string, kResourceLabelCount> ResourceTexts(const ResourceFigures& figures,
                                                           std::string_view decimalSeparator);

class ResourceGroupView {
 public:
  virtual ~ResourceGroupView() = default;
  virtual void showResource() = 0;
};

class ResourceGroupState {
 public:
  // Blanks, as every value label of the tab at start-up.
  ResourceGroupState();

  const std::string& text(ResourceLabelId label) const { return texts_[static_cast<std::size_t>(label)]; }
  // What the figure rests on, right of its value: the label's note, or for
  // a file that was not accepted, that file.
  const std::string& note(ResourceLabelId label) const { return notes_[static_cast<std::size_t>(label)]; }
  const ResourceFigures& figures() const { return figures_; }
  void set(const ResourceFigures& figures, std::string_view decimalSeparator);
  // Blanks beside "не считается: B.bin (файл поврежден или изменен)": the
  // counters of an image that was not accepted are never decoded.
  void setNotAccepted(std::string_view fileName);

  void attach(ResourceGroupView* view) { view_ = view; }

 private:
  ResourceFigures figures_;
  std::array<std::string, kResourceLabelCount> texts_;
  std::array<std::string, kResourceLabelCount> notes_;
  ResourceGroupView* view_ = nullptr;
};

}  // namespace em5
