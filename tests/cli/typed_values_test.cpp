// The typed values for programs at the ends of their fields' ranges, and
// dates the calendar does not have, in every output that gives them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cli/listing_json.h"
#include "cli/typed_records.h"
#include "image/integrity.h"
#include "reports/listing_csv.h"
#include "samples/record_writer.h"
#include "samples/sample_image.h"
#include "screens/listings.h"
#include "screens/open_command.h"
#include "support/frame_builders.h"

namespace em5::cli {
namespace {

using samples::Copy;

// The sample archive changed by `change` in both copies, its image sum
// made to hold again, opened as em5-cli opens it; its values as compact JSON.
std::string SummaryValuesAfter(const std::function<void(RecorderImage&)>& change) {
  // The default sample archive, changed and then reopened through the same path em5-cli uses.
  RecorderImage image = samples::MakeSampleImage({});
  change(image);
  // Without recomputing the stored sum, the changed bytes would no longer match it.
  StoreImageSum(image);
  MainScreen screen(".");
  BatchDialogs dialogs;
  OpenImageBytes(screen, "sample.bin", image.bytes(), dialogs);
  std::string out;
  // Depth 0 writes compact JSON with no spaces, which the searched texts rely on.
  JsonWriter json(out, 0);
  WriteSummaryValues(json, screen);
  return out;
}

AccumulatedCounters CountersOf(const RecorderImage& image) {
  // Failures while reading the counters are dropped.
  return SelectCounters(image, [](const Failure&) {});
}

// Every unsigned field is unsigned in the output, its largest value too; a
// signed one keeps its sign. source: the field widths of the layout tables.
TEST(SummaryValues, EveryFieldTypeAtTheEndsOfItsRange) {
  struct Case {
    const char* what;
    std::function<void(RecorderImage&)> change;
    std::string written;
  };
  // Each change decodes the current values, alters one field and writes it to both copies, so
  // neither copy keeps the old value.
  const auto withCounters = [](auto set) {
    return [set](RecorderImage& image) {
      AccumulatedCounters counters = CountersOf(image);
      set(counters);
      for (Copy copy : {Copy::Primary, Copy::Backup}) samples::WriteCounters(image, copy, counters);
    };
  };
  const auto withCrane = [](auto set) {
    return [set](RecorderImage& image) {
      CraneIdentification crane = DecodeCraneIdentification(image, [](const Failure&) {}).value();
      set(crane);
      for (Copy copy : {Copy::Primary, Copy::Backup}) samples::WriteCraneIdentification(image, copy, crane);
    };
  };
  // Each expected text is the field scaled as the output does. 0xFFFFFFFF hundredths is 4294967295
  // / 100 = 42949672.95. 0x80000000 gives 21474836.48, with no sign. The i16 value -32768 gives
  // -327.68.
  const Case cases[] = {
      {"u32 hundredths of a tonne", withCounters([](AccumulatedCounters& c) { c.totalMass = 0xFFFFFFFF; }),
       "\"totalMassT\":42949672.95"},
      {"u32 hundredths past 2^31", withCounters([](AccumulatedCounters& c) { c.totalMass = 0x80000000; }),
       "\"totalMassT\":21474836.48"},
      {"a day's u32 mass", withCounters([](AccumulatedCounters& c) { c.currentDay.mass = 0xFFFFFFFF; }),
       "\"massT\":42949672.95"},
      {"u32 seconds", withCounters([](AccumulatedCounters& c) { c.powerOnTime = 0xFFFFFFFF; }),
       "\"powerOnSeconds\":4294967295"},
      {"u32 mechanism seconds", withCounters([](AccumulatedCounters& c) { c.mechanismTimes[3] = 0xFFFFFFFF; }),
       "\"slewing\":4294967295"},
      {"u32 cycles", withCounters([](AccumulatedCounters& c) { c.totalCycles = 0xFFFFFFFF; }),
       "\"cycles\":4294967295"},
      {"u24 cycles of a load range", withCounters([](AccumulatedCounters& c) { c.cycleCounters[0] = 0xFFFFFF; }),
       "\"cyclesByLoadRange\":[16777215,"},
      {"u16 serial number", withCrane([](CraneIdentification& c) { c.serialNumber = 0xFFFF; }),
       "\"craneSerial\":65535"},
      {"u16 year", withCrane([](CraneIdentification& c) { c.yearOfManufacture = 0xFFFF; }),
       "\"yearOfManufacture\":65535"},
      {"i16 hundredths, lowest", withCrane([](CraneIdentification& c) { c.ratedCapacity = -32768; }),
       "\"ratedCapacityT\":-327.68"},
      {"i16 hundredths, highest", withCrane([](CraneIdentification& c) { c.ratedCapacity = 32767; }),
       "\"ratedCapacityT\":327.67"},
  };
  // Each case looks only for its own member in the whole values text.
  for (const Case& c : cases) {
    const std::string values = SummaryValuesAfter(c.change);
    EXPECT_NE(values.find(c.written), std::string::npos) << c.what << ": " << values;
  }
}

// A characteristic number that failed in both copies has no resource.
TEST(SummaryValues, NoResourceWithoutACharacteristicNumber) {
  const std::string values = SummaryValuesAfter([](RecorderImage& image) {
    for (Copy copy : {Copy::Primary, Copy::Backup}) {
      // A wrong check in both copies leaves no readable characteristic number.
      samples::WriteCharacteristicNumber(image, copy, 100, samples::Check::Wrong);
    }
  });
  EXPECT_NE(values.find("\"characteristicNumber\":null"), std::string::npos) << values;
  EXPECT_NE(values.find("\"resource\":{\"resourcePercent\":null,\"resourceYear\":null}"), std::string::npos) << values;
}

// A date that no calendar has is null, the record's own digits beside it;
// it never becomes another date.
TEST(SummaryValues, ImpossibleDatesAreNullWithTheirDigitsBeside) {
  const std::string values = SummaryValuesAfter([](RecorderImage& image) {
    CraneIdentification crane = DecodeCraneIdentification(image, [](const Failure&) {}).value();
    // The 31st of February does not exist. The two-digit year 23 comes out in the raw text as
    // 2023.
    crane.installationDay = 31;
    crane.installationMonth = 2;
    crane.installationYear = 23;
    for (Copy copy : {Copy::Primary, Copy::Backup}) samples::WriteCraneIdentification(image, copy, crane);
  });
  EXPECT_NE(values.find("\"installationDate\":null,\"installationDateRaw\":\"31.02.2023\""), std::string::npos)
      << values;
  // The reading date, left untouched, keeps a real date and no raw digits.
  EXPECT_NE(values.find("\"readingDate\":\"20"), std::string::npos) << "a real date stays: " << values;
  EXPECT_NE(values.find("\"readingDateRaw\":null"), std::string::npos) << values;
}

TEST(ListedCells, ImpossibleClocksAreNullForProgramsAndTheirDigitsForPeople) {
  // Frame 7 gets an impossible clock and frame 8 a real one. The same frame object is reused, so
  // only the date and time fields differ between them.
  RecorderImage image;
  OperationalFrame frame = test::FullFrame();
  frame.month = 2;
  frame.day = 31;
  frame.hour = 25;
  frame.minute = 61;
  frame.second = 0;
  samples::WriteFrame(image, 7, frame);
  frame.day = 28;
  frame.hour = 23;
  frame.minute = 59;
  frame.second = 59;
  samples::WriteFrame(image, 8, frame);
  std::string lines;
  // In-lines mode ends each row on a line of its own; close() finishes the output.
  JsonWriter json(lines, 0, JsonWriter::Ends::InLines);
  WriteRow<listing::kFrameListing>(json, listing::FrameRowAt(image, 7));
  WriteRow<listing::kFrameListing>(json, listing::FrameRowAt(image, 8));
  json.close();
  // For programs, the impossible clock is null and its digits are given apart, while a real clock
  // has ISO time and a null raw text.
  EXPECT_NE(lines.find("\"index\":7,\"valid\":true,\"time\":null,\"timeRaw\":\"31.02.2017 25:61:00\""),
            std::string::npos)
      << lines;
  EXPECT_NE(lines.find("\"index\":8,\"valid\":true,\"time\":\"2017-02-28T23:59:59\",\"timeRaw\":null"),
            std::string::npos)
      << lines;

  std::string csv;
  reports::ListingCsv<listing::kFrameListing> rows(csv, ".");
  rows.row(listing::FrameRowAt(image, 7));
  rows.row(listing::FrameRowAt(image, 8));
  // For people, the CSV keeps the digits as the recorder holds them. Each row follows the "\r\n"
  // line end and begins with the index and the state text.
  EXPECT_NE(csv.find("\r\n7,НОРМА,31.02.2017 25:61:00,"), std::string::npos) << csv;
  EXPECT_NE(csv.find("\r\n8,НОРМА,2017-02-28 23:59:59,"), std::string::npos) << csv;
}

// The screen's mode selection is bit 4 while bit 3 is set; the bit itself
// is given apart.
TEST(ListedCells, ModeSelectionIsTheScreensRuleAndItsBitIsGivenApart) {
  // 0x10 is bit 4 alone, which is setup mode. 0x18 adds bit 3, which makes it mode selection.
  // 0x08, bit 3 alone, is neither, and the bit itself follows bit 4 in every case.
  struct Case {
    std::uint8_t status;
    std::string_view members;
  };
  const Case cases[] = {
      {0x10, "\"setupMode\":true,\"modeSelection\":false,\"modeSelectionBit\":true"},
      {0x18, "\"setupMode\":false,\"modeSelection\":true,\"modeSelectionBit\":true"},
      {0x08, "\"setupMode\":false,\"modeSelection\":false,\"modeSelectionBit\":false"},
  };
  for (const Case& c : cases) {
    RecorderImage image;
    OperationalFrame frame = test::FullFrame();
    frame.status = c.status;
    samples::WriteFrame(image, 0, frame);
    std::string line;
    JsonWriter json(line, 0);
    WriteRow<listing::kFrameListing>(json, listing::FrameRowAt(image, 0));
    EXPECT_NE(line.find(c.members), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace em5::cli
