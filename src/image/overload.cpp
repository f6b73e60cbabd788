/*
 * Reads overload records from a recorder image: OverloadRecordAt views record k inside the image
 * buffer, OverloadIsValid checks that view and DecodeOverload unpacks its fields without any check
 * of its own.
 */
#include "overload.h"

#include <stdexcept>

#include "byte_reader.h"
#include "integrity.h"

namespace em5 {

OverloadBytes OverloadRecordAt(const RecorderImage& image, std::uint32_t k) {
  // The bound is the fixed record count, not the overload pointer, so records past the list's end
  // come back as the image holds them.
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

}  // namespace em5
