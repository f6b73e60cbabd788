#include "record_csv.h"

#include <algorithm>
#include <array>

#include "image/frame.h"
#include "image/frame_texts.h"
#include "image/number_text.h"
#include "image/overload.h"
#include "image/time_texts.h"
#include "screens/frame_viewer.h"
#include "screens/overload_viewer.h"

namespace em5::reports {

namespace {

// A CSV document started with the byte-order mark, its fields separated as
// the decimal separator asks.
CsvWriter StartedCsv(std::string& out, std::string_view decimalSeparator) {
  StartCsvDocument(out);
  return CsvWriter(out, CsvFieldSeparator(decimalSeparator));
}

// Columns of the printed frame line (kPrintedColumnHeadings) whose texts the
// CSV takes: the values in the units of the printed headings.
namespace printed_column {
constexpr std::size_t kTime = 2, kFirstScaled = 3, kStatus = 10, kTemperature = 11, kLoadPercent = 13, kMessage = 19;
}  // namespace printed_column

constexpr std::size_t kScaledCount = kScaledFields.size();
constexpr std::size_t kBitsPerByte = 8;

// The bytes the CSV splits into one column per bit: the status byte, then
// the relay and input bytes in the order of the viewer rows.
constexpr std::array<std::uint8_t OperationalFrame::*, 6> kBitBytes = {
    &OperationalFrame::status,  &OperationalFrame::outputs1, &OperationalFrame::outputs2,
    &OperationalFrame::levers,  &OperationalFrame::inputs1,  &OperationalFrame::inputs2,
};

// The viewer's blank cell is an empty field in a spreadsheet.
std::string_view WithoutBlankCell(std::string_view text) { return text == kBlankCellText ? std::string_view() : text; }
// The same for a text written from `start` to `end`; returns its new end.
char* WithoutBlankCell(char* start, char* end) {
  return WithoutBlankCell(WrittenText(start, end)).empty() ? start : end;
}

// Headings hold neither ',' nor ';', so that a reader guessing the
// separator from them guesses right.
std::string WithUnit(std::string_view heading, std::string_view unit) {
  return std::string(heading) + " (" + std::string(unit) + ")";
}

// A viewer heading with its unit after a comma ("Загрузка,%") as a CSV
// heading ("Загрузка (%)").
std::string CsvHeading(std::string_view heading) {
  const std::size_t comma = heading.find(',');
  return comma == std::string_view::npos ? std::string(heading)
                                         : WithUnit(heading.substr(0, comma), heading.substr(comma + 1));
}

std::string BitHeading(std::string_view byteHeading, std::size_t bit) {
  return std::string(byteHeading) + " (бит " + std::to_string(bit) + ")";
}

void WriteFrameCsvRow(CsvWriter& csv, const RecorderImage& image, std::uint32_t n, std::string_view decimalSeparator) {
  const auto decimal = [&csv](std::int64_t value) {
    csv.plainFieldFrom(kNumberTextRoom, [value](char* to) { return WriteDecimal(to, value); });
  };
  decimal(n);
  const FrameBytes bytes = FrameAt(image, n);
  if (!FrameIsValid(bytes)) {
    for (std::size_t column = 2; column < FrameCsvHeadings().size(); ++column) csv.plainField({});
    csv.field(kCheckFailedText).endRow();
    return;
  }
  const OperationalFrame frame = DecodeFrame(bytes);
  const std::size_t printedRoom = kPrintedFrameTextRoom + decimalSeparator.size();
  const auto printed = [&](std::size_t column) {
    return [column, n, &frame, decimalSeparator](char* to) {
      return WritePrintedFrameText(to, column, n, frame, decimalSeparator);
    };
  };
  csv.plainFieldFrom(kDateTimeTextRoom,
                     [&frame](char* to) { return WriteIsoDateText(to, frame.day, frame.month, frame.year); });
  csv.plainFieldFrom(printedRoom, printed(printed_column::kTime));
  for (std::size_t i = 0; i < kScaledCount; ++i) {
    csv.numberFieldFrom(printedRoom, printed(printed_column::kFirstScaled + i), decimalSeparator);
  }
  csv.plainFieldFrom(printedRoom, printed(printed_column::kTemperature));
  decimal(frame.modeTable);
  decimal(frame.reeving);
  csv.plainFieldFrom(printedRoom, printed(printed_column::kLoadPercent));
  csv.fieldFrom(kVoltageTextRoom,
                [&frame](char* to) { return WithoutBlankCell(to, WriteVoltageText(to, frame.status)); });
  csv.field(WithoutBlankCell(ModeText(frame.status)));
  // The bytes' bit texts side by side, split into their 48 fields at once.
  std::array<char, kBitBytes.size() * kBitTextRoom> bits;
  char* bitsEnd = bits.data();
  for (const auto byte : kBitBytes) bitsEnd = WriteBitText(bitsEnd, frame.*byte);
  csv.characterFields(WrittenText(bits.data(), bitsEnd));
  csv.plainFieldFrom(printedRoom, printed(printed_column::kMessage));
  csv.field(kCheckPassedText).endRow();
}

void WriteOverloadCsvRow(CsvWriter& csv, const RecorderImage& image, std::uint32_t k,
                         std::string_view decimalSeparator) {
  const OverloadBytes bytes = OverloadRecordAt(image, k);
  OverloadColumn rows;
  FillOverloadColumn(rows, image, k, decimalSeparator);
  const bool valid = OverloadIsValid(bytes);
  const OverloadRecord record = DecodeOverload(bytes);
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const bool decodedRow = row != 0 && row + 1 != rows.size();
    if (!valid && decodedRow) {
      csv.field({});
    } else if (row == overload_row::kDate) {
      csv.field(IsoDateText(record.day, record.month, record.year));
    } else {
      csv.field(rows[row]);
    }
  }
  csv.endRow();
}

}  // namespace

const std::vector<std::string>& FrameCsvHeadings() {
  static const std::vector<std::string> headings = [] {
    namespace row = frame_row;
    const auto& rows = kFrameRowHeadings;
    const auto& printed = kPrintedColumnHeadings;
    std::vector<std::string> names;
    names.emplace_back(rows[row::kIndex]);
    names.emplace_back(rows[row::kDate]);
    names.emplace_back(rows[row::kTime]);
    for (std::size_t i = 0; i < kScaledCount; ++i) {
      names.push_back(WithUnit(rows[row::kFirstScaled + i], printed[printed_column::kFirstScaled + i].second));
    }
    names.push_back(WithUnit(rows[row::kTemperature], printed[printed_column::kTemperature].second));
    names.emplace_back(rows[row::kModeTable]);
    names.emplace_back(rows[row::kReeving]);
    names.emplace_back(rows[row::kLoadPercent]);
    names.emplace_back(rows[row::kVoltage]);
    names.emplace_back(rows[row::kMode]);
    for (std::size_t bit = 0; bit < kBitsPerByte; ++bit) {
      names.push_back(BitHeading(printed[printed_column::kStatus].first, bit));
    }
    for (std::size_t byte = 1; byte < kBitBytes.size(); ++byte) {
      for (std::size_t bit = 0; bit < kBitsPerByte; ++bit) {
        names.push_back(BitHeading(rows[row::kFirstBits + byte - 1], bit));
      }
    }
    names.emplace_back(rows[row::kMessage]);
    names.emplace_back(rows[row::kCheck]);
    std::transform(names.begin(), names.end(), names.begin(), CsvHeading);
    return names;
  }();
  return headings;
}

FrameCsv::FrameCsv(std::string& out, const RecorderImage& image, std::string_view decimalSeparator)
    : image_(image), decimalSeparator_(decimalSeparator), csv_(StartedCsv(out, decimalSeparator)) {
  for (const std::string& heading : FrameCsvHeadings()) csv_.field(heading);
  csv_.endRow();
}

void FrameCsv::row(std::uint32_t n) { WriteFrameCsvRow(csv_, image_, n, decimalSeparator_); }

OverloadCsv::OverloadCsv(std::string& out, const RecorderImage& image, std::string_view decimalSeparator)
    : image_(image), decimalSeparator_(decimalSeparator), csv_(StartedCsv(out, decimalSeparator)) {
  for (const std::string_view heading : kOverloadRowHeadings) csv_.field(CsvHeading(heading));
  csv_.endRow();
}

void OverloadCsv::row(std::uint32_t k) { WriteOverloadCsvRow(csv_, image_, k, decimalSeparator_); }

}  // namespace em5::reports
