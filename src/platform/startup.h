// What the program is started with: its arguments and its environment, as
// CP866 text (on Win32 with the letters CP866 lacks kept as in file names,
// see Cp866Name).
#pragma once

#include <string>
#include <vector>

namespace quorvane {

// The arguments after the program's own name.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// The value of an environment variable, "" when it is not set.
std::string EnvironmentVariable(const char* name);

}  // namespace quorvane
