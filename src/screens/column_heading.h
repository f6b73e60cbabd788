// The heading of a table's column: two lines over a column of the given
// width, which the tabs stack and em5-cli writes on one line.
#pragma once

#include <string>
#include <string_view>

namespace em5 {

struct ColumnHeading {
  std::string_view first;
  std::string_view second;
  int width;
};

// The two lines one after the other, with a space between; "Длитель-" and
// "ность" join without one.
std::string OneLineHeading(const ColumnHeading& heading);

}  // namespace em5
