// The names offered for a PDF of a printed document and for an exported CSV.
#pragma once

#include <string>
#include <string_view>

#include "screens/main_screen.h"

namespace em5::reports {

inline constexpr std::string_view kCardWord = "Карта";
inline constexpr std::string_view kReportWord = "Оперативная";
inline constexpr std::string_view kRemarksWord = "Замечания";
inline constexpr std::string_view kDossierWord = "Досье";
inline constexpr std::string_view kFramesWord = "Кадры";
inline constexpr std::string_view kPdfExtension = ".pdf";
inline constexpr std::string_view kCsvExtension = ".csv";

// Like the archive's name: the document's word, then the crane model, its
// serial number and the date of reading as the summary tab shows them, each
// after "_" and left out while it is blank, then the extension; made
// file-name safe. After a file that was not accepted the tabs still show the
// crane before it, whose name the document must not take: the word alone.
std::string DefaultDocumentName(std::string_view documentWord, const MainScreen& screen, std::string_view extension);

}  // namespace em5::reports
