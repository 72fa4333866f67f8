// Finding and running an outside program (the archiver).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quorvane {

// Looks for a file of exactly this name (no extension added): first as
// written, relative to the current directory, then in each directory of
// `pathVariable` in order. Returns its absolute, normalised path (no "." or
// ".." components, symbolic links not resolved), or "" when not found.
std::string FindProgram(const std::string& name, const std::string& pathVariable);

// Results of RunProgram beside the program's own exit code.
inline constexpr int kProgramNotStarted = -1;
inline constexpr int kProgramKilled = -2;

// Starts `path` with the argument list `argv` (argv[0] included), directly,
// without a shell, and waits for it. Returns its exit code, or one of the
// two results above (killed: by a signal, or ended by an exception).
int RunProgram(const std::string& path, const std::vector<std::string>& argv);

// The seam through which tests stand in for RunProgram.
using ProgramRunner = std::function<int(const std::string& path, const std::vector<std::string>& argv)>;

}  // namespace quorvane
