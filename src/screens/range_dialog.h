// The frame-range dialog "TForm4" of the operational report: its controls,
// the conversion of its two fields and the check of the range they give.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "screens/geometry.h"

namespace em5::range_dialog {

inline constexpr std::string_view kName = "TForm4";
inline constexpr std::string_view kCaption = "Form4";
inline constexpr Size kWindowSize{.width = 390, .height = 182};

enum class ControlKind { Label, Field, Button };

struct Control {
  std::string_view name;
  ControlKind kind;
  Rect place;  // a label's size is its text's
  std::string_view text;
};

inline constexpr Control kHeading{"Label1", ControlKind::Label, {48, 8, 0, 0}, "Печатать кадры оперативной информации"};
inline constexpr Control kFromLabel{"Label2", ControlKind::Label, {32, 32, 0, 0}, "с"};
inline constexpr Control kFirstField{"Edit1", ControlKind::Field, {48, 32, 105, 21}, "0"};
inline constexpr Control kToLabel{"Label3", ControlKind::Label, {176, 32, 0, 0}, "по"};
inline constexpr Control kLastField{"Edit2", ControlKind::Field, {216, 32, 105, 21}, "262143"};
inline constexpr Control kOkButton{"Button1", ControlKind::Button, {72, 88, 75, 25}, "OK"};
inline constexpr Control kCancelButton{"Button2", ControlKind::Button, {216, 88, 75, 25}, "Cancel"};

inline constexpr std::array<Control, 7> kControls = {kHeading,  kFromLabel, kFirstField,  kToLabel,
                                                      kLastField, kOkButton, kCancelButton};
// The tab order.
inline constexpr std::array<std::string_view, 4> kFocusOrder = {kFirstField.name, kLastField.name, kOkButton.name,
                                                                 kCancelButton.name};

inline constexpr std::string_view kWrongRange = "Неправильный диапазон!";
inline constexpr std::string_view kTooManyFrames = "Выводите блоками размером не более 2000 кадров";
inline constexpr std::uint32_t kMostFrames = 2000;

// The message of a field whose text is not a whole number.
std::string NotAnIntegerMessage(std::string_view text);

// A signed 32-bit decimal: an optional sign and digits, blanks around them
// allowed; none for anything else or a number out of range.
std::optional<std::int32_t> ConvertField(std::string_view text);

// The range's first and last frame index, both included, as the report reads them.
struct FrameRange {
  std::uint32_t first = 0;
  std::uint32_t last = 0;
};

// The message that refuses the range, none when it is accepted. The numbers
// are taken unsigned, so a negative one is refused as a wrong range. A
// single frame (first equal to last) is a range; more than `mostFrames`
// frames are refused with the second message (em5-cli passes no limit).
std::optional<std::string_view> RangeRefusal(FrameRange range,
                                             std::optional<std::uint32_t> mostFrames = kMostFrames);

// The two fields as the dialog fills them for frame n: n and the last frame
// of the largest block that starts there.
FrameRange RangeFrom(std::uint32_t n);

}  // namespace em5::range_dialog
