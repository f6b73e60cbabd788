#include "remarks_listing.h"

#include "image/byte_reader.h"
#include "image/frame_texts.h"
#include "image/time_texts.h"
#include "cli/typed_records.h"
#include "reports/csv_writer.h"
#include "screens/remarks_tab.h"

namespace em5::cli {

namespace {

// A member that applies to the episode's kind, else null.
template <class Write>
void WriteIf(JsonWriter& json, std::string_view name, bool applies, Write write) {
  json.key(name);
  if (applies) {
    write();
  } else {
    json.null();
  }
}

void WriteFrameDate(JsonWriter& json, const RecorderImage& image, std::uint32_t n) {
  const FrameBytes frame = FrameAt(image, n);
  json.stringFrom(kDateTimeTextRoom, [&](char* to) {
    return WriteIsoDateText(to, frame[frame_field::kDay], frame[frame_field::kMonth], frame[frame_field::kYear]);
  });
}

void WriteEpisode(JsonWriter& json, const ImageFacts& facts, const Episode& episode, std::size_t rank) {
  const RemarkKindRow& row = RowOf(episode.kind);
  const RecorderImage& image = facts.image();
  const FrameBytes peak = FrameAt(image, episode.peakFrame);
  const bool hasPeak = HasPeakFrame(episode.kind);
  // Hundredths divided, not multiplied by 0.01, so that 431 reads 4.31 and not 4.3100000000000005.
  const auto scaled = [&](std::size_t field) {
    return [&json, peak, field] { json.decimal(readI16le(peak, field) / 100.0); };
  };
  json.beginObject();
  json.key("rank").number(static_cast<std::int64_t>(rank));
  json.key("kind").string(row.key);
  json.key("kindText").string(row.text);
  json.key("firstFrame").number(episode.firstFrame);
  json.key("lastFrame").number(episode.lastFrame);
  json.key("start").stringFrom(kDateTimeTextRoom, [&](char* to) {
    return WriteIsoDateTimeText(to, image, EpisodeStartFrame(episode), 'T');
  });
  json.key("end").stringFrom(kDateTimeTextRoom, [&](char* to) {
    return WriteIsoDateTimeText(to, image, EpisodeEndFrame(episode), 'T');
  });
  json.key("durationSeconds").number(episode.duration());
  json.key("peakFrame").number(episode.peakFrame);
  WriteIf(json, "loadPercent", hasPeak, [&] { json.number(peak[frame_field::kLoadPercent]); });
  WriteIf(json, "massT", hasPeak, scaled(frame_field::kLoadMass));
  WriteIf(json, "radiusM", hasPeak, scaled(frame_field::kRadius));
  WriteIf(json, "boomLengthM", hasPeak, scaled(frame_field::kBoomLength));
  WriteIf(json, "boomAngleDeg", hasPeak, scaled(frame_field::kBoomAngle));
  WriteIf(json, "modeTable", hasPeak, [&] { json.number(peak[frame_field::kModeTable]); });
  json.key("inCycle").boolean(episode.inCycle);
  if (row.measure == RemarkMeasure::VoltageClass) {
    WriteVoltageMembers(json, peak[frame_field::kStatus]);
  } else {
    json.key("voltageClass").null();
    json.key("voltageText").null();
  }
  const auto measure = [&json, &episode] { json.number(episode.measure); };
  WriteIf(json, "invalidFrames", row.measure == RemarkMeasure::InvalidFrames, measure);
  WriteIf(json, "setBackSeconds", row.measure == RemarkMeasure::SecondsBack, measure);
  WriteIf(json, "pauseSeconds", row.measure == RemarkMeasure::PauseSeconds, measure);
  json.endObject();
}

void WriteKind(JsonWriter& json, const ImageFacts& facts, const RemarkKindRow& row) {
  const auto episodes = facts.remarks().of(row.kind);
  json.beginObject();
  json.key("kind").string(row.key);
  json.key("text").string(row.text);
  json.key("why").string(row.why);
  json.key("episodes").number(static_cast<std::int64_t>(episodes.size()));
  std::int64_t total = 0;
  for (const Episode& episode : episodes) total += episode.duration();
  json.key("totalDurationSeconds").number(total);
  const bool any = !episodes.empty();
  WriteIf(json, "worst", any,
          [&] { json.string(RemarkKindCellText(facts, row.kind, remark_kind_column::kWorst)); });
  WriteIf(json, "firstDate", any,
          [&] { WriteFrameDate(json, facts.image(), EpisodeStartFrame(episodes.front())); });
  WriteIf(json, "lastDate", any,
          [&] { WriteFrameDate(json, facts.image(), EpisodeEndFrame(episodes.back())); });
  json.endObject();
}

void AppendJson(std::string& out, const ImageFacts& facts, std::span<const std::uint32_t> worstFirst) {
  const auto timeline = facts.timeline();
  const auto episodes = facts.remarks().episodes();
  JsonWriter json(out, 2);
  json.beginObject();
  WriteIf(json, "ring", !timeline.empty(), [&] {
    json.beginObject();
    json.key("first").stringFrom(kDateTimeTextRoom, [&](char* to) {
      return WriteIsoDateTimeText(to, facts.image(), timeline.front().frame, 'T');
    });
    json.key("last").stringFrom(kDateTimeTextRoom, [&](char* to) {
      return WriteIsoDateTimeText(to, facts.image(), timeline.back().frame, 'T');
    });
    json.endObject();
  });
  json.key("kinds").beginArray();
  for (const RemarkKindRow& row : kRemarkKinds) WriteKind(json, facts, row);
  json.endArray();
  json.key("episodes").beginArray();
  for (std::size_t i = 0; i < worstFirst.size(); ++i) WriteEpisode(json, facts, episodes[worstFirst[i]], i + 1);
  json.endArray();
  json.endObject();
  out += '\n';
}

void AppendJsonLines(std::string& out, const ImageFacts& facts, std::span<const std::uint32_t> worstFirst) {
  const auto episodes = facts.remarks().episodes();
  JsonWriter json(out, 0);
  for (std::size_t i = 0; i < worstFirst.size(); ++i) {
    WriteEpisode(json, facts, episodes[worstFirst[i]], i + 1);
    out += '\n';
  }
}

template <std::size_t N>
void AppendHeadings(std::string& out, const std::array<ColumnHeading, N>& headings) {
  for (std::size_t column = 0; column < N; ++column) {
    if (column != 0) out += '\t';
    out += OneLineHeading(headings[column]);
  }
  out += '\n';
}

void AppendTable(std::string& out, const MainScreen& screen, std::span<const std::uint32_t> worstFirst) {
  const ImageFacts& facts = *screen.session.lastRead;
  AppendHeadings(out, kRemarkKindHeadings);
  for (const RemarkKindRow& row : kRemarkKinds) {
    for (std::size_t column = 0; column < kRemarkKindHeadings.size(); ++column) {
      if (column != 0) out += '\t';
      out += RemarkKindCellText(facts, row.kind, column);
    }
    out += '\n';
  }
  out += "\nКольцо кадров: " + RingSpanText(facts) + "\n";
  AppendHeadings(out, kRemarkColumnHeadings);
  const auto episodes = facts.remarks().episodes();
  for (std::size_t i = 0; i < worstFirst.size(); ++i) {
    for (std::size_t column = 0; column < remark_column::kCount; ++column) {
      if (column != 0) out += '\t';
      out += RemarkCellText(facts, episodes[worstFirst[i]], i + 1, column, screen.decimalSeparator());
    }
    out += '\n';
  }
}

void AppendCsv(std::string& out, const MainScreen& screen, std::span<const std::uint32_t> worstFirst) {
  const ImageFacts& facts = *screen.session.lastRead;
  const auto episodes = facts.remarks().episodes();
  reports::StartCsvDocument(out);
  reports::CsvWriter csv(out, reports::CsvFieldSeparator(screen.decimalSeparator()));
  for (const ColumnHeading& heading : kRemarkColumnHeadings) csv.field(OneLineHeading(heading));
  csv.endRow();
  for (std::size_t i = 0; i < worstFirst.size(); ++i) {
    const Episode& episode = episodes[worstFirst[i]];
    for (std::size_t column = 0; column < remark_column::kCount; ++column) {
      if (column == remark_column::kStart) {
        csv.plainFieldFrom(kDateTimeTextRoom, [&](char* to) {
          return WriteIsoDateTimeText(to, facts.image(), EpisodeStartFrame(episode), ' ');
        });
      } else {
        csv.field(RemarkCellText(facts, episode, i + 1, column, screen.decimalSeparator()));
      }
    }
    csv.endRow();
  }
}

}  // namespace

void WriteRemarkCounts(JsonWriter& json, const ImageFacts& facts) {
  json.beginObject();
  for (const RemarkKindRow& row : kRemarkKinds) {
    json.key(row.key).number(static_cast<std::int64_t>(facts.remarks().of(row.kind).size()));
  }
  json.endObject();
}

void ListRemarks(const MainScreen& screen, ListingForm form, OutputBuffer& out) {
  const std::vector<std::uint32_t> worstFirst = WorstFirstOrder(screen.session.lastRead->remarks().episodes());
  switch (form) {
    case ListingForm::Table:
      AppendTable(out.text(), screen, worstFirst);
      break;
    case ListingForm::Json:
      AppendJson(out.text(), *screen.session.lastRead, worstFirst);
      break;
    case ListingForm::JsonLines:
      AppendJsonLines(out.text(), *screen.session.lastRead, worstFirst);
      break;
    case ListingForm::Csv:
      AppendCsv(out.text(), screen, worstFirst);
      break;
  }
}

}  // namespace em5::cli
