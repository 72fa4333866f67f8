/*
 * Checks LocalTimeAt on three known moments, with a scope object that fixes the time zone to UTC
 * so that the expected texts hold whatever zone the machine uses.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "support/environment.h"

namespace quorvane {
namespace {

// Runs the body with TZ=UTC and puts the zone back afterwards.
class UtcZone {
 public:
  UtcZone() {
    // The value is copied before TZ is changed, since getenv's pointer need not survive that;
    // `had_` tells an unset variable from an empty one.
    if (const char* tz = std::getenv("TZ")) saved_ = tz, had_ = true;
    testing::SetEnvironment("TZ", "UTC");
    testing::ReloadTimeZone();
  }
  ~UtcZone() {
    if (had_) {
      testing::SetEnvironment("TZ", saved_);
    } else {
      testing::UnsetEnvironment("TZ");
    }
    testing::ReloadTimeZone();
  }

 private:
  std::string saved_;
  bool had_ = false;
};

TEST(LocalTimeAt, ClassicCalendarTextAndDate) {
  UtcZone utc;
  struct Case {
    long long epoch;
    const char* text;
    int day, month, year;
  } cases[] = {
      {0, "Thu Jan  1 00:00:00 1970", 1, 1, 1970},
      {1773568805, "Sun Mar 15 10:00:05 2026", 15, 3, 2026},
      {1798761599, "Thu Dec 31 23:59:59 2026", 31, 12, 2026},
  };
  for (const Case& c : cases) {
    const LocalTime t = LocalTimeAt(c.epoch);
    EXPECT_EQ(c.text, t.calendarText);
    // The day is padded to two places, as in "Jan  1", so the length holds for one-digit days too.
    EXPECT_EQ(24u, t.calendarText.size());
    EXPECT_EQ(c.day, t.day);
    EXPECT_EQ(c.month, t.month);
    EXPECT_EQ(c.year, t.year);
  }
}

}  // namespace
}  // namespace quorvane
