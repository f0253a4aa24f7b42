/*
 * Covers three small editor rules: keeping a limit pair ordered when one end is edited, deciding
 * when a limit counts as set, and formatting the status bar's long date and 12-hour time.
 */
#include <gtest/gtest.h>

#include "editor/tables/definition_defaults.h"
#include "editor/tables/limit_order.h"
#include "editor/tables/status_clock.h"

namespace kvn::tables {
namespace {

TEST(KeepLimitOrder, ALowEndLiftsTheHighEndAndAHighEndBelowTheLowOneIsRefused) {
  struct Case {
    LimitPair edited;
    LimitEnd changed;
    LimitPair kept;
    bool refused;
  };
  // Each row gives the pair as edited, the end that changed, the pair expected afterwards and
  // whether the edit is refused. A new low end above the high end lifts the high end to match, so
  // {10, 5} becomes {10, 10}. A high end below the low one is refused and comes back as 0, so {10,
  // 3} becomes {10, 0}.
  const Case cases[] = {
      {{10, 5}, LimitEnd::kLow, {10, 10}, false},    {{10, 3}, LimitEnd::kHigh, {10, 0}, true},
      {{-30, -40}, LimitEnd::kHigh, {-30, 0}, true}, {{-50, 20}, LimitEnd::kLow, {-50, 20}, false},
      {{20, 20}, LimitEnd::kHigh, {20, 20}, false},
  };
  for (const Case& c : cases) {
    LimitPair pair = c.edited;
    EXPECT_EQ(KeepLimitOrder(pair, c.changed), c.refused) << c.edited.low << ", " << c.edited.high;
    EXPECT_EQ(pair.low, c.kept.low);
    EXPECT_EQ(pair.high, c.kept.high);
  }
}

TEST(LimitIsSet, WhenBothEndsAreAtMostOneHundred) {
  EXPECT_TRUE(LimitIsSet(-20, 20));
  EXPECT_TRUE(LimitIsSet(100, 100));
  EXPECT_TRUE(LimitIsSet(-500, -400));
  EXPECT_FALSE(LimitIsSet(0, kNoLimit));
  EXPECT_FALSE(LimitIsSet(kNoLimit, 0));
  EXPECT_FALSE(LimitIsSet(0, 101));
}

TEST(StatusClock, ShowsTheWeekdayWithTheLongDateAndTheTimeWithAmPm) {
  EXPECT_EQ(StatusDate(2025, 1, 5), "Sunday, January 5, 2025");
  EXPECT_EQ(StatusDate(2025, 1, 8), "Wednesday, January 8, 2025");
  EXPECT_EQ(StatusDate(2024, 2, 29), "Thursday, February 29, 2024");
  EXPECT_EQ(StatusDate(1999, 12, 31), "Friday, December 31, 1999");
  // Hour 0 is expected as 12 AM and hour 12 as 12 PM, and minutes always keep two digits.
  EXPECT_EQ(StatusTime(0, 5), "12:05 AM");
  EXPECT_EQ(StatusTime(12, 0), "12:00 PM");
  EXPECT_EQ(StatusTime(15, 7), "3:07 PM");
}

} // namespace
} // namespace kvn::tables
