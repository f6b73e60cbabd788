// The frames and the overload records as CSV for a spreadsheet (RFC 4180):
// the UTF-8 byte-order mark, a heading row, then one row per record asked
// for, its values in the units of the printed report and ISO dates. em5-cli
// frames and overloads write it, and the plot's export of a span of frames.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "image/recorder_image.h"
#include "reports/csv_writer.h"

namespace em5::reports {

// The heading row of the frames: index, date, time, the scaled values with
// their units, the other numbers, the voltage and mode texts, one column per
// bit of the status and of the five relay and input bytes, the message code
// and the check.
const std::vector<std::string>& FrameCsvHeadings();

// Fields are separated by ';' where the decimal separator is a comma, by ','
// elsewhere.
class FrameCsv {
 public:
  // Starts the document in `out` with its heading row.
  FrameCsv(std::string& out, const RecorderImage& image, std::string_view decimalSeparator);
  // Frame n; an invalid one only with its number and "БРАК".
  void row(std::uint32_t n);

 private:
  const RecorderImage& image_;
  std::string decimalSeparator_;
  CsvWriter csv_;
};

class OverloadCsv {
 public:
  OverloadCsv(std::string& out, const RecorderImage& image, std::string_view decimalSeparator);
  // Overload record k as the overload viewer shows it; an invalid one with
  // its number and check alone.
  void row(std::uint32_t k);

 private:
  const RecorderImage& image_;
  std::string decimalSeparator_;
  CsvWriter csv_;
};

}  // namespace em5::reports
