// Which console key event ends the help text's key wait. Pure, so that the
// rule is tested without a console.
#pragma once

#include <cstdint>

namespace quorvane {

struct ConsoleKey {
  bool down = false;
  char16_t character = 0;  // what the key yields, 0 for none
  std::uint16_t virtualKey = 0;
};

// A key going down that yields a character, or a function, arrow or other
// navigation key, ends the wait; a bare Shift, Ctrl, Alt or lock key, a key
// coming up, does not.
bool KeyEndsWait(const ConsoleKey& key);

}  // namespace quorvane
