/*
 * Checks the Win32 rules for joining, trimming and splitting paths with tables of literal inputs
 * and expected results. Each test runs its table through one function and names the failing input
 * in the message. The functions work on text alone, so the paths need not exist.
 */
#include <gtest/gtest.h>

#include "platform/path.h"

namespace quorvane {
namespace {

TEST(Win32PathRules, SeparatorAddedOnlyWhereTheDirectoryLacksOne) {
  struct Case {
    const char* directory;
    const char* joined;
  } cases[] = {
      {"old", "old\\logpack.zip"}, {"old\\", "old\\logpack.zip"},
      {"old/", "old/logpack.zip"}, {"C:", "C:logpack.zip"},
      {"C:\\", "C:\\logpack.zip"}, {".\\", ".\\logpack.zip"},
      {"", "logpack.zip"},         {"\\\\srv\\fido", "\\\\srv\\fido\\logpack.zip"},
  };
  // The expected side is a char pointer, but the result is a std::string, so the text is compared
  // and not the address.
  for (const Case& c : cases) EXPECT_EQ(c.joined, JoinPath(c.directory, "logpack.zip")) << c.directory;
}

// Only one separator goes, even when two stand at the end: "old" with two backslashes keeps one.
TEST(Win32PathRules, OneTrailingSeparatorRemovedExceptFromARoot) {
  struct Case {
    const char* configured;
    const char* kept;
  } cases[] = {
      {"C:\\FD\\LOG\\", "C:\\FD\\LOG"},
      {"C:\\FD\\LOG/", "C:\\FD\\LOG"},
      {"old\\\\", "old\\"},
      {"C:\\FD", "C:\\FD"},
      {"\\", "\\"},
      {"/", "/"},
      {"C:\\", "C:\\"},
      {"C:/", "C:/"},
      {"C:", "C:"},
      {"", ""},
      {".\\", "."},
  };
  for (const Case& c : cases) EXPECT_EQ(c.kept, WithoutTrailingSeparator(c.configured)) << c.configured;
}

TEST(Win32PathRules, MaskSplitsAtTheLastBackslashSlashOrColon) {
  struct Case {
    const char* mask;
    const char* directory;
    const char* lastPart;
  } cases[] = {
      {"OUT\\*.BAK", "OUT\\", "*.BAK"},
      {"C:\\FD\\OUTBOUND\\*.BAK", "C:\\FD\\OUTBOUND\\", "*.BAK"},
      {"C:/FD/TMP/*.?UT", "C:/FD/TMP/", "*.?UT"},
      {"C:\\FD/OUT\\*.*", "C:\\FD/OUT\\", "*.*"},
      {"C:*.PKT", "C:", "*.PKT"},
      {"*.BAK", "", "*.BAK"},
  };
  // The mixed case "C:\FD/OUT\*.*" shows that position decides, not the kind of separator.
  for (const Case& c : cases) {
    const MaskParts parts = SplitMask(c.mask);
    EXPECT_EQ(c.directory, parts.directory) << c.mask;
    EXPECT_EQ(c.lastPart, parts.lastPart) << c.mask;
  }
}

}  // namespace
}  // namespace quorvane
