/*
 * Fills the overload viewer's columns. Each record's texts come from decoding its bytes in the
 * session's shown image, with the stored hundredths scaled and written with the screen's decimal
 * separator. A record that fails validation gets blank cells and the failed-check text instead.
 */
#include "overload_viewer.h"

#include "image/frame_texts.h"
#include "image/gcc_false_positives.h"
#include "image/number_text.h"
#include "image/overload.h"
#include "image/time_texts.h"

namespace em5 {

namespace {

constexpr double kHundredthScale = 0.01;

}  // namespace

// Every cell gets a default-constructed look, whatever its row and column.
CellLook OverloadCellLook(std::size_t, std::size_t) { return {}; }

EM5_BEGIN_GCC_RESTRICT_FALSE_POSITIVE
void FillOverloadColumn(std::span<std::string, overload_row::kCount> rows, const RecorderImage& image,
                        std::uint32_t k, std::string_view decimalSeparator) {
  namespace r = overload_row;
  rows[r::kIndex] = std::to_string(k);
  const OverloadBytes bytes = OverloadRecordAt(image, k);
  if (!OverloadIsValid(bytes)) {
    // The rows from the load percent up to the check row, that row itself excluded, are blanked.
    for (std::size_t row = r::kLoadPercent; row < r::kCheck; ++row) rows[row] = kBlankCellText;
    rows[r::kCheck] = kCheckFailedText;
    return;
  }
  const OverloadRecord record = DecodeOverload(bytes);
  rows[r::kLoadPercent] = std::to_string(record.loadPercent);
  rows[r::kDate] = DateText(record.day, record.month, record.year);
  // Rated load and radius are stored in hundredths: a stored 1250 becomes 12.5 before it is
  // formatted.
  rows[r::kRatedLoad] = ScreenNumberText(record.ratedLoad * kHundredthScale, decimalSeparator);
  rows[r::kRadius] = ScreenNumberText(record.radius * kHundredthScale, decimalSeparator);
  rows[r::kModeTable] = std::to_string(record.modeTable);
  rows[r::kCheck] = kCheckPassedText;
}
EM5_END_GCC_RESTRICT_FALSE_POSITIVE

OverloadViewer::OverloadViewer(const Session& session, std::string_view decimalSeparator)
    : RecordViewer(kOverloadViewerTable, session), decimalSeparator_(decimalSeparator) {}

void OverloadViewer::fillColumn(std::uint32_t record, std::span<std::string> rows) const {
  // The viewer may pass more rows than an overload column has, and only the first seven are
  // filled.
  FillOverloadColumn(rows.first<overload_row::kCount>(), session().shown->image(), record, decimalSeparator_);
}

}  // namespace em5
