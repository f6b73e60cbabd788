// The page's screen: the window's screen model behind the page in the
// browser, and what the page asks of it. Every text the page shows and every
// number it draws comes from here; the page only places and paints them.
// Answers are JSON documents (cli::JsonWriter), arrays of numbers are views
// into the module's memory.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/frame_timeline.h"
#include "files/operator_record.h"
#include "screens/main_screen.h"
#include "screens/plot_tab.h"

namespace em5::web {

// Where a listing's text goes, piece by piece.
using TextSink = std::function<void(std::span<const char>)>;
// Where the archive of a raw dump goes when it is offered for saving.
using ArchiveSink = std::function<void(std::span<const std::uint8_t>)>;

class Page {
 public:
  // `decimalSeparator` and `shortDateToday` as the browser's regional settings give them.
  Page(std::string_view decimalSeparator, std::string shortDateToday);

  // Whether a file of this size is a raw dump, for which the operator dialog is asked before it is opened.
  static bool AsksOperator(double size);
  // Whether a text typed into the operator dialog may be kept: code page 1251, no control character.
  static bool OperatorTextAllowed(std::string_view text);

  // Room for the first bytes of a file, at most as many as a read takes:
  // the start of a new image, which the file is read in.
  std::span<std::uint8_t> inputBuffer(std::size_t size);
  // The open command over the bytes in the input buffer, which it takes: a
  // raw dump completed with the texts of the operator dialog (none: closed
  // without "ОК") and offered to `archive`. {"outcome", "messages",
  // "archiveName"} (the name offered, null when nothing was).
  std::string open(std::string fileName, const std::optional<OperatorTexts>& texts, const ArchiveSink& archive);

  std::string title() const;
  // {"labels": {name: text}, "statusPath", "resource": [{"text", "note"}], "counts", "bars"}
  std::string summary() const;

  // Viewer 0 the frames, 1 the overloads: {"position", "cells": [[column 0 texts], ...], "marked": [...]}
  std::string viewer(int which) const;
  bool setPosition(int which, double position);
  // A jump to a frame: the frame viewer shows it with the frames before it, marked.
  void showFrame(std::uint32_t frame);
  // Row and column sizes of a viewer's grid of this size.
  std::array<int, 2> gridCellSize(int which, int width, int height) const;

  // {"conditionText", "chosenCondition", "countText", "chosenResult", "results", "canPrevious", "canNext"}
  std::string search() const;
  std::string resultTexts(std::size_t first, std::size_t count) const;
  void chooseCondition(std::size_t item) { screen_.search.chooseCondition(item); }
  void typeCondition(std::string text) { screen_.search.typeCondition(std::move(text)); }
  void find() { screen_.search.Button1Click(); }
  void chooseResult(std::size_t item) { screen_.search.ComboBox2Change(item); }
  void typeResult() { screen_.search.typeResult(); }
  void stepResult(int step) { screen_.search.stepResult(step); }
  // The search panel's places in a tab `room` wide: [group, count, result box, ◀, ▶, "Найти"].
  std::string searchPlaces(int room) const;

  // What the tabs drawn along the frames in time order show of the last file read:
  // {"plotNote", "cycleSpan", "cycleRanges", "remarkKinds", "remarkWhy", "remarksNote", "cycles", "episodes",
  // "viewerShowsTimeline"}
  std::string timeline() const;
  // The rows from `first` of the cycles' or the episodes' table sorted by
  // `column` (the first column: in their own order), each row's cells.
  std::string cycleRows(std::size_t first, std::size_t count, std::size_t column, bool descending);
  std::string remarkRows(std::size_t first, std::size_t count, std::size_t column, bool descending);
  // The frame a double click (or Enter: `first`) on a row leads to; none
  // while the frame viewer does not show the last file read.
  std::optional<std::uint32_t> cycleFrame(std::size_t row, bool first) const;
  std::optional<std::uint32_t> remarkFrame(std::size_t row) const;

  // The plot of the last file read: the time axis's positions with a
  // half-step of no value after each break, and each trace's values beside
  // them (NaN at the breaks).
  std::size_t buildPlot();
  std::span<const double> plotPositions() const { return plotPositions_; }
  std::span<const double> plotTrace(std::size_t trace);
  // Each band's runs as pairs of first and last position.
  std::span<const std::uint32_t> plotBandRuns(std::size_t band) const { return bandRuns_[band]; }
  std::span<const std::uint32_t> plotBreaks() const { return plotBreaks_; }
  // The time axis's marks over [from, to]: [{"position", "label"}].
  std::string plotTicks(double from, double to, std::size_t mostTicks) const;
  // The frame viewer's frames on the plot: [[first, last], ...], none while it shows another image.
  std::string plotViewerMarks() const;
  // The frame at a position of the plot, none while the viewer shows another image.
  std::optional<std::uint32_t> plotFrameAt(double position) const;

  // Listing `item` of kExportItems for the last file read; the name offered for it.
  std::string exportName(std::size_t item) const;
  void exportListing(std::size_t item, const TextSink& sink) const;
  // The frames of a span of the plot as CSV, as the window's "Экспорт в CSV" writes them.
  void exportSpan(std::uint32_t first, std::uint32_t last, const TextSink& sink) const;
  std::string spanName() const;

 private:
  const ImageFacts& lastRead() const { return *screen_.session.lastRead; }
  bool viewerShowsLastRead() const { return screen_.session.lastRead == screen_.session.shown; }
  // The rows in the order of the column, recomputed when the file or the order changes.
  void arrangeCycles(std::size_t column, bool descending);
  void arrangeRemarks(std::size_t column, bool descending);
  void dropPlot();

  MainScreen screen_;
  std::string shortDateToday_;
  std::shared_ptr<RecorderImage> input_;
  std::size_t inputSize_ = 0;

  struct Order {
    const ImageFacts* facts = nullptr;
    std::size_t column = 0;
    bool descending = false;
    std::vector<std::uint32_t> rows;
  };
  Order cycleOrder_;
  Order remarkOrder_;
  // The episodes' ranks, 1 for the worst, for the file of remarkOrder_.
  std::vector<std::uint32_t> remarkRank_;
  std::vector<std::uint32_t> worstFirst_;

  SharedImageFacts plotted_;
  std::vector<double> plotPositions_;
  std::vector<std::uint32_t> plotBreaks_;
  std::array<std::vector<double>, kPlotTraces.size()> traces_;
  std::array<std::vector<std::uint32_t>, kPlotBands.size()> bandRuns_;
};

}  // namespace em5::web
