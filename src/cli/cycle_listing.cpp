/*
 * Lays out an image's timed working cycles and its counts by load range in the chosen listing
 * form, into the caller's output buffer. The cycles come once from facts.timedCycles(); each row
 * is built on demand by index through the lambdas handed to the shared listing templates, so no
 * list of rows is held. Every form but JSON Lines and CSV carries both listings.
 */
#include "cycle_listing.h"

#include "cli/listing_forms.h"
#include "screens/cycle_table.h"
#include "screens/listings.h"

namespace em5::cli {

void ListCycles(const ImageFacts& facts, ListingForm form, std::string_view decimalSeparator, OutputBuffer& out) {
  const auto cycles = facts.timedCycles().cycles();
  const auto cycleAt = [&facts, cycles](std::size_t i) {
    // Rows are numbered from 1: the cycle at index 0 becomes row 1.
    return listing::CycleRowOf(facts.image(), cycles[i], i + 1);
  };
  const auto rangeAt = [&facts](std::size_t k) { return listing::LoadRangeRow{.facts = &facts, .range = k}; };
  std::string& text = out.text();
  switch (form) {
    case ListingForm::Table:
      AppendTable<listing::kCycleListing>(out, cycles.size(), cycleAt, decimalSeparator);
      text.append("\n").append(CycleSpanText(facts)).append("\n");
      AppendTable<listing::kLoadRangeListing>(out, kLoadRangeCount, rangeAt, decimalSeparator);
      break;
    case ListingForm::Json: {
      JsonWriter json(text, 2);
      json.beginObject();
      json.key("span").string(CycleSpanText(facts));
      WriteRecords<listing::kCycleListing>(json.key("workingCycles"), cycles.size(), cycleAt, out);
      WriteRecords<listing::kLoadRangeListing>(json.key("loadRanges"), kLoadRangeCount, rangeAt, out);
      json.endObject();
      text += '\n';
      break;
    }
    case ListingForm::JsonLines:
    case ListingForm::Csv:
      // Only the cycles here; the counts by load range appear in the table, JSON and workbook
      // forms alone.
      AppendListed<listing::kCycleListing>(form, cycles.size(), cycleAt, decimalSeparator, out);
      break;
    case ListingForm::Workbook: {
      reports::Workbook book;
      AddSheet<listing::kCycleListing>(book, cycles.size(), cycleAt);
      AddSheet<listing::kLoadRangeListing>(book, kLoadRangeCount, rangeAt);
      AppendWorkbook(book, out);
      break;
    }
  }
}

}  // namespace em5::cli
