// The help texts: the classic one, and the short usage.
#pragma once

namespace quorvane {

class Console;

// Prints the help text on standard output. Between its two halves it waits
// for a key unless the configuration switched the pause off.
void ShowHelp(Console& console, bool pauseHelpOff);

// Prints the short usage of "--help" (English, no key wait).
void ShowUsage(Console& console);

}  // namespace quorvane
