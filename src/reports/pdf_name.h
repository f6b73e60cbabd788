// The name the preview offers for a PDF of a printed document.
#pragma once

#include <string>
#include <string_view>

#include "screens/summary_tab.h"

namespace em5::reports {

inline constexpr std::string_view kCardWord = "Карта";
inline constexpr std::string_view kReportWord = "Оперативная";

// Like the archive's name: the document's word, then the crane model, its
// serial number and the date of reading as the summary tab shows them, each
// after "_" and left out while it is blank, then ".pdf"; made file-name safe.
std::string DefaultPdfName(std::string_view documentWord, const SummaryTabState& summary);

}  // namespace em5::reports
