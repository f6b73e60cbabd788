// The plot written as a PDF: an A4 landscape sheet to attach to the dossier,
// its title naming the crane, the stretch of time the plot covers below it,
// the plot itself in the room left, and the line that traces every page.
#pragma once

#include <string>

#include "reports/document.h"
#include "reports/page_footer.h"
#include "screens/image_facts.h"
#include "screens/plot_tab.h"

namespace em5::reports {

namespace plot_page {
inline constexpr PageFormat kFormat = kA4Landscape;
inline constexpr Font kTitleFont{.face = Typeface::Arial, .points = 12, .bold = true};
inline constexpr Font kSpanFont{.face = Typeface::Arial, .points = 10};
inline constexpr std::string_view kSpanStart = "Кадры ";
// Between the span's line and the plot.
inline constexpr double kGap = 2;
}  // namespace plot_page

// "Кадры с 05.03.2017 07:05:00 по 31.03.2017 16:00:00": the first and the
// last frame of the positions the plot covers.
std::string PlotSpanText(const ImageFacts& facts, PositionRun run);

// The sheet, and where on it (in millimetres from the paper's top left
// corner) the plot is drawn.
struct PlotSheet {
  Page page;
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

PlotSheet ComposePlotSheet(const std::string& title, const std::string& span, const PageTrace& trace,
                           const TextMeasure& measure);

}  // namespace em5::reports
