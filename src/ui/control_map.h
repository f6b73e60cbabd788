// The controls of a tab by their objectName, for the texts and bars the core
// sets by name. Names are views into the constant control tables, which live
// as long as the program.
#pragma once

#include <string_view>
#include <unordered_map>

namespace em5::ui {

template <typename Control>
class ControlMap {
 public:
  void add(std::string_view name, Control* control) { controls_.emplace(name, control); }
  // None for a name the map does not hold.
  Control* find(std::string_view name) const {
    const auto found = controls_.find(name);
    return found == controls_.end() ? nullptr : found->second;
  }

 private:
  std::unordered_map<std::string_view, Control*> controls_;
};

}  // namespace em5::ui
