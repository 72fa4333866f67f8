#include "housekeeping/log_split.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(CutOffFileName, FirstDateCutOffDateAndYearAndNeverAPathOutside) {
  EXPECT_EQ("01121412.99", CutOffFileName("01/12", {14, 12}, "99"));
  EXPECT_EQ("20120701.27", CutOffFileName("20/12", {7, 1}, "27"));
  EXPECT_EQ("____1412.26", CutOffFileName("../..", {14, 12}, "26"));
  EXPECT_EQ("1___1412.26", CutOffFileName("1\n", {14, 12}, "26"));
}

}  // namespace
}  // namespace quorvane
