/*
 * Builds the main screen's viewers and search panel around its one session, and redraws both
 * viewers on demand.
 */
#include "main_screen.h"

namespace em5 {

MainScreen::MainScreen(std::string_view decimalSeparator)
    : decimalSeparator_(decimalSeparator),
      frames(session, decimalSeparator),
      overloads(session, decimalSeparator),
      search(session, frames) {}

void MainScreen::refreshViewers() {
  overloads.redraw();
  frames.redraw();
}

}  // namespace em5
