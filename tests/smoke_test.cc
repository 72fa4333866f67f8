/*
 * Checks that six characters convert in a constant expression to one CP866 byte each, by size and
 * value.
 */
#include <gtest/gtest.h>

#include "driver/cp866.h"
#include "driver/text_fields.h"

namespace quorvane {
namespace {

TEST(Cp866, ConvertsCyrillicAndBoxDrawingAtCompileTime) {
  constexpr auto text = Cp866("Аб╔▓√■");
  static_assert(text.size == 6);
  EXPECT_EQ(std::string_view("\x80\xA1\xC9\xB2\xFB\xFE", 6), text.view());
}

}  // namespace
}  // namespace quorvane
