// A few runs of the built program itself, with LC_ALL forced.
#include <gtest/gtest.h>

#include <string>

#include "base/cp866.h"
#include "platform/console.h"
#include "support/run_binary.h"
#include "support/run_capture.h"
#include "support/temp_dir.h"

namespace quorvane {
namespace {

using testing::HelpText;
using testing::ReadFile;
using testing::RunBinary;
using testing::ScopedTempDir;
using testing::WriteFile;

// The size test must come first: with a shorter text the unsigned subtraction would wrap round and
// compare() would throw out_of_range.
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(Binary, HelpInCp866UnderTheCLocaleWithoutWaiting) {
  ScopedTempDir dir;
  const testing::BinaryResult run = RunBinary({"/?"}, "C");
  EXPECT_EQ(1, run.status);
  // Position 0 means that the output begins with this banner, not merely that it contains it.
  EXPECT_EQ(0u, run.out.find("\n\nMorlyx`s Corp presents: \nT-Mail log`s analyzer V 4.02a POSIX\n"));
  EXPECT_TRUE(EndsWith(run.out, HelpText()));
}

TEST(Binary, HelpInUtf8WhenTheLocaleAsksForIt) {
  ScopedTempDir dir;
  const testing::BinaryResult run = RunBinary({"/?"}, "ru_RU.UTF-8");
  EXPECT_EQ(1, run.status);
  std::string utf8;
  // The expected text comes from the same CP866 help text, converted here. The phrase checked
  // below is spelled out, so a conversion error shared by the test and the program would still
  // show.
  AppendCp866AsUtf8(HelpText(), utf8);
  EXPECT_TRUE(EndsWith(run.out, utf8));
  EXPECT_NE(std::string::npos, run.out.find("Допустимые команды:"));
}

TEST(Binary, CompletedRunEndsWithStatus31) {
  ScopedTempDir dir;
  // A line that opens no call is enough: a log without sessions still gives a completed run and a
  // signed report.
  WriteFile("t.log", "15/03 10:00:00 nothing\n");
  const testing::BinaryResult run = RunBinary({"t.log", "/d=15.03"}, "C");
  // Written as a number, so a change to the program's exit status shows here.
  EXPECT_EQ(31, run.status);
  EXPECT_NE(std::string::npos, run.out.find("InFile!!!: t.log"));
  // The report ends right after the version text, with no closing line break.
  EXPECT_TRUE(EndsWith(ReadFile("logdata.mlx"), "!!!!\r\nT-Mail log`s analyzer V 4.02a POSIX"));
  EXPECT_FALSE(testing::FileExists("morlyx.tmp"));
}

// The character set is what follows the dot, or the whole name when there is no dot, and a
// modifier such as "@euro" is ignored. Case and the hyphen do not matter, but "utf8x" must not
// pass as a mere prefix match.
TEST(LocaleIsUtf8, NamesOfTheCharacterSet) {
  struct Case {
    const char* locale;
    bool utf8;
  } cases[] = {
      {"ru_RU.UTF-8", true},  {"en_US.utf8", true}, {"C.UTF-8", true}, {"de_DE.UTF-8@euro", true},
      {"UTF-8", true},        {"C", false},         {"POSIX", false},  {"ru_RU.KOI8-R", false},
      {"ru_RU.CP866", false}, {"", false},          {"utf8x", false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.utf8, LocaleIsUtf8(c.locale)) << c.locale;
}

}  // namespace
}  // namespace quorvane
