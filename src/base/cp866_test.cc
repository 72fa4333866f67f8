/*
 * Checks the CP866 encoder on a compile-time literal and, for each byte from 80h to FFh, that
 * encoding and the UTF-8 output agree.
 */
#include "base/cp866.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane {
namespace {

TEST(Cp866, ConvertsCyrillicAndBoxDrawingAtCompileTime) {
  constexpr auto text = Cp866("Аб╔▓√■ Ёё");
  // One byte per character, where the UTF-8 literal takes 21.
  static_assert(text.size == 9);
  EXPECT_EQ(std::string_view("\x80\xA1\xC9\xB2\xFB\xFE \xF0\xF1", 9), text.view());
}

TEST(Cp866, EveryUpperByteRoundTripsThroughUtf8) {
  std::string all;
  // The counter is an int because an unsigned char would wrap after FFh and never end the loop.
  for (int b = 0x80; b <= 0xFF; ++b) all.push_back(static_cast<char>(b));
  std::string utf8;
  AppendCp866AsUtf8(all, utf8);
  EXPECT_EQ(std::string(Cp866("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмноп"
                              "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
                              "рстуфхцчшщъыьэюяЁёЄєЇїЎў°∙·√№¤■\u00A0")
                            .view()),
            all);
  EXPECT_EQ(
      "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмноп"
      "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
      "рстуфхцчшщъыьэюяЁёЄєЇїЎў°∙·√№¤■\u00A0",
      utf8);
}

}  // namespace
}  // namespace quorvane
