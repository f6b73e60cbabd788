/*
 * Joins a heading's two lines into one, dropping a trailing hyphen so a split word rejoins.
 */
#include "column_heading.h"

namespace em5 {

std::string OneLineHeading(const ColumnHeading& heading) {
  std::string text(heading.first);
  if (heading.second.empty()) return text;
  if (!text.ends_with('-')) {
    text += ' ';
  } else {
    text.pop_back();
  }
  text += heading.second;
  return text;
}

}  // namespace em5
