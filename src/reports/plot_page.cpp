/*
 * Composes the single sheet of a plot PDF: PlotSpanText words the span from the first and last
 * timeline entries of a run, and ComposePlotSheet sets title and span at the top margin, stamps
 * the trace footer as page 1 of 1, and returns the rectangle left below for the plot.
 */
#include "plot_page.h"

#include "image/frame_texts.h"

namespace em5::reports {

using namespace plot_page;

std::string PlotSpanText(const ImageFacts& facts, PositionRun run) {
  const auto timeline = facts.timeline();
  // run.first and run.last index the timeline, whose entries name the frames whose date and time
  // are printed.
  return std::string(kSpanStart) + "с " + FrameDateTimeText(facts.image(), timeline[run.first].frame) + " по " +
         FrameDateTimeText(facts.image(), timeline[run.last].frame);
}

PlotSheet ComposePlotSheet(const std::string& title, const std::string& span, const PageTrace& trace,
                           const TextMeasure& measure) {
  const double width = kFormat.width - 2 * kFormat.margin;
  FlowingBlock block(0, measure);
  // Only the title shrinks to fit the width between the margins; the span keeps kSpanFont.
  block.row(0, {{.x = 0, .width = width, .font = FittedFont(title, width, kTitleFont, measure),
                 .align = Align::Centre, .text = title}});
  const double spanY = measure.lineHeight(kTitleFont);
  block.row(spanY, {{.x = 0, .width = width, .font = kSpanFont, .align = Align::Centre, .text = span}});
  const Block heading = block.take();
  PlotSheet sheet;
  sheet.page.number = 1;
  sheet.page.content.append(heading.content, kFormat.margin, kFormat.margin);
  sheet.page.content.append(PageFooter(trace, 1, 1, kFormat, measure), 0, 0);
  sheet.x = kFormat.margin;
  // The plot starts below the heading block, the span line's offset and height, and kGap; its
  // height runs down to the bottom margin.
  sheet.y = kFormat.margin + heading.height + spanY + measure.lineHeight(kSpanFont) + kGap;
  sheet.width = width;
  sheet.height = kFormat.height - kFormat.margin - sheet.y;
  return sheet;
}

}  // namespace em5::reports
