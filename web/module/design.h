// The window's design as one JSON document for the page: every control's
// name, text, tooltip, colour and place from the screen model's tables, and
// the page's own items (the exports) beside them. The page reads it once and
// places what it says.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "cli/record_listing.h"

namespace em5::web {

// What the page's menu "Экспорт" offers: one listing of the last file read in
// one form, written exactly as em5-cli writes it.
enum class ExportListing { Frames, Overloads, Cycles, Remarks };

struct ExportItem {
  std::string_view name;  // its control
  std::string_view text;  // its menu item
  ExportListing listing;
  cli::ListingForm form;
  std::string_view word;       // the document's word in the name offered
  std::string_view extension;  // and its extension
};

inline constexpr std::string_view kExportMenu = "Экспорт";

// clang-format off
inline constexpr std::array<ExportItem, 8> kExportItems = {{
    {.name = "ExportFramesCsv", .text = "Кадры — CSV", .listing = ExportListing::Frames, .form = cli::ListingForm::Csv, .word = "Кадры", .extension = ".csv"},
    {.name = "ExportFramesJsonl", .text = "Кадры — JSON Lines", .listing = ExportListing::Frames, .form = cli::ListingForm::JsonLines, .word = "Кадры", .extension = ".jsonl"},
    {.name = "ExportOverloadsCsv", .text = "Перегрузки — CSV", .listing = ExportListing::Overloads, .form = cli::ListingForm::Csv, .word = "Перегрузки", .extension = ".csv"},
    {.name = "ExportOverloadsJsonl", .text = "Перегрузки — JSON Lines", .listing = ExportListing::Overloads, .form = cli::ListingForm::JsonLines, .word = "Перегрузки", .extension = ".jsonl"},
    {.name = "ExportCyclesCsv", .text = "Циклы — CSV", .listing = ExportListing::Cycles, .form = cli::ListingForm::Csv, .word = "Циклы", .extension = ".csv"},
    {.name = "ExportCyclesJsonl", .text = "Циклы — JSON Lines", .listing = ExportListing::Cycles, .form = cli::ListingForm::JsonLines, .word = "Циклы", .extension = ".jsonl"},
    {.name = "ExportRemarksCsv", .text = "Замечания — CSV", .listing = ExportListing::Remarks, .form = cli::ListingForm::Csv, .word = "Замечания", .extension = ".csv"},
    {.name = "ExportRemarksJsonl", .text = "Замечания — JSON Lines", .listing = ExportListing::Remarks, .form = cli::ListingForm::JsonLines, .word = "Замечания", .extension = ".jsonl"},
}};
// clang-format on

// The whole design, one JSON object.
std::string DesignJson();

}  // namespace em5::web
