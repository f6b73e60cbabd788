/*
 * Builds one JSON object describing the window's layout from constant tables in the screen headers
 * and from this module's export items. DesignJson opens the top-level object and calls each Write*
 * section in a fixed order. Each section writes its own key and value into that open object, so it
 * must run between the outer beginObject and endObject. Rectangles and points go out as plain
 * number arrays, and colour enums as lowercase names, so the page reads geometry by position and
 * colours by word.
 */
#include "design.h"

#include "cli/json_writer.h"
#include "files/file_messages.h"
#include "image/layout.h"
#include "screens/cycle_table.h"
#include "screens/frame_viewer.h"
#include "screens/load_ranges_tab.h"
#include "screens/main_window.h"
#include "screens/operator_dialog.h"
#include "screens/overload_viewer.h"
#include "screens/plot_tab.h"
#include "screens/remarks_tab.h"
#include "screens/resource_group.h"
#include "screens/search_panel.h"
#include "screens/summary_tab.h"

namespace em5::web {

namespace {

using cli::JsonWriter;

// Writes a rectangle as a four-number array in the order x, y, width, height; the page reads these
// by index, so the order must not change.
void WriteRect(JsonWriter& json, const Rect& rect) {
  json.beginArray().number(rect.x).number(rect.y).number(rect.width).number(rect.height).endArray();
}

// Writes a point as [x, y].
void WritePoint(JsonWriter& json, Point point) { json.beginArray().number(point.x).number(point.y).endArray(); }

// Writes the key and then an object with the item's name and text, so it must be called while an
// object is open.
void WriteItem(JsonWriter& json, std::string_view key, const main_window::MenuItem& item) {
  json.key(key).beginObject().key("name").string(item.name).key("text").string(item.text).endObject();
}

// Writes a bare array of strings from any range whose elements convert to std::string_view; the
// caller writes the key first.
template <class Texts>
void WriteStrings(JsonWriter& json, const Texts& texts) {
  json.beginArray();
  for (const std::string_view text : texts) json.string(text);
  json.endArray();
}

// Each heading becomes an object with its two strings, first and second, and its width, in the
// order the headings are given.
template <class Headings>
void WriteHeadings(JsonWriter& json, const Headings& headings) {
  json.beginArray();
  for (const ColumnHeading& heading : headings) {
    json.beginObject().key("first").string(heading.first).key("second").string(heading.second);
    json.key("width").number(heading.width).endObject();
  }
  json.endArray();
}

// The return after the switch covers values outside the four enumerators, so the output is always
// a known name, with "navy" as the fallback.
std::string_view CellColourName(CellColour colour) {
  switch (colour) {
    case CellColour::Navy:
      return "navy";
    case CellColour::Red:
      return "red";
    case CellColour::Green:
      return "green";
    case CellColour::Black:
      return "black";
  }
  return "navy";
}

// As with cells, a value outside the enumerators falls back to "green".
std::string_view BarColourName(BarColour colour) {
  switch (colour) {
    case BarColour::Green:
      return "green";
    case BarColour::Yellow:
      return "yellow";
    case BarColour::Red:
      return "red";
  }
  return "green";
}

// The window section holds the top-level names, sizes, tabs, menus, status bar, file filters and
// the largest byte count read; sizes go out as [width, height] pairs.
void WriteWindow(JsonWriter& json) {
  namespace w = main_window;
  json.key("window").beginObject();
  json.key("name").string(w::kName).key("caption").string(w::kCaption);
  json.key("client").beginArray().number(w::kClientWidth).number(w::kClientHeight).endArray();
  json.key("minimum").beginArray().number(w::kMinimumClientSize.width).number(w::kMinimumClientSize.height).endArray();
  json.key("tabPage").beginArray().number(kTabPageSize.width).number(kTabPageSize.height).endArray();
  json.key("pageControl").string(w::kPageControl);
  json.key("tabs").beginArray();
  // Tabs are written in table order, so their array index matches the numbers written for
  // frameViewerTab and plotTab.
  for (const w::Tab& tab : w::kTabs) json.beginObject().key("name").string(tab.name).key("caption").string(tab.caption).endObject();
  json.endArray();
  json.key("frameViewerTab").number(w::kFrameViewerTabIndex).key("plotTab").number(w::kPlotTabIndex);
  WriteItem(json, "fileMenu", w::kFileMenu);
  WriteItem(json, "openItem", w::kOpenItem);
  json.key("exportMenu").string(kExportMenu);
  // Only name and text of each export item are written; listing, form, word and extension stay on
  // the C++ side. The page refers to an export by its index in this array, which Page::exportName
  // and Page::exportListing look up in kExportItems.
  json.key("exports").beginArray();
  for (const ExportItem& item : kExportItems) {
    json.beginObject().key("name").string(item.name).key("text").string(item.text).endObject();
  }
  json.endArray();
  json.key("statusBar").beginObject().key("name").string(w::kStatusBar).key("place");
  WriteRect(json, w::kStatusBarPlace);
  json.key("panelWidth").number(w::kStatusPanelWidth).endObject();
  json.key("archiveFilter").string(w::kArchiveFilter).key("csvFilter").string(w::kCsvFilter);
  json.key("fileCannotBeOpened").string(messages::kFileCannotBeOpened);
  // The image size is cast to std::int64_t before it is written as a number.
  json.key("largestRead").number(static_cast<std::int64_t>(layout::kImageSize));
  WriteItem(json, "spanCsvItem", w::kSpanCsvItem);
  json.key("spanMenu").string(w::kSpanMenu);
  json.endObject();
}

// Writes the summary boxes, their labels and free captions, and the resource group. For each text
// it also writes a "room", the width available to it.
void WriteSummary(JsonWriter& json) {
  json.key("summary").beginObject().key("lineHeight").number(kSummaryLineHeight);
  json.key("boxes").beginArray();
  for (const GroupBoxPlace& box : kSummaryGroupBoxes) {
    json.beginObject().key("name").string(box.name).key("caption").string(box.caption).key("place");
    WriteRect(json, box.place);
    json.endObject();
  }
  json.endArray().key("labels").beginArray();
  for (const SummaryLabel& label : kSummaryLabels) {
    json.beginObject().key("name").string(label.name).key("box").string(label.groupBox);
    json.key("caption").string(label.caption).key("captionAt");
    WritePoint(json, label.captionAt);
    // A label with an empty caption gets a room of 0 instead of CaptionRoom.
    json.key("captionRoom").number(label.caption.empty() ? 0 : CaptionRoom(label.groupBox, label.captionAt));
    json.key("valueAt");
    WritePoint(json, label.valueAt);
    json.key("valueRoom").number(ValueRoom(label)).endObject();
  }
  json.endArray().key("captions").beginArray();
  for (const SummaryCaption& caption : kSummaryCaptions) {
    json.beginObject().key("box").string(caption.groupBox).key("caption").string(caption.caption).key("at");
    WritePoint(json, caption.at);
    json.key("room").number(CaptionRoom(caption.groupBox, caption.at)).endObject();
  }
  json.endArray();
  json.key("resource").beginObject().key("name").string(resource_group::kName);
  json.key("caption").string(resource_group::kCaption).key("place");
  WriteRect(json, resource_group::kPlace);
  json.key("labels").beginArray();
  for (const ResourceLabel& label : kResourceLabels) {
    json.beginObject().key("name").string(label.name).key("caption").string(label.caption).key("captionAt");
    WritePoint(json, label.captionAt);
    // A resource caption's room runs up to its value. For example, captionAt.x 10 and valueAt.x
    // 150 give 140.
    json.key("captionRoom").number(label.valueAt.x - label.captionAt.x).key("valueAt");
    WritePoint(json, label.valueAt);
    json.key("valueRoom").number(label.valueWidth).key("noteAt");
    WritePoint(json, label.noteAt);
    // A note's room runs from its x to the group's right edge. For example, a group 300 wide and
    // noteAt.x 220 give 80.
    json.key("noteRoom").number(resource_group::kPlace.width - label.noteAt.x).endObject();
  }
  // Closes the labels array, then the resource object, then the summary object.
  json.endArray().endObject().endObject();
}

// Writes the load spectrum panel's geometry and one entry per range row, naming each row's count
// field, gauge and bar colour.
void WriteLoadSpectrum(JsonWriter& json) {
  namespace g = load_ranges_geometry;
  json.key("loadSpectrum").beginObject().key("panel").string(g::kPanelName).key("place");
  WriteRect(json, g::kPanel);
  // Exactly two column lines are written, the elements at indices 0 and 1.
  json.key("columnLines").beginArray().number(g::kColumnLines[0]).number(g::kColumnLines[1]).endArray();
  json.key("headingLine").number(g::kHeadingLine).key("firstRowTop").number(g::kFirstRowTop);
  json.key("rowPitch").number(g::kRowPitch).key("captionLeft").number(g::kCaptionLeft);
  json.key("captionRight").number(g::kCaptionRight).key("gauge");
  WriteRect(json, g::kGauge);
  json.key("countField");
  WriteRect(json, g::kCountField);
  json.key("headings");
  WriteStrings(json, kLoadSpectrumHeadings);
  json.key("rows").beginArray();
  for (const LoadSpectrumRow& row : kLoadSpectrumRows) {
    json.beginObject().key("caption").string(row.caption).key("countField").string(row.countField);
    json.key("gauge").string(row.gauge).key("colour").string(BarColourName(row.colour)).endObject();
  }
  json.endArray().endObject();
}

// Writes an unnamed object, so it has to be called inside an open array; DesignJson calls it
// inside "viewers".
void WriteViewer(JsonWriter& json, const ViewerTable& table) {
  json.beginObject().key("grid").string(table.grid).key("scrollBar").string(table.scrollBar);
  json.key("rowHeadings");
  WriteStrings(json, table.rowHeadings);
  json.key("recordsShown").number(table.recordsShown).key("lastPosition").number(table.lastPosition);
  json.key("columnCount").number(table.columnCount).key("columnsSharingWidth").number(table.columnsSharingWidth);
  json.key("panel").beginArray().number(table.panel.width).number(table.panel.height).endArray();
  json.key("scrollBarHeight").number(table.scrollBarHeight);
  // Each row's look in the heading column and in a record's column.
  json.key("looks").beginArray();
  // One inner array per row heading, each holding exactly two looks: index 0 for the heading
  // column and index 1 for a record's column, taken from table.look.
  for (std::size_t row = 0; row < table.rowHeadings.size(); ++row) {
    json.beginArray();
    for (std::size_t column = 0; column < 2; ++column) {
      const CellLook look = table.look(row, column);
      json.beginObject().key("colour").string(CellColourName(look.colour)).key("left").number(look.left);
      json.key("top").number(look.top).endObject();
    }
    json.endArray();
  }
  json.endArray().endObject();
}

// Writes one search panel control under the given key as its name, text and place.
void WriteControl(JsonWriter& json, std::string_view key, const search_panel::Control& control) {
  json.key(key).beginObject().key("name").string(control.name).key("text").string(control.text).key("place");
  WriteRect(json, control.place);
  json.endObject();
}

// Writes the search group, its eight controls, the step hints, the narrowest room and one entry
// per event kind with its text and hint.
void WriteSearch(JsonWriter& json) {
  namespace s = search_panel;
  json.key("search").beginObject().key("caption").string(s::kGroupCaption).key("place");
  WriteRect(json, s::kGroupPlace);
  WriteControl(json, "conditionTitle", s::kConditionTitle);
  WriteControl(json, "conditionBox", s::kConditionBox);
  WriteControl(json, "resultTitle", s::kResultTitle);
  WriteControl(json, "countText", s::kCountText);
  WriteControl(json, "resultBox", s::kResultBox);
  WriteControl(json, "previousButton", s::kPreviousButton);
  WriteControl(json, "nextButton", s::kNextButton);
  WriteControl(json, "findButton", s::kFindButton);
  json.key("previousHint").string(s::kPreviousHint).key("nextHint").string(s::kNextHint);
  json.key("narrowestRoom").number(s::NarrowestRoom());
  json.key("conditions").beginArray();
  for (const EventKindRow& row : kEventKindRows) {
    json.beginObject().key("text").string(row.text).key("hint").string(row.hint).endObject();
  }
  json.endArray().endObject();
}

void WritePlot(JsonWriter& json) {
  json.key("plot").beginObject().key("name").string(plot_tab::kPlot).key("noteLabel").string(plot_tab::kNoteLabel);
  json.key("viewerMarks");
  WriteStrings(json, plot_tab::kViewerMarks);
  json.key("spanMark").string(plot_tab::kSpanMark).key("hint").string(plot_tab::kHint).key("axes");
  WriteStrings(json, kPlotAxisCaptions);
  json.key("traces").beginArray();
  for (const PlotTrace& trace : kPlotTraces) {
    json.beginObject().key("name").string(trace.name).key("caption").string(trace.caption);
    // The axis enum is written as its integer value, so the page picks the axis caption by that
    // index into "axes".
    json.key("axis").number(static_cast<std::int64_t>(trace.axis)).key("onAtStart").boolean(trace.onAtStart);
    json.key("colour").number(trace.colour).endObject();
  }
  json.endArray().key("bands").beginArray();
  for (const PlotBand& band : kPlotBands) {
    json.beginObject().key("caption").string(band.caption).key("hint").string(band.hint);
    json.key("colour").number(band.colour).endObject();
  }
  json.endArray().endObject();
}

// Writes two sections, "cycles" and "remarks".
void WriteTimelineTabs(JsonWriter& json) {
  json.key("cycles").beginObject().key("table").string(cycle_tab::kTable);
  json.key("rangeTable").string(cycle_tab::kRangeTable).key("spanLabel").string(cycle_tab::kSpanLabel);
  json.key("hintLabel").string(cycle_tab::kHintLabel).key("sideWidth").number(cycle_tab::kSideWidth);
  json.key("hint").string(cycle_tab::kHint).key("columns");
  WriteHeadings(json, kCycleColumnHeadings);
  json.key("rangeHeadings");
  WriteHeadings(json, cycle_tab::kRangeHeadings);
  json.key("rangeCaptions").beginArray();
  // The range captions reuse the load spectrum rows, so the cycle tab's range rows line up with
  // the load spectrum's rows.
  for (const LoadSpectrumRow& row : kLoadSpectrumRows) json.string(row.caption);
  json.endArray().endObject();

  json.key("remarks").beginObject().key("kindTable").string(remarks_tab::kKindTable);
  json.key("table").string(remarks_tab::kTable).key("noteLabel").string(remarks_tab::kNoteLabel);
  json.key("margin").number(remarks_tab::kMargin).key("gap").number(remarks_tab::kGap);
  json.key("leastWidth").number(remarks_tab::kLeastWidth).key("leastEpisodeRows").number(remarks_tab::kLeastEpisodeRows);
  json.key("kindCount").number(static_cast<std::int64_t>(kRemarkKindCount));
  json.key("kindColumns");
  WriteHeadings(json, kRemarkKindHeadings);
  json.key("columns");
  WriteHeadings(json, kRemarkColumnHeadings);
  // The columns whose cells stand at the left; the others at the right.
  json.key("leftColumns").beginArray().number(remark_column::kKind).number(remark_column::kDetails).endArray();
  json.endObject();
}

// Writes the operator dialog's frame, value column geometry, one entry per row and the OK button,
// followed by the focus order.
void WriteOperatorDialog(JsonWriter& json) {
  namespace d = operator_dialog;
  json.key("operator").beginObject().key("name").string(d::kName).key("caption").string(d::kCaption);
  json.key("frame").beginArray().number(d::kFrameWidth).number(d::kFrameHeight).endArray();
  json.key("valueLeft").number(d::kValueLeft).key("valueWidth").number(d::kValueWidth);
  json.key("valueHeight").number(d::kValueHeight).key("dateLabel").string(d::kDateLabel);
  json.key("rows").beginArray();
  for (const d::Row& row : d::kRows) {
    json.beginObject().key("top").number(row.top).key("caption").string(row.caption);
    json.key("control").string(row.control).key("initialText").string(row.initialText);
    json.key("maxLength").number(static_cast<std::int64_t>(row.maxLength)).endObject();
  }
  json.endArray().key("ok").beginObject().key("name").string(d::kOkButton.name).key("text").string(d::kOkButton.text);
  // The OK button's place is assembled from at, width and height in the same x, y, width, height
  // order that WriteRect uses.
  json.key("place").beginArray().number(d::kOkButton.at.x).number(d::kOkButton.at.y).number(d::kOkButton.width);
  json.number(d::kOkButton.height).endArray().endObject();
  json.key("focusOrder");
  WriteStrings(json, d::kFocusOrder);
  json.endObject();
}

}  // namespace

// Builds the whole design into one string; each section adds a key of its own to the one top-level
// object.
std::string DesignJson() {
  std::string out;
  JsonWriter json(out, 0);
  json.beginObject();
  WriteWindow(json);
  WriteSummary(json);
  WriteLoadSpectrum(json);
  // The frame viewer is written first and the overload viewer second, so index 0 is frames and
  // index 1 is overloads. This matches the which argument of Page's viewer methods.
  json.key("viewers").beginArray();
  WriteViewer(json, kFrameViewerTable);
  WriteViewer(json, kOverloadViewerTable);
  json.endArray();
  WriteSearch(json);
  WritePlot(json);
  WriteTimelineTabs(json);
  WriteOperatorDialog(json);
  json.endObject();
  return out;
}

}  // namespace em5::web
