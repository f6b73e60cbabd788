/*
 * Renders an image's remark episodes in each listing form. Table gives the kinds' lines, the
 * ring's span and the episodes. JSON gives one object holding the ring, kinds and episodes. JSON
 * Lines and CSV give the episodes alone, and a workbook gives two sheets. Episodes are reached
 * through the index order WorstFirstOrder returns, so a row's number is its rank and not its place
 * in facts.remarks(). WriteRemarkCounts writes only the per-kind episode counts, as one JSON
 * object, for a caller building its own JSON.
 */
#include "remarks_listing.h"

#include <vector>

#include "cli/listing_forms.h"
#include "screens/listings.h"
#include "screens/remarks_tab.h"

namespace em5::cli {

namespace {

// A kind's count of episodes is named after its key, as in the fleet's rows.
constexpr std::string_view kEpisodesSuffix = "Episodes";

// The span of the ring the episodes come from, by its first and last valid frame.
void WriteRing(JsonWriter& json, const ImageFacts& facts) {
  const auto timeline = facts.timeline();
  json.key("ring");
  // An image with no valid frames in its timeline gets "ring": null instead of an object.
  if (timeline.empty()) {
    json.null();
    return;
  }
  // A timeline entry's time is found by decoding the frame it names in the image and taking that
  // frame's clock.
  const auto clockAt = [&facts](std::uint32_t n) {
    return listing::ClockCell(listing::FrameClock(DecodeFrame(FrameAt(facts.image(), n))));
  };
  json.beginObject();
  WriteDateMembers(json, "first", listing::Kind::DateTime, clockAt(timeline.front().frame));
  WriteDateMembers(json, "last", listing::Kind::DateTime, clockAt(timeline.back().frame));
  json.endObject();
}

}  // namespace

void WriteRemarkCounts(JsonWriter& json, const ImageFacts& facts) {
  json.beginObject();
  for (const RemarkKindRow& row : kRemarkKinds) {
    // The key joins the kind's key with the suffix, so a key "severeOverload" becomes
    // "severeOverloadEpisodes". The value is that kind's episode count.
    json.key(row.key, kEpisodesSuffix).number(static_cast<std::int64_t>(facts.remarks().of(row.kind).size()));
  }
  json.endObject();
}

void ListRemarks(const ImageFacts& facts, ListingForm form, std::string_view decimalSeparator, OutputBuffer& out) {
  const std::vector<std::uint32_t> worstFirst = WorstFirstOrder(facts.remarks().episodes());
  const auto episodes = facts.remarks().episodes();
  // i is a rank in worst-first order. episodes[worstFirst[i]] picks the episode at that rank, and
  // i + 1 numbers it, so the worst episode is row 1.
  const auto episodeAt = [&](std::size_t i) { return listing::EpisodeRowOf(facts, episodes[worstFirst[i]], i + 1); };
  const auto kindAt = [&facts](std::size_t k) { return listing::RemarkKindLineOf(facts, kRemarkKinds[k]); };
  std::string& text = out.text();
  switch (form) {
    case ListingForm::Table:
      AppendTable<listing::kRemarkKindListing>(out, kRemarkKindCount, kindAt, decimalSeparator);
      // The ring's span sits between the two tables in the text form only.
      text.append("\nКольцо кадров: ").append(RingSpanText(facts)).append("\n");
      AppendTable<listing::kEpisodeListing>(out, worstFirst.size(), episodeAt, decimalSeparator);
      break;
    case ListingForm::Json: {
      JsonWriter json(text, 2);
      json.beginObject();
      WriteRing(json, facts);
      WriteRecords<listing::kRemarkKindListing>(json.key("kinds"), kRemarkKindCount, kindAt, out);
      WriteRecords<listing::kEpisodeListing>(json.key("episodes"), worstFirst.size(), episodeAt, out);
      json.endObject();
      text += '\n';
      break;
    }
    case ListingForm::JsonLines:
    case ListingForm::Csv:
      // These flat forms carry only the episodes. The per-kind lines appear in the table, JSON and
      // workbook forms.
      AppendListed<listing::kEpisodeListing>(form, worstFirst.size(), episodeAt, decimalSeparator, out);
      break;
    case ListingForm::Workbook: {
      reports::Workbook book;
      // The episodes sheet is added first and the kinds sheet second.
      AddSheet<listing::kEpisodeListing>(book, worstFirst.size(), episodeAt);
      AddSheet<listing::kRemarkKindListing>(book, kRemarkKindCount, kindAt);
      AppendWorkbook(book, out);
      break;
    }
  }
}

}  // namespace em5::cli
