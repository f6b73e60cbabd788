// The title of a document about the image in the buffer: the operational
// report's footer, and the plot em5-cli writes into a file (its SVG
// <title>, its PDF's title). After an accepted image (and before any file)
// it names the crane and the limiter as the summary tab shows them; after a
// file that was not accepted the tab still shows the crane before it, so
// the title names the file instead.
#pragma once

#include <string>
#include <string_view>

#include "screens/main_screen.h"

namespace em5::reports {

// The words of one document's title around the crane's model, its serial
// number and the limiter's, or around the name of a file not accepted.
struct TitleWords {
  std::string_view start;
  std::string_view limiter;
  std::string_view fileStart;
};

inline constexpr std::string_view kTitleSerial = " № ";

inline constexpr TitleWords kPlotTitleWords{
    .start = "График работы крана ",
    .limiter = " по записям РПК ЭМ-5 № ",
    .fileStart = "График по файлу ",
};

std::string DocumentTitle(const MainScreen& screen, const TitleWords& words);

// The file a document's image was read from, whether it was accepted, and
// which identification failed in both copies when it was.
struct ImageSource {
  std::string_view fileName;
  bool accepted = false;
  bool craneFailed = false;
  bool limiterFailed = false;
};

ImageSource SourceOf(const ImageFacts& facts);

// The image whose texts the information card prints: the one the tabs show,
// or, before any file was accepted, the last file read (whose texts the
// tabs never showed), so that a card of design texts names that file.
const ImageFacts& CardFacts(const Session& session);

inline constexpr std::string_view kPageMarkStart = "Файл ";

// What every page of a document made from an image that was not accepted
// says of it: "Файл a.bin (файл поврежден или изменен)"; empty for an
// accepted image, and before any file. The report's footer and the plot's
// title say it in their own titles (DocumentTitle); the card and the
// remarks page, whose titles name the crane, in their footers.
std::string PageMark(std::string_view fileName, bool accepted);

inline std::string PlotTitle(const MainScreen& screen) { return DocumentTitle(screen, kPlotTitleWords); }

}  // namespace em5::reports
