#include "driver/fixed_text.h"

#include <gtest/gtest.h>

#include <string_view>

namespace quorvane {
namespace {

TEST(FixedText, KeepsAtMostItsCapacityUpToAZeroByte) {
  using namespace std::string_view_literals;
  FixedText<4> field;
  field.Assign("abcdef");
  EXPECT_EQ("abcd", field.view());
  field.Assign("ab\0cd"sv);
  EXPECT_EQ("ab", field.view());
  // A view without a text empties the field like an empty text.
  field.Assign(std::string_view());
  EXPECT_TRUE(field.empty());
}

}  // namespace
}  // namespace quorvane
