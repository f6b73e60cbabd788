#include "record_listing.h"

#include <algorithm>
#include <array>

#include "cli/csv_writer.h"
#include "cli/json_writer.h"
#include "analysis/working_cycles.h"
#include "image/frame.h"
#include "image/frame_texts.h"
#include "image/number_text.h"
#include "image/overload.h"
#include "image/time_texts.h"
#include "screens/frame_viewer.h"
#include "screens/overload_viewer.h"

namespace em5::cli {

namespace {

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

// One line of tab-separated cells.
template <class Cells>
void AppendTableLine(std::string& out, const Cells& cells) {
  bool first = true;
  for (const auto& cell : cells) {
    if (!first) out += '\t';
    first = false;
    out += cell;
  }
  out += '\n';
}

template <std::size_t N>
void WriteStrings(JsonWriter& json, const std::array<std::string, N>& texts) {
  json.beginArray();
  for (const std::string& text : texts) json.string(text);
  json.endArray();
}

// Writes a number in decimal.
auto Decimal(std::int64_t value) {
  return [value](std::string& out) { AppendDecimal(out, value); };
}

// Writes column `column` of the frame's printed line.
auto PrintedText(std::size_t column, std::uint32_t n, const OperationalFrame& frame,
                 std::string_view decimalSeparator) {
  return [column, n, &frame, decimalSeparator](std::string& out) {
    AppendPrintedFrameText(out, column, n, frame, decimalSeparator);
  };
}

// Writes the voltage text, nothing for the viewer's blank cell.
auto VoltageCell(std::uint8_t status) {
  return [status](std::string& out) {
    const std::size_t start = out.size();
    AppendVoltageText(out, status);
    if (std::string_view(out).substr(start) == kBlankCellText) out.resize(start);
  };
}

void WriteFrameCsvRow(CsvWriter& csv, const RecorderImage& image, std::uint32_t n, std::string_view decimalSeparator) {
  csv.plainFieldFrom(Decimal(n));
  const FrameBytes bytes = FrameAt(image, n);
  if (!FrameIsValid(bytes)) {
    for (std::size_t column = 2; column < FrameCsvHeadings().size(); ++column) csv.plainField({});
    csv.field(kCheckFailedText).endRow();
    return;
  }
  const OperationalFrame frame = DecodeFrame(bytes);
  const auto printed = [&](std::size_t column) { return PrintedText(column, n, frame, decimalSeparator); };
  csv.plainFieldFrom([&frame](std::string& out) { AppendIsoDateText(out, frame.day, frame.month, frame.year); });
  csv.plainFieldFrom(printed(printed_column::kTime));
  for (std::size_t i = 0; i < kScaledCount; ++i) csv.fieldFrom(printed(printed_column::kFirstScaled + i));
  csv.plainFieldFrom(printed(printed_column::kTemperature));
  csv.plainFieldFrom(Decimal(frame.modeTable));
  csv.plainFieldFrom(Decimal(frame.reeving));
  csv.plainFieldFrom(printed(printed_column::kLoadPercent));
  csv.fieldFrom(VoltageCell(frame.status));
  csv.field(WithoutBlankCell(ModeText(frame.status)));
  for (const auto byte : kBitBytes) csv.characterFields(BitText(frame.*byte));
  csv.plainFieldFrom(printed(printed_column::kMessage));
  csv.field(kCheckPassedText).endRow();
}

void WriteFrameJson(JsonWriter& json, const RecorderImage& image, const WorkingCycles& cycles, std::uint32_t n,
                    FrameColumn& column, std::string_view decimalSeparator) {
  const FrameBytes bytes = FrameAt(image, n);
  const bool valid = FrameIsValid(bytes);
  json.beginObject().key("index").number(n).key("valid").boolean(valid).key("screen");
  FillFrameColumn(column, image, cycles, n, decimalSeparator);
  WriteStrings(json, column);
  json.key("print");
  if (valid) {
    const OperationalFrame frame = DecodeFrame(bytes);
    json.beginArray();
    for (std::size_t column = 0; column < kPrintedColumnCount; ++column) {
      json.stringFrom(PrintedText(column, n, frame, decimalSeparator));
    }
    json.endArray();
  } else {
    json.null();
  }
  json.endObject();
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

void AppendIsoDateText(std::string& out, std::uint8_t day, std::uint8_t month, std::uint8_t yearSince2000) {
  AppendDecimal(out, 2000 + yearSince2000);
  out += '-';
  AppendTwoDigitText(out, month);
  out += '-';
  AppendTwoDigitText(out, day);
}

std::string IsoDateText(std::uint8_t day, std::uint8_t month, std::uint8_t yearSince2000) {
  std::string text;
  AppendIsoDateText(text, day, month, yearSince2000);
  return text;
}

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
    std::ranges::transform(names, names.begin(), CsvHeading);
    return names;
  }();
  return headings;
}

void ListFrames(const RecorderImage& image, IndexRange range, ListingForm form, std::string_view decimalSeparator,
                OutputBuffer& out) {
  std::string& text = out.text();
  WorkingCycles cycles;
  if (form != ListingForm::Csv) cycles.Find(image);
  FrameColumn column;
  switch (form) {
    case ListingForm::Table: {
      AppendTableLine(text, kFrameRowHeadings);
      for (std::uint32_t n = range.first; n <= range.last; ++n) {
        FillFrameColumn(column, image, cycles, n, decimalSeparator);
        AppendTableLine(text, column);
        out.flushIfFull();
      }
      break;
    }
    case ListingForm::Json: {
      JsonWriter json(text, 1);
      json.beginArray();
      for (std::uint32_t n = range.first; n <= range.last; ++n) {
        WriteFrameJson(json, image, cycles, n, column, decimalSeparator);
        out.flushIfFull();
      }
      json.endArray();
      text += '\n';
      break;
    }
    case ListingForm::Csv: {
      StartCsvDocument(text);
      CsvWriter csv(text, CsvFieldSeparator(decimalSeparator));
      for (const std::string& heading : FrameCsvHeadings()) csv.field(heading);
      csv.endRow();
      for (std::uint32_t n = range.first; n <= range.last; ++n) {
        WriteFrameCsvRow(csv, image, n, decimalSeparator);
        out.flushIfFull();
      }
      break;
    }
  }
}

void ListOverloads(const RecorderImage& image, IndexRange range, ListingForm form, std::string_view decimalSeparator,
                   OutputBuffer& out) {
  std::string& text = out.text();
  OverloadColumn column;
  switch (form) {
    case ListingForm::Table:
      AppendTableLine(text, kOverloadRowHeadings);
      for (std::uint32_t k = range.first; k <= range.last; ++k) {
        FillOverloadColumn(column, image, k, decimalSeparator);
        AppendTableLine(text, column);
      }
      break;
    case ListingForm::Json: {
      JsonWriter json(text, 1);
      json.beginArray();
      for (std::uint32_t k = range.first; k <= range.last; ++k) {
        json.beginObject().key("index").number(k).key("valid").boolean(OverloadIsValid(OverloadRecordAt(image, k)));
        json.key("rows");
        FillOverloadColumn(column, image, k, decimalSeparator);
        WriteStrings(json, column);
        json.endObject();
      }
      json.endArray();
      text += '\n';
      break;
    }
    case ListingForm::Csv: {
      StartCsvDocument(text);
      CsvWriter csv(text, CsvFieldSeparator(decimalSeparator));
      for (const std::string_view heading : kOverloadRowHeadings) csv.field(CsvHeading(heading));
      csv.endRow();
      for (std::uint32_t k = range.first; k <= range.last; ++k) WriteOverloadCsvRow(csv, image, k, decimalSeparator);
      break;
    }
  }
}

}  // namespace em5::cli
