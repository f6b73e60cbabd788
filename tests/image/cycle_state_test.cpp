/*
 * Tests CycleState, which turns each operational frame fed to it into the text of a table row. A
 * frame whose status bit 5 is clear reads as a blank; a cycle's first frame reads ЦИКЛ; later
 * frames read the time elapsed since the stored start. The start persists from one Feed to the
 * next, so redrawing the same frames measures from the first feed's start instead of opening a new
 * cycle.
 */
#include "image/cycle_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace em5 {
namespace {

struct Sample {
  std::uint8_t month, day, hour, minute, second;
  bool cycle;
};

OperationalFrame FrameOf(const Sample& sample) {
  OperationalFrame frame;
  frame.year = 17;
  frame.month = sample.month;
  frame.day = sample.day;
  frame.hour = sample.hour;
  frame.minute = sample.minute;
  frame.second = sample.second;
  // 0x28 and 0x08 differ only in bit 5, the cycle bit; bit 3 is set in both, which keeps them out
  // of setup mode as in frame_test's StatusBits cases.
  frame.status = sample.cycle ? 0x28 : 0x08;
  return frame;
}

// Feeds the samples in order to one caller-owned state and collects each returned text, so a
// second call continues from what the first left behind.
std::vector<std::string> Feed(CycleState& state, const std::vector<Sample>& samples) {
  std::vector<std::string> texts;
  for (const Sample& sample : samples) texts.push_back(state.Feed(FrameOf(sample)));
  return texts;
}

TEST(CycleState, RowTextsOfFramesFedInColumnOrder) {
  struct Case {
    const char* what;
    std::vector<Sample> frames;
    std::vector<std::string> texts;
  };
  // In the last case the expected texts show -1 s split into 0 h, 0 min and -1 s, each part below
  // ten prefixed with 0, so -61 s (9:58:59 against 10:00:00) reads 0:0-1:0-1.
  const Case cases[] = {
      {"a cycle: its start, then the time since it",
       {{3, 5, 10, 0, 0, true}, {3, 5, 10, 0, 5, true}, {3, 5, 10, 1, 5, true}, {3, 5, 11, 1, 5, true}},
       {"ЦИКЛ", "0:00:05", "0:01:05", "1:01:05"}},
      {"a frame without bit 5 ends the cycle; the next one starts anew",
       {{3, 5, 10, 0, 0, true}, {3, 5, 10, 0, 2, false}, {3, 5, 10, 0, 4, true}, {3, 5, 10, 0, 6, true}},
       {"ЦИКЛ", " ", "ЦИКЛ", "0:00:02"}},
      {"past midnight every frame of the new day shows ЦИКЛ",
       {{3, 5, 23, 59, 50, true}, {3, 5, 23, 59, 55, true}, {3, 6, 0, 0, 5, true}, {3, 6, 0, 0, 10, true}},
       {"ЦИКЛ", "0:00:05", "ЦИКЛ", "ЦИКЛ"}},
      {"only the day of month is compared", {{3, 5, 10, 0, 0, true}, {4, 5, 10, 0, 10, true}}, {"ЦИКЛ", "0:00:10"}},
      {"a frame before the start gives a negative time",
       {{3, 5, 10, 0, 0, true}, {3, 5, 9, 59, 59, true}, {3, 5, 9, 58, 59, true}},
       {"ЦИКЛ", "0:00:0-1", "0:0-1:0-1"}},
  };
  for (const Case& c : cases) {
    // A fresh state per case, so no stored start carries over between cases.
    CycleState state;
    EXPECT_EQ(Feed(state, c.frames), c.texts) << c.what;
  }
}

TEST(CycleState, SurvivesRedrawSoSecondRedrawMeasuresFromFirst) {
  const std::vector<Sample> view = {{3, 5, 10, 0, 0, true}, {3, 5, 10, 0, 5, true}, {3, 5, 10, 0, 10, true}};
  CycleState state;
  EXPECT_EQ(Feed(state, view), (std::vector<std::string>{"ЦИКЛ", "0:00:05", "0:00:10"}));
  // On the second feed the first frame no longer opens a cycle: the start kept from the first feed
  // is 10:00:00, so that frame reads 0:00:00.
  EXPECT_EQ(Feed(state, view), (std::vector<std::string>{"0:00:00", "0:00:05", "0:00:10"}));
}

// Frames 100 to 106 all inside one cycle, one second apart; the view at 101
// opened the cycle there, and paging back by one shows frame 100 first.
TEST(CycleState, PagingBackOneFrameBeforeStoredStart) {
  std::vector<Sample> frames;
  for (std::uint8_t second = 0; second <= 6; ++second) frames.push_back({3, 5, 10, 0, second, true});
  CycleState state;
  // The first view covers seconds 1 to 6, so the stored start is 10:00:01.
  Feed(state, {frames.begin() + 1, frames.end()});
  // The second view begins at second 0, one second before the stored start, which gives -1 s.
  EXPECT_EQ(Feed(state, {frames.begin(), frames.end() - 1}).front(), "0:00:0-1");
}

}  // namespace
}  // namespace em5
