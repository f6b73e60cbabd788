#include "cycle_listing.h"

#include "cli/json_writer.h"
#include "cli/typed_records.h"
#include "image/frame.h"
#include "image/frame_texts.h"
#include "image/number_text.h"
#include "image/time_texts.h"
#include "reports/csv_writer.h"
#include "screens/load_ranges_tab.h"

namespace em5::cli {

namespace {

void AppendTable(std::string& out, const MainScreen& screen) {
  const ImageFacts& facts = *screen.session.lastRead;
  const auto cycles = facts.timedCycles().cycles();
  for (std::size_t column = 0; column < cycle_column::kCount; ++column) {
    if (column != 0) out += '\t';
    out += OneLineHeading(kCycleColumnHeadings[column]);
  }
  out += '\n';
  for (std::size_t i = 0; i < cycles.size(); ++i) {
    for (std::size_t column = 0; column < cycle_column::kCount; ++column) {
      if (column != 0) out += '\t';
      out += CycleCellText(facts.image(), cycles[i], i + 1, column, screen.decimalSeparator());
    }
    out += '\n';
  }
  out += '\n';
  out += CycleSpanText(facts);
  out += '\n';
  for (std::size_t column = 0; column < cycle_tab::kRangeHeadings.size(); ++column) {
    if (column != 0) out += '\t';
    out += OneLineHeading(cycle_tab::kRangeHeadings[column]);
  }
  out += '\n';
  for (std::size_t k = 0; k < kLoadRangeCount; ++k) {
    const auto counts = CycleRangeCountTexts(facts, k);
    out.append(kLoadSpectrumRows[k].caption).append("\t").append(counts[0]).append("\t").append(counts[1]) += '\n';
  }
}

void AppendJson(std::string& out, const MainScreen& screen) {
  const ImageFacts& facts = *screen.session.lastRead;
  const auto cycles = facts.timedCycles().cycles();
  JsonWriter json(out, 2);
  json.beginObject();
  json.key("span").string(CycleSpanText(facts));
  json.key("cycles").beginArray();
  for (std::size_t i = 0; i < cycles.size(); ++i) {
    const WorkingCycle& cycle = cycles[i];
    const auto text = [&](std::size_t column) {
      return CycleCellText(facts.image(), cycle, i + 1, column, screen.decimalSeparator());
    };
    json.beginObject();
    json.key("number").number(static_cast<std::int64_t>(i + 1));
    json.key("firstFrame").number(cycle.firstFrame);
    json.key("lastFrame").number(cycle.lastFrame);
    json.key("start").stringFrom(
        kDateTimeTextRoom, [&](char* to) { return WriteIsoDateTimeText(to, facts.image(), cycle.firstFrame, 'T'); });
    json.key("startText").string(text(cycle_column::kStart));
    json.key("durationSeconds").number(cycle.duration);
    json.key("durationText").string(text(cycle_column::kDuration));
    json.key("peakLoadPercent").number(cycle.peakLoadPercent);
    // Hundredths as the shortest number that reads back (4.31, not 4.3100000000000005).
    WriteScaled(json.key("peakMass"), cycle.peakMass, 2);
    WriteScaled(json.key("radiusAtPeak"), cycle.radiusAtPeak, 2);
    json.key("modeTable").number(cycle.modeTable);
    json.endObject();
  }
  json.endArray();
  json.key("loadRanges").beginArray();
  for (std::size_t k = 0; k < kLoadRangeCount; ++k) {
    json.beginObject();
    json.key("range").string(kLoadSpectrumRows[k].caption);
    json.key("ring").number(facts.timedCycles().countsByLoadRange()[k]);
    // The counters of an image that was not accepted are never decoded.
    json.key("recorder");
    facts.accepted() ? json.number(facts.decoded().counters.cycleCounters[k]) : json.null();
    json.endObject();
  }
  json.endArray();
  json.endObject();
  out += '\n';
}

void AppendCsv(std::string& out, const MainScreen& screen) {
  const ImageFacts& facts = *screen.session.lastRead;
  const auto cycles = facts.timedCycles().cycles();
  reports::StartCsvDocument(out);
  reports::CsvWriter csv(out, reports::CsvFieldSeparator(screen.decimalSeparator()));
  for (const ColumnHeading& heading : kCycleColumnHeadings) csv.field(OneLineHeading(heading));
  csv.endRow();
  for (std::size_t i = 0; i < cycles.size(); ++i) {
    for (std::size_t column = 0; column < cycle_column::kCount; ++column) {
      if (column == cycle_column::kStart) {
        csv.plainFieldFrom(kDateTimeTextRoom, [&](char* to) {
          return WriteIsoDateTimeText(to, facts.image(), cycles[i].firstFrame, ' ');
        });
      } else {
        csv.field(CycleCellText(facts.image(), cycles[i], i + 1, column, screen.decimalSeparator()));
      }
    }
    csv.endRow();
  }
}

}  // namespace

void ListCycles(const MainScreen& screen, ListingForm form, OutputBuffer& out) {
  switch (form) {
    case ListingForm::Table:
      AppendTable(out.text(), screen);
      break;
    case ListingForm::Json:
      AppendJson(out.text(), screen);
      break;
    case ListingForm::JsonLines: {
      const auto cycles = screen.session.lastRead->timedCycles().cycles();
      for (std::size_t i = 0; i < cycles.size(); ++i) AppendCycleRecord(out.text(), screen.session.lastRead->image(), cycles[i], i + 1);
      break;
    }
    case ListingForm::Csv:
      AppendCsv(out.text(), screen);
      break;
  }
}

}  // namespace em5::cli
