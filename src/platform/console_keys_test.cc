/*
 * Checks the key-wait rule against a table of key events, with no console involved.
 */
#include "platform/console_keys.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(KeyEndsWait, CharactersAndExtendedKeysCountModifiersDoNot) {
  // Each row gives the down flag, the character and the virtual key code, then the expected
  // answer. Rows with character 0 are decided by the code alone: 0x25 lies within 0x21 to 0x28 and
  // ends the wait, 0x10 lies in no accepted range and does not. The last two rows repeat accepted
  // keys with the down flag false.
  struct Case {
    ConsoleKey key;
    bool ends;
  } cases[] = {
      {{true, u'a', 0x41}, true},      {{true, u'\r', 0x0D}, true},  // Enter
      {{true, u' ', 0x20}, true},      {{true, 0x1B, 0x1B}, true},   // Esc
      {{true, u'\u0416', 0x4A}, true},                               // a Cyrillic letter
      {{true, 0, 0x70}, true},                                       // F1
      {{true, 0, 0x87}, true},                                       // F24
      {{true, 0, 0x25}, true},                                       // left arrow
      {{true, 0, 0x21}, true},                                       // Page Up
      {{true, 0, 0x2E}, true},                                       // Delete
      {{true, 0, 0x10}, false},                                      // Shift
      {{true, 0, 0x11}, false},                                      // Ctrl
      {{true, 0, 0x12}, false},                                      // Alt
      {{true, 0, 0x14}, false},                                      // Caps Lock
      {{true, 0, 0x90}, false},                                      // Num Lock
      {{true, 0, 0x5B}, false},                                      // the Windows key
      {{false, u'a', 0x41}, false},                                  // key up
      {{false, 0, 0x70}, false},
  };
  // A failure prints the key code in decimal, so 0x70 appears as 112.
  for (const Case& c : cases) EXPECT_EQ(c.ends, KeyEndsWait(c.key)) << c.key.virtualKey;
}

}  // namespace
}  // namespace quorvane
