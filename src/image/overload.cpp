#include "overload.h"

#include <stdexcept>

#include "byte_reader.h"
#include "frame_texts.h"
#include "integrity.h"
#include "number_text.h"
#include "time_texts.h"

namespace em5 {

namespace {

constexpr std::size_t kIndexRow = 0, kLoadPercentRow = 1, kDateRow = 2, kRatedLoadRow = 3, kRadiusRow = 4,
                      kModeTableRow = 5, kCheckRow = 6;
constexpr double kHundredthScale = 0.01;

}  // namespace

OverloadBytes OverloadRecordAt(const RecorderImage& image, std::uint32_t k) {
  if (k >= layout::kOverloadRecordCount) throw std::out_of_range("overload record beyond the viewer's reach");
  return image.bytes()
      .subspan(layout::kOverloadListOffset + std::size_t{k} * layout::kOverloadRecordSize)
      .first<layout::kOverloadRecordSize>();
}

bool OverloadIsValid(OverloadBytes record) { return BlockCheck(record); }

OverloadRecord DecodeOverload(OverloadBytes record) {
  namespace f = overload_field;
  OverloadRecord decoded;
  decoded.radius = readI16le(record, f::kRadius);
  decoded.ratedLoad = readI16le(record, f::kRatedLoad);
  decoded.loadPercent = readU8(record, f::kLoadPercent);
  decoded.year = readU8(record, f::kYear);
  decoded.month = readU8(record, f::kMonth);
  decoded.day = readU8(record, f::kDay);
  decoded.modeTable = readU8(record, f::kModeTable);
  decoded.check = readU8(record, f::kCheck);
  return decoded;
}

OverloadViewerColumn OverloadViewerColumnTexts(const RecorderImage& image, std::uint32_t k,
                                               std::string_view decimalSeparator) {
  OverloadViewerColumn rows;
  rows[kIndexRow] = std::to_string(k);
  const OverloadBytes bytes = OverloadRecordAt(image, k);
  if (!OverloadIsValid(bytes)) {
    for (std::size_t row = kLoadPercentRow; row < kCheckRow; ++row) rows[row] = std::string(kBlankCellText);
    rows[kCheckRow] = std::string(kCheckFailedText);
    return rows;
  }
  const OverloadRecord record = DecodeOverload(bytes);
  rows[kLoadPercentRow] = std::to_string(record.loadPercent);
  rows[kDateRow] = DateText(record.day, record.month, record.year);
  rows[kRatedLoadRow] = ScreenNumberText(record.ratedLoad * kHundredthScale, decimalSeparator);
  rows[kRadiusRow] = ScreenNumberText(record.radius * kHundredthScale, decimalSeparator);
  rows[kModeTableRow] = std::to_string(record.modeTable);
  rows[kCheckRow] = std::string(kCheckPassedText);
  return rows;
}

}  // namespace em5
