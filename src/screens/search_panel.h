// The search panel "Поиск" below the frame viewer: the condition box, the
// result box with its count text, "Найти", and "◀" and "▶" that step through
// the results. Choosing a result moves the frame viewer.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "analysis/event_search.h"
#include "image/number_text.h"
#include "image/time_texts.h"
#include "screens/frame_viewer.h"
#include "screens/geometry.h"
#include "screens/session.h"

namespace em5 {

// The count text before any search.
inline constexpr std::string_view kInitialCountText = "    ";

// The group "Поиск" below the frame viewer's panel, at its place inside the
// tab, and its controls with their places inside the group.
namespace search_panel {
inline constexpr std::string_view kGroupCaption = "Поиск";
inline constexpr Rect kGroupPlace{.x = 2, .y = 494, .width = 945, .height = 73};

struct Control {
  std::string_view name;
  std::string_view text;
  Rect place;
};
inline constexpr Control kConditionTitle{.name = "Label17", .text = "Условие поиска", .place = {10, 16, 220, 16}};
inline constexpr Control kConditionBox{.name = "ComboBox1", .text = {}, .place = {10, 34, 220, 24}};
inline constexpr Control kResultTitle{.name = "Label21", .text = "Результат поиска", .place = {250, 16, 150, 16}};
inline constexpr Control kCountText{.name = "Label16", .text = {}, .place = {400, 16, 150, 16}};
inline constexpr Control kResultBox{.name = "ComboBox2", .text = {}, .place = {250, 34, 300, 24}};
inline constexpr Control kPreviousButton{.name = "ButtonPrevious", .text = "◀", .place = {556, 34, 28, 24}};
inline constexpr Control kNextButton{.name = "ButtonNext", .text = "▶", .place = {588, 34, 28, 24}};
inline constexpr Control kFindButton{.name = "Button1", .text = "Найти", .place = {830, 34, 100, 24}};
// The step buttons' tooltips.
inline constexpr std::string_view kPreviousHint = "Предыдущий результат поиска";
inline constexpr std::string_view kNextHint = "Следующий результат поиска";

// The places of the controls whose place depends on the group's width.
struct ReflowedPlaces {
  Rect group;
  Rect countText;
  Rect resultBox;
  Rect previousButton;
  Rect nextButton;
  Rect findButton;
};

// The group as wide as the tab it stands in allows, up to its design width:
// at its design width everything stands at its design place. Narrower,
// "Найти" keeps its distance from the group's right edge and first takes up
// the empty room before it; then the result box gives up width, the step
// buttons and the count text keeping to its right end, down to the
// narrowest box that still shows a whole item. `room` is the tab's width.
ReflowedPlaces ReflowedPlacesFor(int room);
// The narrowest tab the group fits in whole.
int NarrowestRoom();
}  // namespace search_panel

// "1234  05.03.2017": the frame index, two spaces, the frame's date.
std::string SearchItemText(const SearchHit& hit);
// The same text written at `to`, its end returned (image/text_room.h tells
// why), in at most kSearchItemTextRoom bytes.
char* WriteSearchItemText(char* to, const SearchHit& hit);
inline constexpr std::size_t kSearchItemTextRoom = kNumberTextRoom + 2 + kDateTimeTextRoom;

// "Всего N записей".
std::string SearchCountText(std::size_t count);

class SearchPanelView {
 public:
  virtual ~SearchPanelView() = default;
  virtual void showCondition() = 0;
  // A new result list, its chosen item and the count text.
  virtual void showResults() = 0;
  virtual void showChosenResult() = 0;
};

class SearchPanel {
 public:
  // The condition box starts on its first item, "M > 110%".
  SearchPanel(const Session& session, FrameViewer& frames);

  const std::string& conditionText() const { return conditionText_; }
  std::optional<std::size_t> chosenCondition() const { return chosenCondition_; }
  // An item chosen from the condition list.
  void chooseCondition(std::size_t item);
  // A text typed into the condition box chooses the item of the same text,
  // any other text none.
  void typeCondition(std::string text);

  // "Найти": replaces the results with the events of the chosen kind over the
  // whole ring of the last file read (none without a chosen kind), chooses
  // the first result without moving the frame viewer, and sets the count text.
  void Button1Click();
  // The results belong to the image they were found in: the next file read
  // empties the list and the count text, whatever the viewer shows.
  void forgetResults();

  std::span<const SearchHit> results() const { return search_.hits(); }
  // The image the results were found in; none before the first search after a file was read.
  const SharedImageFacts& searched() const { return searched_; }
  std::string resultText(std::size_t item) const { return SearchItemText(search_.hits()[item]); }
  std::optional<std::size_t> chosenResult() const { return chosenResult_; }
  const std::string& countText() const { return countText_; }

  // The user chose a result: the frame viewer moves to its frame.
  void ComboBox2Change(std::size_t item);
  // A typed text chooses no result and leaves the frame viewer where it is.
  void typeResult();
  // "◀" and "▶": the result before or after the chosen one, if there is one.
  // A result chosen by "Найти", which did not move the viewer, is visited
  // first, whichever way the step goes.
  void stepResult(int step);
  // Whether "◀" (-1) or "▶" (+1) would move to a result.
  bool canStep(int step) const { return stepTarget(step).has_value(); }

  void attach(SearchPanelView* view) { view_ = view; }

 private:
  // The result a step goes to, none at either end.
  std::optional<std::size_t> stepTarget(int step) const;

  const Session& session_;
  FrameViewer& frames_;
  EventSearch search_;
  SharedImageFacts searched_;
  std::string conditionText_;
  std::optional<std::size_t> chosenCondition_;
  std::optional<std::size_t> chosenResult_;
  // The frame viewer was moved to the chosen result.
  bool visited_ = false;
  std::string countText_{kInitialCountText};
  SearchPanelView* view_ = nullptr;
};

}  // namespace em5
