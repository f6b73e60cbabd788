// Feeds an overload record and an operator record of arbitrary bytes, as
// overload record 0 and the archive's operator record, through what reads
// them: the overload viewer's column and CSV row, the operator record's
// seven texts, the summary's labels of them and the file names made of
// them. The input is the 10 bytes of the overload record, then the 216 bytes
// of the operator record an archive holds, then a byte that chooses the
// decimal separator. What must hold for any record is checked.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "files/archive_name.h"
#include "files/operator_record.h"
#include "fuzz/fuzz_target.h"
#include "image/frame_texts.h"
#include "image/overload.h"
#include "reports/listing_csv.h"
#include "screens/listings.h"
#include "screens/overload_viewer.h"
#include "screens/summary_tab.h"

namespace em5::fuzz {

namespace {

constexpr std::array<Span, 2> kRecords = {{
    {layout::kOverloadListOffset, layout::kOverloadRecordSize},
    {layout::kOperatorRecordOffset, layout::kImageSumOffset - layout::kOperatorRecordOffset},
}};
constexpr std::size_t kRecordBytes = layout::kOverloadRecordSize + layout::kImageSumOffset - layout::kOperatorRecordOffset;

// A record composed of the texts read back gives the same texts and, composed
// again, the same bytes: reading and composing agree on every field.
void CheckOperatorRecord(const RecorderImage& image) {
  const OperatorTexts read = ReadOperatorRecord(image);
  const OperatorRecord composed = ComposeOperatorRecord(read);
  static RecorderImage again;
  std::copy(composed.begin(), composed.end(), again.bytes().begin() + layout::kOperatorRecordOffset);
  const OperatorTexts readAgain = ReadOperatorRecord(again);
  Require(ComposeOperatorRecord(readAgain) == composed);
  OperatorLabelTexts(read);
  Require(FileNameSafe(read.readingDate).find('/') == std::string::npos);
  DefaultArchiveName(read.readingDate);
}

}  // namespace

std::vector<Input> InputsFromImage(const RecorderImage& image) {
  // Records along the list with the archive's operator record.
  std::vector<Input> inputs;
  const auto operatorRecord = image.region(kRecords[1].offset, kRecords[1].length);
  for (std::uint32_t k = 0; k < layout::kOverloadRecordCount; k += layout::kOverloadRecordCount / 8) {
    const OverloadBytes record = OverloadRecordAt(image, k);
    Input& input = inputs.emplace_back(record.begin(), record.end());
    input.insert(input.end(), operatorRecord.begin(), operatorRecord.end());
  }
  return inputs;
}

}  // namespace em5::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace em5;
  using namespace em5::fuzz;
  static RecorderImage image;
  static OverloadColumn column;
  static std::string csv;
  static std::vector<std::uint8_t> zeros(kRecordBytes);
  const std::string_view separator = size > kRecordBytes && data[kRecordBytes] % 2 ? "," : ".";
  LayOut(kRecords, zeros.data(), zeros.size(), image);
  LayOut(kRecords, data, size, image);

  const bool valid = OverloadIsValid(OverloadRecordAt(image, 0));
  FillOverloadColumn(column, image, 0, separator);
  Require((column[overload_row::kCheck] == kCheckFailedText) == !valid);
  csv.clear();
  reports::ListingCsv<listing::kOverloadListing>(csv, separator).row(listing::OverloadRowAt(image, 0));
  CheckOperatorRecord(image);
  return 0;
}
