// Feeds arbitrary frames and write positions through what walks the whole
// ring: the event search, and the frames in time order with everything drawn
// along them (the unrolled ring, the working cycles and the remarks with
// their table texts, the plot's bands, breaks, labels and the index ranges of a span). The
// first byte of the input chooses the kind of event; the rest lies on the
// three copies of the frame pointer, then on the last frames of the ring,
// then on the first ones, so that a short input can put the write position
// anywhere and the ring's end (frame 262143 to frame 0) among its frames.
// What must hold along the ring is checked, a breach ending the run as a
// crash would. Each input walks all 262,144 frames: the targets of a frame,
// a record, the blocks and a slice of the ring explore faster.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/event_kinds.h"
#include "fuzz/fuzz_target.h"
#include "image/pointers.h"
#include "screens/cycle_table.h"
#include "screens/main_screen.h"
#include "screens/open_command.h"
#include "screens/plot_tab.h"
#include "screens/remarks_tab.h"

namespace em5::fuzz {

namespace {

constexpr std::size_t kPointerBytes =
    layout::kFramePointerCopyOffsets[2] + layout::kFramePointerCopySize - layout::kFramePointerCopyOffsets[0];
// How many of the ring's last frames come before its first ones.
constexpr std::size_t kLastFrames = 64;

constexpr std::array<Span, 3> kInputOrder = {{
    {layout::kFramePointerCopyOffsets[0], kPointerBytes},
    {layout::kFrameRingOffset + (layout::kFrameCount - kLastFrames) * layout::kFrameSize,
     kLastFrames * layout::kFrameSize},
    {layout::kFrameRingOffset, (layout::kFrameCount - kLastFrames) * layout::kFrameSize},
}};

// The results of a search: valid frames that are hits for the kind, in
// ascending index; choosing one and stepping back from it.
void CheckSearch(SearchPanel& search, EventKind kind, const RecorderImage& image) {
  search.chooseCondition(static_cast<std::size_t>(kind));
  search.Button1Click();
  std::optional<std::uint32_t> before;
  for (std::size_t i = 0; i < search.results().size(); ++i) {
    const std::uint32_t frame = search.results()[i].frame;
    Require(!before || frame > *before);
    before = frame;
    Require(FrameIsValid(FrameAt(image, frame)) && IsEventHit(kind, FrameAt(image, frame)));
    search.resultText(i);
  }
  if (search.results().empty()) return;
  search.ComboBox2Change(search.results().size() - 1);
  search.stepResult(-1);
}

// Every frame of the timeline valid, each once, in ring order from the
// oldest; each found again at its position.
void CheckTimeline(const RecorderImage& image, std::span<const TimedFrame> timeline) {
  const std::uint32_t oldest = OldestFrame(VoteFramePointer(image));
  std::uint32_t lastDistance = 0;
  for (std::uint32_t p = 0; p < timeline.size(); ++p) {
    const TimedFrame& timed = timeline[p];
    Require(FrameIsValid(FrameAt(image, timed.frame)));
    Require(timed.seconds == FrameSeconds(FrameAt(image, timed.frame)));
    const std::uint32_t distance = (timed.frame + layout::kFrameCount - oldest) % layout::kFrameCount;
    Require(p == 0 || distance > lastDistance);
    lastDistance = distance;
    Require(PositionOfFrame(timeline, timed.frame) == p);
  }
}

// Each cycle within the timeline, after the one before it, over frames in
// its cycle, no longer than its frames' clocks allow.
void CheckCycles(const RecorderImage& image, std::span<const TimedFrame> timeline,
                 std::span<const WorkingCycle> cycles) {
  std::optional<std::uint32_t> lastEnd;
  for (const WorkingCycle& cycle : cycles) {
    const auto first = PositionOfFrame(timeline, cycle.firstFrame);
    const auto last = PositionOfFrame(timeline, cycle.lastFrame);
    Require(first && last && *first <= *last);
    Require(!lastEnd || *first > *lastEnd);
    lastEnd = last;
    Require(InCycle(FrameAt(image, cycle.firstFrame)[frame_field::kStatus]));
    Require(cycle.duration == timeline[*last].seconds - timeline[*first].seconds);
    Require(cycle.duration >= 0);
  }
}

// Each episode within the timeline, of its kind in the order of severity;
// one tested frame by frame over frames that hold its condition, its peak
// among them.
void CheckRemarks(const ImageFacts& facts) {
  const auto timeline = facts.timeline();
  const auto episodes = facts.remarks().episodes();
  for (std::size_t i = 0; i < episodes.size(); ++i) {
    const Episode& episode = episodes[i];
    Require(i == 0 || episodes[i - 1].kind <= episode.kind);
    Require(episode.firstPosition <= episode.lastPosition && episode.lastPosition < timeline.size());
    Require(episode.duration() >= 0);
    const RemarkKindRow& row = RowOf(episode.kind);
    if (row.holds) {
      Require(episode.firstFrame == timeline[episode.firstPosition].frame);
      Require(episode.lastFrame == timeline[episode.lastPosition].frame);
      const auto peak = PositionOfFrame(timeline, episode.peakFrame);
      Require(peak && *peak >= episode.firstPosition && *peak <= episode.lastPosition);
      for (const std::uint32_t n : {episode.firstFrame, episode.lastFrame, episode.peakFrame}) {
        Require(row.holds(FrameAt(facts.image(), n)));
      }
    }
    for (std::size_t column = 0; column < remark_column::kCount; ++column) {
      RemarkCellText(facts, episode, i + 1, column, ",");
      RemarkSortKey(facts, episode, i + 1, column);
    }
  }
  for (const RemarkKindRow& row : kRemarkKinds) {
    for (std::size_t column = 0; column < remark_kind_column::kCount; ++column) {
      RemarkKindCellText(facts, row.kind, column);
    }
  }
  Require(WorstFirstOrder(episodes).size() == episodes.size());
  RemarksNoteText(facts);
}

}  // namespace

std::vector<Input> InputsFromImage(const RecorderImage& image) {
  std::vector<Input> inputs;
  const Input ring = CutOut(kInputOrder, image);
  for (const EventKindRow& kind : kEventKindRows) {
    Input& input = inputs.emplace_back(1, static_cast<std::uint8_t>(kind.kind));
    input.insert(input.end(), ring.begin(), ring.end());
  }
  return inputs;
}

}  // namespace em5::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace em5;
  using namespace em5::fuzz;
  if (size == 0) return 0;
  MainScreen& screen = ScreenHolding(kInputOrder, data + 1, size - 1);
  const ImageFacts& facts = *screen.session.lastRead;
  CheckSearch(screen.search, kEventKindRows[data[0] % kEventKindRows.size()].kind, facts.image());

  const auto timeline = facts.timeline();
  const auto cycles = facts.timedCycles().cycles();
  CheckTimeline(facts.image(), timeline);
  CheckCycles(facts.image(), timeline, cycles);
  CheckRemarks(facts);

  for (std::size_t i = 0; i < cycles.size(); ++i) {
    for (std::size_t column = 0; column < cycle_column::kCount; ++column) {
      CycleCellText(facts.image(), cycles[i], i + 1, column, ",");
      CycleSortKey(cycles[i], i + 1, column);
    }
  }
  CycleSpanText(facts);
  for (const std::vector<PositionRun>& runs : BandRuns(facts)) {
    for (const PositionRun& run : runs) Require(run.first <= run.last && run.last < timeline.size());
  }
  for (const std::uint32_t at : BreakPositions(timeline)) Require(at + 1 < timeline.size());
  if (timeline.empty()) return 0;

  const PositionRun whole{.first = 0, .last = static_cast<std::uint32_t>(timeline.size() - 1)};
  std::uint64_t frames = 0;
  for (const range_dialog::FrameRange& range : SpanFrameRanges(timeline, whole)) {
    Require(range.first <= range.last && range.last < layout::kFrameCount);
    frames += std::uint64_t{range.last} - range.first + 1;
  }
  Require(frames >= timeline.size() && frames <= layout::kFrameCount);
  // Marks of round times over the whole timeline and a stretch of it, in
  // position order inside what is shown, a clock set back or not.
  const double positions = static_cast<double>(timeline.size());
  for (const auto& [from, to] : {std::pair{-1.0, positions}, std::pair{positions / 3, positions / 2}}) {
    for (const std::size_t mostTicks : {1u, 7u, 40u}) {
      const std::vector<TimeTick> ticks = TimeTicks(timeline, from, to, mostTicks);
      Require(ticks.size() <= mostTicks + 1);
      for (std::size_t i = 0; i < ticks.size(); ++i) {
        Require(ticks[i].position >= from && ticks[i].position <= to && !ticks[i].label.empty());
        Require(i == 0 || ticks[i].position > ticks[i - 1].position);
      }
    }
  }
  for (const std::uint32_t first : {std::uint32_t{0}, timeline.front().frame, std::uint32_t{layout::kFrameCount - 3}}) {
    const std::vector<PositionRun> runs = PositionsOfFrames(timeline, first, 6);
    Require(runs.size() <= 2);
    for (const PositionRun& run : runs) Require(run.first <= run.last && run.last < timeline.size());
  }
  return 0;
}
