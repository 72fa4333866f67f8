#include "base/fixed_text.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace quorvane
