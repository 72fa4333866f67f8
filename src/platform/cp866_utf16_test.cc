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

// A name keeps the letters CP866 lacks, so that it opens again, and shows
// each of them as "?".
TEST(Cp866Utf16, NamesKeepWhatCp866LacksAndShowItAsQuestionMarks) {
  struct Case {
    std::u16string utf16;
    std::string shown;
  } cases[] = {
      {u"M\u00fcller\\t-mail.log", "M?ller\\t-mail.log"},
      {u"\u0456.bak", "?.bak"},  // the Ukrainian and Belarusian i
      {u"caf\u00e9.bak", "caf?.bak"},
      {u"a\U0001F600b", "a?b"},  // a surrogate pair is one character
      {u"\xD800z", "?z"},        // a lone surrogate
      {u"Статистика ║", std::string(Cp866("Статистика ║").view())},
  };
  for (const Case& c : cases) {
    const std::string name = Utf16ToCp866Name(c.utf16);
    EXPECT_EQ(c.utf16, Cp866NameToUtf16(name)) << c.shown;
    EXPECT_EQ(c.shown, ShownCp866Name(name)) << c.shown;
  }
  // Letters that CP866 has are their bytes, as in any other text.
  EXPECT_EQ(std::string(Cp866("Отчёт.txt").view()), Utf16ToCp866Name(u"Отчёт.txt"));
  // Only a whole escape counts: a cut one stays as it is.
  EXPECT_EQ(
      u"\x01"
      u"00E",
      Cp866NameToUtf16("\x01"
                       "00E"));
  EXPECT_EQ(
      "\x01"
      "00e9",
      ShownCp866Name("\x01"
                     "00e9"));
}

}  // namespace
}  // namespace quorvane
