/*
 * Runs tables of date and time arguments through the two documented-form checks, and short byte
 * strings through the UTF-8 guess. The form checks look at the spelling alone, so the tables hold
 * no calendar or clock limits.
 */
#include "driver/argument_warnings.h"

#include <gtest/gtest.h>

#include "base/utf8_guess.h"

namespace quorvane {
namespace {

TEST(DocumentedForms, TheFormsTheManualShowsAndNoOthers) {
  struct Case {
    const char* arg;
    bool documented;
  } dates[] = {
      {"/d=15.03", true},       {"/d=5.3", true},         {"/d=05.03", true},  {"/d=15-03", true},
      {"/D=AUTO", true},        {"/d=01.12-05.01", true}, {"/d=week", true},   {"/d=month", true},
      {"/d=2026-12-24", false}, {"/d=15.03.2026", false}, {"/d=15", false},    {"/d=", false},
      {"/d=auto2", false},      {"/d=15..03", false},     {"/d=153.1", false}, {"/d=15.033", false},
  };
  for (const Case& c : dates) EXPECT_EQ(c.documented, DocumentedDateForm(c.arg)) << c.arg;
  // "24:00" counts as documented because digits are counted, not ranged; "8:3" fails for its
  // single minute digit.
  Case times[] = {
      {"/t=23:00-08:00", true}, {"/t=8:30-9:15", true}, {"/t=20:00", true},  {"/t=AUTO", true},
      {"/t=08:00-24:00", true}, {"/t=8-9", false},      {"/t=08-09", false}, {"/t=8:3", false},
      {"/t=08:00-", false},     {"/t=08:00-x0", false}, {"/t=", false},      {"/t=08.00", false},
  };
  for (const Case& c : times) EXPECT_EQ(c.documented, DocumentedTimeForm(c.arg)) << c.arg;
}

TEST(LooksLikeUtf8, AByteOrderMarkOrCyrillicLettersInUtf8) {
  EXPECT_TRUE(LooksLikeUtf8("\xEF\xBB\xBFLogFile t.log\n"));
  EXPECT_TRUE(LooksLikeUtf8("Define_1 \"\xD0\xA4\xD0\xB0\xD0\xBA\xD1\x81\"\n"));
  // CP866 Cyrillic, box drawing, and a single stray pair stay CP866.
  EXPECT_FALSE(LooksLikeUtf8("Define_1 \"\x94\xA0\xAA\xE1\"\n"));
  // CD BB happens to be a well-formed pair, but C9 CD and D0 D1 are not.
  EXPECT_FALSE(LooksLikeUtf8("\xC9\xCD\xCD\xBB \xD0\xD1\xD2\n"));
  // D0 80 is well-formed UTF-8 (U+0400), so one valid pair alone must not decide.
  EXPECT_FALSE(LooksLikeUtf8("1_Name \"\xD0\x80\"\n"));
  EXPECT_FALSE(LooksLikeUtf8(""));
}

}  // namespace
}  // namespace quorvane
