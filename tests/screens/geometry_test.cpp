#include "screens/geometry.h"

#include <gtest/gtest.h>

#include <array>

namespace em5 {
namespace {

TEST(FitInside, MovesThenShrinksIntoTheAvailableArea) {
  struct Case {
    Rect wanted, available, placed;
  };
  const Case cases[] = {
      {{392, 119, 966, 650}, {0, 0, 1400, 900}, {392, 119, 966, 650}},   // room enough: design place
      {{392, 119, 966, 650}, {0, 0, 1024, 740}, {58, 90, 966, 650}},     // moved left and up
      {{392, 119, 966, 650}, {0, 24, 800, 576}, {0, 24, 800, 576}},      // shrunk to the area
      {{-50, -10, 300, 200}, {10, 20, 1000, 700}, {10, 20, 300, 200}},   // moved onto the area
  };
  for (const Case& c : cases) {
    const Rect placed = FitInside(c.wanted, c.available);
    EXPECT_EQ((std::array{placed.x, placed.y, placed.width, placed.height}),
              (std::array{c.placed.x, c.placed.y, c.placed.width, c.placed.height}));
  }
}

}  // namespace
}  // namespace em5
