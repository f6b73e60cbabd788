// Design geometry of the windows in pixels, free of any toolkit: the window
// places its controls from these, and layout rules are tested on them.
#pragma once

namespace em5 {

struct Point {
  int x = 0;
  int y = 0;
};

struct Size {
  int width = 0;
  int height = 0;
};

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  constexpr int right() const { return x + width; }
  constexpr int bottom() const { return y + height; }
};

// A page of the main window's tabs at the design size: what the controls of
// every tab are placed in.
inline constexpr Size kTabPageSize{.width = 950, .height = 571};

// The wanted rectangle moved, and if need be shrunk, so that it lies wholly
// inside the available one: a window placed at its design position on a
// small screen keeps its title bar and close button on screen.
constexpr Rect FitInside(Rect wanted, Rect available) {
  const auto fit = [](int start, int length, int availableStart, int availableLength, int& outStart, int& outLength) {
    outLength = length < availableLength ? length : availableLength;
    const int last = availableStart + availableLength - outLength;
    outStart = start < availableStart ? availableStart : (start > last ? last : start);
  };
  Rect placed;
  fit(wanted.x, wanted.width, available.x, available.width, placed.x, placed.width);
  fit(wanted.y, wanted.height, available.y, available.height, placed.y, placed.height);
  return placed;
}

}  // namespace em5
