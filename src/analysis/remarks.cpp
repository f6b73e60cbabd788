/*
 * Finds the unsafe episodes of a dump in one pass over its valid frames in time order.
 * Finder::take hands each frame to every kind of the table. A kind with a frame condition extends
 * its open episode or opens a new one in its own list of found_. JudgeNeighbours looks at the step
 * from the previous frame for the recorder's integrity kinds. A break of the timeline makes the
 * next holding frame open a new episode. Gather then joins the lists into episodes_ by severity
 * and records where each kind starts, which is what of() slices by.
 */
#include "remarks.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "image/layout.h"

namespace em5 {

bool IsSevereOverload(FrameBytes frame) { return IsEventHit(EventKind::LoadFrom120, frame); }

bool IsSetupLifting(FrameBytes frame) {
  const std::uint8_t status = frame[frame_field::kStatus];
  // Setup mode alone is not enough: a frame at 9% load outside a working cycle is false, while the
  // same frame at 10% or in a cycle is true.
  return InSetupMode(status) && (InCycle(status) || frame[frame_field::kLoadPercent] >= kLiftedLoadPercent);
}

bool IsDangerousVoltage(FrameBytes frame) { return IsEventHit(EventKind::DangerousVoltage, frame); }

bool IsOverload(FrameBytes frame) { return IsEventHit(EventKind::LoadAbove110, frame); }

namespace {

// The value of a valid frame that a kind's peak is the highest of.
std::int64_t PeakValue(RemarkMeasure measure, FrameBytes frame) {
  // Only VoltageClass peaks on the status byte; every other measure of a frame-tested kind peaks
  // on the load.
  return measure == RemarkMeasure::VoltageClass ? VoltageClassOf(frame[frame_field::kStatus])
                                                : frame[frame_field::kLoadPercent];
}

// The episode spans the two neighbours: the earlier one sits at position - 1, and the later one is
// both its last frame and its peak.
Episode Between(RemarkKind kind, const TimedFrame& before, const TimedFrame& after, std::uint32_t position) {
  return {.kind = kind,
          .peakFrame = after.frame,
          .firstFrame = before.frame,
          .lastFrame = after.frame,
          .firstPosition = position - 1,
          .lastPosition = position,
          .start = before.seconds,
          .end = after.seconds};
}

// The remarks on the recorder's own integrity between two neighbours of the
// timeline: the invalid frames between them, a clock set back, a pause in a
// working cycle.
void JudgeNeighbours(const RecorderImage& image, const TimedFrame& before, const TimedFrame& after,
                     std::uint32_t position, std::array<std::vector<Episode>, kRemarkKindCount>& found) {
  const auto add = [&found](const Episode& episode) {
    found[static_cast<std::size_t>(episode.kind)].push_back(episode);
  };
  // Counts the frames skipped between the neighbours across the ring's end. With before.frame =
  // N-2 and after.frame = 3 in a ring of N frames, the result is 5 % N - 1 = 4 (frames N-1, 0, 1,
  // 2). Adjacent frames give 0.
  const std::uint32_t invalid = (after.frame + layout::kFrameCount - before.frame) % layout::kFrameCount - 1;
  if (invalid > layout::kFramesPerPage) {
    Episode run = Between(RemarkKind::InvalidFrames, before, after, position);
    // The run's frames are the invalid ones themselves, not the valid neighbours, and its peak is
    // the first invalid frame.
    run.firstFrame = run.peakFrame = (before.frame + 1) % layout::kFrameCount;
    run.lastFrame = (after.frame + layout::kFrameCount - 1) % layout::kFrameCount;
    run.measure = invalid;
    add(run);
  }
  const std::int64_t step = after.seconds - before.seconds;
  // A negative step is stored as a positive number of seconds back. Because of the else, a clock
  // set back is never also counted as a pause.
  if (step < 0) {
    Episode back = Between(RemarkKind::ClockSetBack, before, after, position);
    back.measure = -step;
    add(back);
  } else if (step > kLongestPause && InCycle(FrameAt(image, before.frame)[frame_field::kStatus]) &&
             InCycle(FrameAt(image, after.frame)[frame_field::kStatus])) {
    Episode pause = Between(RemarkKind::PauseInCycle, before, after, position);
    pause.inCycle = true;
    pause.measure = step;
    add(pause);
  }
}

// A new episode of one frame, whose value is its peak so far.
Episode OpenEpisode(RemarkKind kind, const TimedFrame& timed, std::uint32_t position, FrameBytes frame,
                    std::int64_t value) {
  return {.kind = kind,
          .inCycle = InCycle(frame[frame_field::kStatus]),
          .peakFrame = timed.frame,
          .firstFrame = timed.frame,
          .lastFrame = timed.frame,
          .firstPosition = position,
          .lastPosition = position,
          .start = timed.seconds,
          .end = timed.seconds,
          .measure = value};
}

// Takes the next frame of the timeline into an open episode.
void TakeFrame(Episode& episode, const TimedFrame& timed, std::uint32_t position, FrameBytes frame,
               std::int64_t value) {
  episode.lastFrame = timed.frame;
  episode.lastPosition = position;
  episode.end = timed.seconds;
  episode.inCycle = episode.inCycle || InCycle(frame[frame_field::kStatus]);
  // The strict comparison keeps the peak at the first frame of the highest value: loads 115, 120,
  // 120 leave the peak on the first 120.
  if (value > episode.measure) {
    episode.measure = value;
    episode.peakFrame = timed.frame;
  }
}

}  // namespace

// Kinds are compared by enum order, so a lower kind is the more severe one. Within a kind, the
// higher measure wins, then the longer duration, then the earlier first position.
bool IsWorse(const Episode& a, const Episode& b) {
  if (a.kind != b.kind) return a.kind < b.kind;
  if (a.measure != b.measure) return a.measure > b.measure;
  if (a.duration() != b.duration()) return a.duration() > b.duration();
  return a.firstPosition < b.firstPosition;
}

std::vector<std::uint32_t> WorstFirstOrder(std::span<const Episode> episodes) {
  std::vector<std::uint32_t> order(episodes.size());
  std::iota(order.begin(), order.end(), 0u);
  // Sorting indices leaves the episodes where they are. The stable sort keeps index order for
  // pairs IsWorse ranks neither way.
  std::stable_sort(order.begin(), order.end(),
                   [episodes](std::uint32_t a, std::uint32_t b) { return IsWorse(episodes[a], episodes[b]); });
  return order;
}

std::span<const Episode> RemarkList::of(RemarkKind kind) const {
  const auto k = static_cast<std::size_t>(kind);
  // Before any Find, kindStarts_ is all zeros and episodes_ is empty, so every kind yields an
  // empty span.
  return std::span(episodes_).subspan(kindStarts_[k], kindStarts_[k + 1] - kindStarts_[k]);
}

namespace {

// Whether each kind tested frame by frame has an episode open.
using OpenEpisodes = std::array<bool, kRemarkKindCount>;

// Takes a valid frame of the timeline at position p into the episodes of
// kind K, when K is tested frame by frame. A template of the kind, so that
// its condition is called directly.
template <std::size_t K>
void TakeIntoKind(const TimedFrame& timed, std::uint32_t p, FrameBytes frame, bool breaks, OpenEpisodes& open,
                  std::vector<Episode>& episodes) {
  constexpr const RemarkKindRow& row = kRemarkKinds[K];
  // Integrity kinds have no condition, so this whole body drops out for them at compile time.
  if constexpr (row.holds != nullptr) {
    // A frame that fails the condition closes the kind's open episode, so the next frame that
    // holds starts a new one.
    if (!row.holds(frame)) {
      open[K] = false;
      return;
    }
    const std::int64_t value = PeakValue(row.measure, frame);
    // After a break the frame opens a fresh episode even if the previous one was still open.
    if (open[K] && !breaks) {
      // back() is the open episode: JudgeNeighbours only adds to the integrity kinds, which never
      // reach this code.
      TakeFrame(episodes.back(), timed, p, frame, value);
    } else {
      episodes.push_back(OpenEpisode(row.kind, timed, p, frame, value));
      open[K] = true;
    }
  }
}

// Expands into one TakeIntoKind per kind index, called in index order.
template <std::size_t... K>
void TakeIntoKinds(std::index_sequence<K...>, const TimedFrame& timed, std::uint32_t p, FrameBytes frame, bool breaks,
                   OpenEpisodes& open, std::array<std::vector<Episode>, kRemarkKindCount>& found) {
  (TakeIntoKind<K>(timed, p, frame, breaks, open, found[K]), ...);
}

}  // namespace

// Follows the valid frames in time order one at a time into the episodes of
// each kind.
class RemarkList::Finder {
 public:
  Finder(const RecorderImage& image, std::array<std::vector<Episode>, kRemarkKindCount>& found)
      : image_(image), found_(found) {
    // Clearing keeps each list's capacity, so a later image can reuse the room.
    for (std::vector<Episode>& episodes : found_) episodes.clear();
  }

  void take(const TimedFrame& timed, FrameBytes frame) {
    bool breaks = false;
    // The first frame has no neighbour, so it cannot start a break or a gap.
    if (position_ > 0) {
      breaks = IsBreak(before_, timed);
      // Most neighbours follow each other closely: nothing between them to judge.
      const bool gap = (timed.frame - before_.frame - 1) % layout::kFrameCount > layout::kFramesPerPage;
      if (breaks || gap) JudgeNeighbours(image_, before_, timed, position_, found_);
    }
    TakeIntoKinds(std::make_index_sequence<kRemarkKindCount>(), timed, position_, frame, breaks, open_, found_);
    // before_ must be updated only after both the neighbour test and the kinds have used the
    // previous frame.
    before_ = timed;
    ++position_;
  }

 private:
  const RecorderImage& image_;
  std::array<std::vector<Episode>, kRemarkKindCount>& found_;
  OpenEpisodes open_{};
  TimedFrame before_;
  std::uint32_t position_ = 0;
};

void RemarkList::Find(const RecorderImage& image, std::span<const TimedFrame> timeline) {
  Finder finder(image, found_);
  // Each frame is read from the image by its ring index as the stored timeline lists it.
  for (const TimedFrame& timed : timeline) finder.take(timed, FrameAt(image, timed.frame));
  Gather();
}

void RemarkList::FindAlongRing(const RecorderImage& image, std::uint32_t frameWriteIndex) {
  Finder finder(image, found_);
  // The frames are taken as ForEachTimedFrame meets them, so no timeline is built or kept.
  ForEachTimedFrame(image, frameWriteIndex,
                    [&finder](const TimedFrame& timed, FrameBytes frame) { finder.take(timed, frame); });
  Gather();
}

void RemarkList::Gather() {
  std::size_t total = 0;
  for (const std::vector<Episode>& episodes : found_) total += episodes.size();
  episodes_.clear();
  // Reserving the summed size means the inserts below never reallocate.
  episodes_.reserve(total);
  for (std::size_t k = 0; k < kRemarkKindCount; ++k) {
    // Each kind's start is the size of episodes_ before that kind's episodes are appended.
    kindStarts_[k] = episodes_.size();
    episodes_.insert(episodes_.end(), found_[k].begin(), found_[k].end());
    // A ring of many episodes is not held twice.
    if (found_[k].size() > kEpisodesKeptRoom) std::vector<Episode>().swap(found_[k]);
  }
  // The closing entry gives the last kind its end, which of() needs for its length.
  kindStarts_[kRemarkKindCount] = episodes_.size();
}

}  // namespace em5
