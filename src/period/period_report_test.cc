/*
 * Checks WholeFigure against printf itself: each chosen or random value is printed with "%12.0f",
 * and where the function accepts it, its integer printed with "%12lld" must give the same text.
 */
#include "period/period_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "base/format.h"

namespace quorvane {
namespace {

// Wherever a figure is printed as a whole number, it must be the text that
// "%.0f" makes of it: halves, negatives, sums of byte counts, speeds.
TEST(WholeFigure, PrintsAsPrintfRoundsIt) {
  std::vector<double> values = {0,
                                -0.0,
                                0.5,
                                1.5,
                                2.5,
                                -0.5,
                                -1.5,
                                -0.2,
                                0.49999999999999994,
                                1e15 - 1,
                                1e15,
                                3e15,
                                std::numeric_limits<double>::infinity(),
                                std::nan(""),
                                4294967296.5};
  std::mt19937_64 random(22);
  std::uniform_real_distribution<double> speeds(-10, 100000);
  for (int k = 0; k < 20000; ++k) {
    values.push_back(speeds(random));
    // Dividing by 4 leaves quarters, exact in a double, so about one value in four ends in .5,
    // where "%.0f" goes to the even neighbour: 2.5 prints 2.
    values.push_back(static_cast<double>(random() % 100000000000ULL) / 4);
  }
  for (const double value : values) {
    std::string printed;
    AppendF(printed, "%12.0f", value);
    long long whole = 0;
    // A refusal passes only for a NaN, an infinity, a magnitude from 1e15 on, or a negative sign
    // below 1: -0.2 prints as "-0", which no integer gives.
    if (!WholeFigure(value, whole)) {
      EXPECT_TRUE(std::isnan(value) || std::isinf(value) || std::fabs(value) >= 1e15 ||
                  (std::signbit(value) && std::fabs(value) < 1))
          << value;
      continue;
    }
    std::string asWhole;
    AppendF(asWhole, "%12lld", whole);
    EXPECT_EQ(printed, asWhole) << value;
  }
}

}  // namespace
}  // namespace quorvane
