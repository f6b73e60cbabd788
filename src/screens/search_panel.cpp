/*
 * Builds the search panel's item texts and the places of its controls, and drives the panel. A
 * search over the last read image fills the results; choosing or stepping to a result marks that
 * frame and moves the frame viewer to it. ReflowedPlacesFor shrinks the group for a narrow tab,
 * first out of the empty room before "Найти", then out of the result box. SearchPanel keeps the
 * condition, the results, the chosen result and whether it was visited, and tells an attached view
 * after each change.
 */
#include "search_panel.h"

#include <algorithm>

#include "image/text_room.h"

namespace em5 {

std::string SearchItemText(const SearchHit& hit) {
  std::string text;
  // AppendWritten lends WriteSearchItemText kSearchItemTextRoom bytes to write into.
  AppendWritten(text, kSearchItemTextRoom, [&hit](char* to) { return WriteSearchItemText(to, hit); });
  return text;
}

char* WriteSearchItemText(char* to, const SearchHit& hit) {
  to = WriteText(WriteDecimal(to, hit.frame), "  ");
  return WriteDateText(to, hit.day, hit.month, hit.year);
}

std::string SearchCountText(std::size_t count) { return "Всего " + std::to_string(count) + " записей"; }

namespace search_panel {

namespace {

// The room between "▶" and "Найти" at the design width.
constexpr int kStepButtonGap = kNextButton.place.x - kPreviousButton.place.right();
// The gap from "▶" to "Найти", less the gap between the step buttons; at the design places 830 −
// 616 − 4 = 210.
constexpr int kEmptyRoom = kFindButton.place.x - kNextButton.place.right() - kStepButtonGap;
// "262143  05.03.2017" and the box's drop-down button.
constexpr int kNarrowestResultBox = 160;
// The box can give up 300 − 160 = 140.
constexpr int kMostResultShrink = kResultBox.place.width - kNarrowestResultBox;
// The group's margins to the tab's edges.
constexpr int kGroupMargins = kTabPageSize.width - kGroupPlace.width;

Rect MovedLeft(Rect place, int by) {
  place.x -= by;
  return place;
}

}  // namespace

ReflowedPlaces ReflowedPlacesFor(int room) {
  // The group width is clamped between the narrowest fit and the design 945. E.g. at a width of
  // 645 the shrink is 300: 210 comes from the empty room and 90 from the box. The box becomes 210
  // wide, the step buttons and count text move left by 90, and "Найти" moves left by 300, keeping
  // its 15 from the right edge.
  const int width = std::clamp(room - kGroupMargins, NarrowestRoom() - kGroupMargins, kGroupPlace.width);
  const int shrink = kGroupPlace.width - width;
  const int intoEmptyRoom = std::min(shrink, kEmptyRoom);
  const int intoResultBox = shrink - intoEmptyRoom;
  Rect group = kGroupPlace;
  group.width = width;
  Rect resultBox = kResultBox.place;
  resultBox.width -= intoResultBox;
  return {.group = group,
          .countText = MovedLeft(kCountText.place, intoResultBox),
          .resultBox = resultBox,
          .previousButton = MovedLeft(kPreviousButton.place, intoResultBox),
          .nextButton = MovedLeft(kNextButton.place, intoResultBox),
          .findButton = MovedLeft(kFindButton.place, shrink)};
}

// The tab width at which the group is 945 − 210 − 140 = 595 wide.
int NarrowestRoom() { return kGroupPlace.width + kGroupMargins - kEmptyRoom - kMostResultShrink; }

}  // namespace search_panel

SearchPanel::SearchPanel(const Session& session, FrameViewer& frames)
    : session_(session), frames_(frames), conditionText_(kEventKindRows[0].text), chosenCondition_(0) {}

void SearchPanel::chooseCondition(std::size_t item) {
  chosenCondition_ = item;
  // at() throws std::out_of_range for an item beyond the rows, before anything changes.
  conditionText_ = kEventKindRows.at(item).text;
  if (view_) view_->showCondition();
}

void SearchPanel::typeCondition(std::string text) {
  const auto found = std::find_if(kEventKindRows.begin(), kEventKindRows.end(),
                                  [&text](const EventKindRow& row) { return row.text == text; });
  // A text equal to a row's text chooses that row, otherwise none; either way the typed text is
  // kept as it is.
  chosenCondition_ = found == kEventKindRows.end()
                         ? std::nullopt
                         : std::optional<std::size_t>(static_cast<std::size_t>(found - kEventKindRows.begin()));
  conditionText_ = std::move(text);
}

void SearchPanel::Button1Click() {
  // searched_ keeps the image the results came from.
  searched_ = session_.lastRead;
  search_.Run(searched_->image(),
              chosenCondition_ ? EventKindAt(static_cast<std::ptrdiff_t>(*chosenCondition_)) : std::nullopt);
  // The first result is chosen but not visited, since the viewer did not move, so the next step
  // lands on it.
  chosenResult_ = results().empty() ? std::nullopt : std::optional<std::size_t>(0);
  visited_ = false;
  countText_ = SearchCountText(results().size());
  if (view_) view_->showResults();
}

void SearchPanel::forgetResults() {
  search_.Clear();
  searched_.reset();
  chosenResult_.reset();
  visited_ = false;
  countText_ = kInitialCountText;
  if (view_) view_->showResults();
}

void SearchPanel::ComboBox2Change(std::size_t item) {
  // Indices past the results are ignored.
  if (item >= results().size()) return;
  chosenResult_ = item;
  visited_ = true;
  if (view_) view_->showChosenResult();
  // The result stands in column 1, where the viewer's position puts it.
  frames_.mark(results()[item].frame);
  frames_.setPosition(results()[item].frame);
}

void SearchPanel::typeResult() {
  // Dropping the chosen result makes the next step start from an end of the list.
  chosenResult_.reset();
  visited_ = false;
}

std::optional<std::size_t> SearchPanel::stepTarget(int step) const {
  if (results().empty()) return std::nullopt;
  // An unvisited chosen result is itself the target, whichever way the step goes.
  if (chosenResult_ && !visited_) return chosenResult_;
  const auto last = static_cast<std::int64_t>(results().size()) - 1;
  // Without a chosen result the start sits just outside the list: −1 for "▶", which lands on 0,
  // and last + 1 for "◀", which lands on the last result.
  const std::int64_t from = chosenResult_ ? static_cast<std::int64_t>(*chosenResult_) : (step > 0 ? -1 : last + 1);
  const std::int64_t to = from + step;
  if (to < 0 || to > last) return std::nullopt;
  return static_cast<std::size_t>(to);
}

void SearchPanel::stepResult(int step) {
  if (const auto to = stepTarget(step)) ComboBox2Change(*to);
}

}  // namespace em5
