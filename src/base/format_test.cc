/*
 * Checks that AppendF adds to a string what printf would write, for a mix of conversions, a CP866
 * format and a text of 2000 characters.
 */
#include "base/format.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace quorvane {
namespace {

constexpr auto kCyrillic = Cp866("Итого %d\n");

TEST(AppendF, WritesWhatPrintfWrites) {
  std::string out = "[";
  // The star takes its width from the arguments: 4 and 3 give three blanks and a 3.
  AppendF(out, "%-5s|%5.1f|%03d|%ld|%zu|%X|%c|%%|%*d", "ab", 2.25f, 7, 40000L, std::size_t{9}, 255u, 'z', 4, 3);
  EXPECT_EQ("[ab   |  2.2|007|40000|9|FF|z|%|   3", out);

  std::string cp866;
  AppendF(cp866, kCyrillic, 12);
  EXPECT_EQ(std::string(Cp866("Итого 12\n").view()), cp866);
}

TEST(AppendF, ALongTextIsWrittenWhole) {
  // Past the small buffer of a formatting call.
  const std::string long_text(2000, 'x');
  std::string out;
  AppendF(out, "<%s>", long_text.c_str());
  EXPECT_EQ("<" + long_text + ">", out);
}

}  // namespace
}  // namespace quorvane
