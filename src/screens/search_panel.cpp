#include "search_panel.h"

#include <algorithm>

#include "image/time_texts.h"

namespace em5 {

std::string SearchItemText(const SearchHit& hit) {
  return std::to_string(hit.frame) + "  " + DateText(hit.day, hit.month, hit.year);
}

std::string SearchCountText(std::size_t count) { return "Всего " + std::to_string(count) + " записей"; }

SearchPanel::SearchPanel(const Session& session, FrameViewer& frames)
    : session_(session), frames_(frames), conditionText_(kEventKindRows[0].text), chosenCondition_(0) {}

void SearchPanel::chooseCondition(std::size_t item) {
  chosenCondition_ = item;
  conditionText_ = kEventKindRows.at(item).text;
  if (view_) view_->showCondition();
}

void SearchPanel::typeCondition(std::string text) {
  const auto found = std::ranges::find(kEventKindRows, text, &EventKindRow::text);
  chosenCondition_ = found == kEventKindRows.end()
                         ? std::nullopt
                         : std::optional<std::size_t>(static_cast<std::size_t>(found - kEventKindRows.begin()));
  conditionText_ = std::move(text);
}

void SearchPanel::Button1Click() {
  search_.Run(session_.image,
              chosenCondition_ ? EventKindAt(static_cast<std::ptrdiff_t>(*chosenCondition_)) : std::nullopt);
  chosenResult_ = results().empty() ? std::nullopt : std::optional<std::size_t>(0);
  countText_ = SearchCountText(results().size());
  if (view_) view_->showResults();
}

void SearchPanel::ComboBox2Change(std::size_t item) {
  if (item >= results().size()) return;
  chosenResult_ = item;
  if (view_) view_->showChosenResult();
  frames_.setPosition(results()[item].frame);
}

void SearchPanel::typeResult() { chosenResult_.reset(); }

void SearchPanel::stepResult(int step) {
  if (results().empty()) return;
  const auto last = static_cast<std::int64_t>(results().size()) - 1;
  const std::int64_t from = chosenResult_ ? static_cast<std::int64_t>(*chosenResult_) : (step > 0 ? -1 : last + 1);
  const std::int64_t to = std::clamp<std::int64_t>(from + step, 0, last);
  if (chosenResult_ && static_cast<std::int64_t>(*chosenResult_) == to) return;
  ComboBox2Change(static_cast<std::size_t>(to));
}

}  // namespace em5
