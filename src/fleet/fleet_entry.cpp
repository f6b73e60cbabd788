#include "fleet_entry.h"

#include <charconv>

#include "analysis/classification.h"
#include "analysis/frame_timeline.h"
#include "files/failure_codes.h"
#include "files/image_file.h"
#include "files/operator_record.h"
#include "image/pointers.h"
#include "image/time_texts.h"
#include "screens/open_command.h"
#include "screens/resource_group.h"
#include "screens/summary_tab.h"

namespace em5::fleet {

namespace {

using enum SummaryLabelId;

// None of the row's texts holds a decimal number; the label functions want
// a separator all the same.
constexpr std::string_view kNoSeparator = ".";

std::string TextFrom(const LabelTexts& texts, SummaryLabelId label) { return std::string(TextOf(texts, label)); }

// Each message of the open command or of a decoder, in the order shown.
std::string JoinedMessages(const std::vector<std::string>& messages) {
  std::string text;
  for (const std::string& message : messages) {
    if (!text.empty()) text += kMessageSeparator;
    text += message;
  }
  return text;
}

// A run of 1 to `most` digits at the front of `text`, taken off it.
std::optional<int> TakeNumber(std::string_view& text, std::size_t most) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  const auto digits = static_cast<std::size_t>(end - text.data());
  if (error != std::errc() || digits == 0 || digits > most || text.front() == '-') return std::nullopt;
  text.remove_prefix(digits);
  return value;
}

bool TakeDot(std::string_view& text) {
  if (text.empty() || text.front() != '.') return false;
  text.remove_prefix(1);
  return true;
}

void DecodeCrane(const CraneIdentification& crane, FleetEntry& entry) {
  const LabelTexts texts = CraneLabelTexts(crane, kNoSeparator);
  entry.craneModel = TextFrom(texts, Label_MKran);
  entry.craneSerial = crane.serialNumber;
  entry.installationDate = TextFrom(texts, Label_DataUst);
  entry.installationSeconds = InstallationSeconds(crane);
}

void DecodeCounters(const AccumulatedCounters& counters, const Classification& classification,
                    FleetEntry& entry) {
  const LabelTexts texts = ServiceLifeLabelTexts(counters, classification, kNoSeparator);
  entry.normativeGroup = TextFrom(texts, Label_NGroup);
  entry.currentGroup = TextFrom(texts, Label_GroupA);
  if (classification.normativeCharacteristicNumber) {
    entry.normativeCharacteristicNumber = *classification.normativeCharacteristicNumber;
  }
  entry.characteristicNumber = TextFrom(texts, Label_ChNum);
  entry.characteristicValue = counters.characteristicNumber;
  entry.powerOnTime = TextFrom(texts, L_TimeAll);
  entry.powerOnSeconds = counters.powerOnTime;
  entry.loadTime = TextFrom(texts, Label_TimeLoad);
  entry.loadSeconds = counters.loadTime;
  entry.cycles = counters.totalCycles;
  const OverloadCounts overloads = OverloadCountsOf(counters);
  entry.overloads = static_cast<std::int64_t>(overloads.total);
  entry.overloads110To125 = static_cast<std::int64_t>(overloads.from110To125);
  entry.overloadsOver125 = static_cast<std::int64_t>(overloads.over125);
}

void DecodeFrameSpan(const RecorderImage& image, FleetEntry& entry) {
  const std::uint32_t writeIndex = VoteFramePointer(image);
  entry.oldestFrameSeconds = OldestFrameSeconds(image, writeIndex);
  entry.newestFrameSeconds = NewestFrameSeconds(image, writeIndex);
  if (entry.oldestFrameSeconds) entry.oldestFrameDate = DateTextOfSeconds(*entry.oldestFrameSeconds);
  if (entry.newestFrameSeconds) entry.newestFrameDate = DateTextOfSeconds(*entry.newestFrameSeconds);
}

void CountRemarks(Session& session, FleetEntry& entry) {
  FindRemarksAlongTimeline(session);
  for (std::size_t k = 0; k < kRemarkKindCount; ++k) {
    entry.*kRemarkCountMembers[k] = static_cast<std::int64_t>(session.remarks.of(kRemarkKinds[k].kind).size());
  }
}

}  // namespace

std::optional<std::int64_t> ReadingDateSeconds(std::string_view text) {
  const auto day = TakeNumber(text, 2);
  if (!day || !TakeDot(text)) return std::nullopt;
  const auto month = TakeNumber(text, 2);
  if (!month || !TakeDot(text)) return std::nullopt;
  const auto year = TakeNumber(text, 4);
  if (!year || !text.empty() || *day < 1 || *day > 31 || *month < 1 || *month > 12) return std::nullopt;
  return SecondsOfDate(*year - 2000, *month, *day);
}

void DecodeFleetEntry(Session& session, FleetEntry& entry) {
  const RecorderImage& image = session.image;
  std::vector<std::string> messages;
  const MessageSink sink = [&messages](std::string_view message) { messages.emplace_back(message); };

  const std::optional<CraneIdentification> crane = DecodeCraneIdentification(image, sink);
  if (crane) DecodeCrane(*crane, entry);
  const OperatorTexts operatorTexts = ReadOperatorRecord(image);
  entry.readingDate = operatorTexts.readingDate;
  entry.readingSeconds = ReadingDateSeconds(operatorTexts.readingDate);
  entry.registrationNumber = operatorTexts.registrationNumber;
  entry.owner = operatorTexts.owner;
  const std::optional<LimiterIdentification> limiter = DecodeLimiterIdentification(image, sink);
  if (limiter) entry.limiterSerial = limiter->serialNumber;

  const AccumulatedCounters counters = SelectCounters(image, sink);
  const Classification classification = Classify(counters, crane ? std::optional(crane->group) : std::nullopt);
  DecodeCounters(counters, classification, entry);
  DecodeFrameSpan(image, entry);
  const ResourceFigures resource = ResourceFiguresOf(
      counters.characteristicNumber, classification.normativeCharacteristicNumber, crane, entry.newestFrameSeconds);
  entry.resourcePercent = resource.percentUsed;
  entry.resourceYear = resource.projectedYear;
  CountRemarks(session, entry);
  entry.reason = JoinedMessages(messages);
}

FleetEntry ReadFleetEntry(const FileStamp& file, Session& session) {
  FleetEntry entry;
  entry.path = file.path.string();
  entry.size = file.size;
  entry.modifiedNs = file.modifiedNs;
  entry.inode = file.inode;
  entry.changedNs = file.changedNs;
  BatchDialogs dialogs;
  const OpenReport report = ReadAndCheckImage(session, file.path, dialogs);
  if (report.outcome == OpenOutcome::NotOpened) {
    entry.reason = ReadFailureText(report.read.error);
    return entry;
  }
  // The size of the descriptor the bytes came from, should the file have
  // changed since it was listed.
  entry.size = static_cast<std::int64_t>(report.read.size);
  entry.imageSum = report.read.imageSum;
  entry.form = FormKey(report.read.form);
  entry.accepted = report.outcome == OpenOutcome::Accepted;
  if (!entry.accepted) {
    entry.reason = JoinedMessages(dialogs.messages());
    return entry;
  }
  DecodeFleetEntry(session, entry);
  return entry;
}

}  // namespace em5::fleet
