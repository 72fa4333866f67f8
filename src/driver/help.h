// The usage text.
#pragma once

namespace quorvane {

class Console;

// Prints the help text on standard output. Between its two halves it waits
// for a key unless the configuration switched the pause off.
void ShowHelp(Console& console, bool pauseHelpOff);

}  // namespace quorvane
