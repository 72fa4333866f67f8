// The program's exit statuses.
#pragma once

namespace quorvane {

// After "--help" and "--version".
inline constexpr int kExitUsage = 0;
// After the help text of "/?" and after every error stop.
inline constexpr int kExitErrorStop = 1;
// After every run that reaches its end; never 0.
inline constexpr int kExitCompleted = 31;

}  // namespace quorvane
