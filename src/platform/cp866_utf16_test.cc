#include "platform/cp866_utf16.h"

#include <gtest/gtest.h>

#include <string>

#include "base/cp866.h"

namespace quorvane {
namespace {

TEST(Cp866Utf16, EveryByteGoesThereAndBack) {
  std::string all;
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  const std::u16string wide = Cp866ToUtf16(all);
  ASSERT_EQ(all.size(), wide.size());
  EXPECT_EQ(all, Utf16ToCp866(wide));
}

TEST(Cp866Utf16, LettersBoxLinesAndForeignCharacters) {
  struct Case {
    std::u16string utf16;
    std::string cp866;
  } cases[] = {
      {u"Статистика", std::string(Cp866("Статистика").view())},
      {u"Ёё№", "\xF0\xF1\xFC"},
      {u"\u2554\u2550\u2557", "\xC9\xCD\xBB"},
      {u"C:\\FD\\\u00e9t\u00e9.log", "C:\\FD\\?t?.log"},  // é is not in CP866
      {u"a\U0001F600b", "a?b"},                           // a surrogate pair is one character
      {u"\xD800z", "?z"},                                 // a lone surrogate
  };
  for (const Case& c : cases) EXPECT_EQ(c.cp866, Utf16ToCp866(c.utf16)) << c.cp866;
  EXPECT_EQ(u"Статистика \u2551", Cp866ToUtf16(std::string(Cp866("Статистика ║").view())));
}

}  // namespace
}  // namespace quorvane
