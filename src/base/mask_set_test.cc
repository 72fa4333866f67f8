/*
 * Compares MaskSet with MatchMask, which takes one mask and one name: a set must match a name
 * exactly when at least one of its masks does. The first test gives each mask a set of its own,
 * the second puts many masks into one set, and the last asks a set without masks.
 */
#include "base/mask_set.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_fields.h"
#include "support/all_texts.h"

namespace quorvane {
namespace {

using testing::AllTexts;

using namespace std::string_view_literals;

TEST(MaskSet, EachMaskAloneMatchesAsTheMaskWalk) {
  const std::vector<std::string> masks = AllTexts("A.*?", 6);
  const std::vector<std::string> names = AllTexts("A.B", 5);
  int disagreements = 0;
  for (const std::string& mask : masks) {
    MaskSet set;
    // Add sorts the mask by its form: "*.A" is kept as the tail ".A" and compared with the name's
    // end, while "A*" is left to MatchMask.
    set.Add(mask);
    for (const std::string& name : names) {
      if (set.Matches(name) == MatchMask(mask, name)) continue;
      // Only the first ten disagreements are printed; the count still takes in the rest.
      if (++disagreements <= 10) ADD_FAILURE() << mask << " / " << name;
    }
  }
  EXPECT_EQ(0, disagreements);
}

TEST(MaskSet, ManyMasksMatchWhereAnyOfThemDoes) {
  // As a files report gathers them: the echo masks, a station's own, masks
  // cut at a zero byte, and unfilled slots (the empty mask) more than once.
  const std::vector<std::string> masks = {"*.SU?",
                                          "*.MO?",
                                          "*.TIC",
                                          "*.PKT",
                                          "*.LZH",
                                          "",
                                          "",
                                          "*.SU?",
                                          "*",
                                          "*?",
                                          "**.A",
                                          "A*B?",
                                          std::string("*.Z\0IP", 6),
                                          "README.*",
                                          "?*.X"};
  MaskSet set;
  for (const std::string& mask : masks) set.Add(mask);
  // The fixed seed gives the same names on every run, so a failure can be repeated.
  std::mt19937 random(23);
  // The sv literal keeps the zero byte at the end, which a view made from a plain literal would
  // drop.
  const std::string_view alphabet = "AB.SUMOTICPKLHZXR?*0\0"sv;
  std::vector<std::string> names = {"", "A", ".SU", "X.SU1", "FILE.LZH", "F.Z", "README.", "README.TXT", "A.X"};
  for (int i = 0; i < 20000; ++i) {
    std::string name(random() % 12, ' ');
    for (char& c : name) c = alphabet[random() % alphabet.size()];
    names.push_back(name);
  }
  for (const std::string& name : names) {
    bool any = false;
    for (const std::string& mask : masks) any = any || MatchMask(mask, name);
    EXPECT_EQ(any, set.Matches(name)) << name;
  }
}

TEST(MaskSet, NoMaskMatchesNothing) {
  // Not the same as a set holding the empty mask, which matches the empty name.
  const MaskSet set;
  EXPECT_FALSE(set.Matches(""));
  EXPECT_FALSE(set.Matches("FILE.PKT"));
}

}  // namespace
}  // namespace quorvane
