/*
 * Checks how the resource group turns a characteristic number, a normative number, the
 * installation date and the newest frame's time into two texts. One is the percent of the resource
 * used and the other the projected year it is fully used. ResourceFiguresOf computes the figures
 * and ResourceTexts formats them with a decimal separator. Any missing or unusable input gives
 * four blanks. The second test checks the group's state: it starts blank and tells an attached
 * view once per set.
 */
#include "screens/resource_group.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/frame_timeline.h"

namespace em5 {
namespace {

// Installation date as the crane block stores it, with the year counted from 2000.
CraneIdentification InstalledOn(std::uint8_t day, std::uint8_t month, std::uint8_t yearSince2000) {
  CraneIdentification crane;
  crane.installationDay = day;
  crane.installationMonth = month;
  crane.installationYear = yearSince2000;
  return crane;
}

TEST(ResourceGroup, PercentUsedAndTheYearTheNormativeNumberIsReached) {
  // The newest frame falls on 01.01.2020.
  const std::optional<std::int64_t> newest2020 = SecondsOfDate(20, 1, 1);
  struct Case {
    const char* what;
    float counted;
    std::optional<std::uint32_t> normative;
    std::optional<CraneIdentification> crane;
    std::optional<std::int64_t> newest;
    std::string_view separator;
    // percent and year are the two texts expected back.
    std::string percent, year;
  };
  // 01.01.2010 to 01.01.2020 is 3,652 days; ten times as long from 2010 ends on 28.12.2109.
  const Case cases[] = {
      {"a tenth in ten years", 12500, 125000, InstalledOn(1, 1, 10), newest2020, ".", "10.00", "2109"},
      {"the regional separator", 12500, 125000, InstalledOn(1, 1, 10), newest2020, ",", "10,00", "2109"},
      {"already used twice over: the year it was reached", 250000, 125000, InstalledOn(1, 1, 10), newest2020, ".",
       "200.00", "2015"},
      {"zero counters, as the tab's example: no rate", 0, 125000, InstalledOn(1, 1, 10), newest2020, ".", "0.00",
       "    "},
      {"group unknown", 12500, std::nullopt, InstalledOn(1, 1, 10), newest2020, ".", "    ", "    "},
      {"no crane identification", 12500, 125000, std::nullopt, newest2020, ".", "10.00", "    "},
      {"installation date not a date", 12500, 125000, InstalledOn(0, 0, 0), newest2020, ".", "10.00", "    "},
      {"no valid frame", 12500, 125000, InstalledOn(1, 1, 10), std::nullopt, ".", "10.00", "    "},
      {"newest frame before installation", 12500, 125000, InstalledOn(1, 1, 21), newest2020, ".", "10.00", "    "},
      {"beyond the year 9999", 0.001f, 125000, InstalledOn(1, 1, 10), newest2020, ".", "0.00", "    "},
      {"a characteristic number that is no number", NAN, 125000, InstalledOn(1, 1, 10), newest2020, ".", "    ",
       "    "},
      {"a negative characteristic number", -5, 125000, InstalledOn(1, 1, 10), newest2020, ".", "    ", "    "},
  };
  // texts[0] is the percent, texts[1] the projected year.
  for (const Case& c : cases) {
    const auto texts = ResourceTexts(ResourceFiguresOf(c.counted, c.normative, c.crane, c.newest), c.separator);
    EXPECT_EQ(texts[0], c.percent) << c.what;
    EXPECT_EQ(texts[1], c.year) << c.what;
  }
}

// The state is blank before any set. set() with "," formats 12.346 as "12,35", rounded to two
// places, and calls the attached view's showResource once.
TEST(ResourceGroup, StartsBlankAndTellsItsView) {
  struct CountingView : ResourceGroupView {
    int shown = 0;
    void showResource() override { ++shown; }
  } view;
  ResourceGroupState state;
  EXPECT_EQ(state.text(ResourceLabelId::Label_Resurs), "    ");
  state.attach(&view);
  state.set({.percentUsed = 12.346, .projectedYear = 2043}, ",");
  EXPECT_EQ(view.shown, 1);
  EXPECT_EQ(state.text(ResourceLabelId::Label_Resurs), "12,35");
  EXPECT_EQ(state.text(ResourceLabelId::Label_ProgRes), "2043");
}

}  // namespace
}  // namespace em5
