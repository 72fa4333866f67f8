#include "base/fixed_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string_view>

namespace quorvane {
namespace {

TEST(FixedText, AssignKeepsTheFieldWidthAndStopsAtAZeroByte) {
  FixedText<4> field;
  field.Assign("abcdef");
  EXPECT_EQ("abcd", field.view());
  field.Assign(std::string_view("x\0yz", 4));
  EXPECT_EQ("x", field.view());
}

// A default view has no storage at all; under the sanitizers the copy of
// nothing from it used to be reported as undefined behaviour.
TEST(FixedText, AssignOfAViewWithoutStorageEmptiesTheField) {
  FixedText<4> field;
  field.Assign("abc");
  field.Assign(std::string_view());
  EXPECT_TRUE(field.empty());
  EXPECT_EQ(0u, field.size());
}

// Without the search for a zero byte the field is what Assign makes of a
// value that holds none: cut to its width, the rest of a longer text before
// it cleared, an empty view too.
TEST(FixedText, AssignWithoutZeroIsAssignForAValueWithoutZeroBytes) {
  for (const std::string_view value : {"abcdef", "ab", "abcd", ""}) {
    FixedText<4> plain;
    FixedText<4> quick;
    plain.Assign("wxyz");
    quick.Assign("wxyz");
    plain.Assign(value);
    quick.AssignWithoutZero(value);
    EXPECT_EQ(0, std::memcmp(plain.text, quick.text, sizeof plain.text)) << value;
  }
  FixedText<4> field;
  field.AssignWithoutZero(std::string_view());
  EXPECT_TRUE(field.empty());
}

}  // namespace
}  // namespace quorvane
