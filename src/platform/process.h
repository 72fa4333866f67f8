// Finding and running an outside program (the archiver).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quorvane {

// Looks for the program: first as written, relative to the current
// directory, then in each directory of `pathVariable` in order. Only a file
// the system would start counts (POSIX: an executable regular file; Win32:
// a regular file ending in .com, .exe, .bat or .cmd, and a name without an
// extension is looked for with those four in turn once the name alone is
// found nowhere). Returns its absolute, normalised path (no "." or ".."
// components, symbolic links not resolved), or "" when not found.
std::string FindProgram(const std::string& name, const std::string& pathVariable);

// Results of RunProgram beside the program's own exit code.
inline constexpr int kProgramNotStarted = -1;
inline constexpr int kProgramKilled = -2;

// Starts `path` with the argument list `argv` (argv[0] included), directly,
// without a shell, and waits for it; the program receives exactly these
// arguments. Returns its exit code, or one of the two results above
// (killed: by a signal, or ended by an exception). On Win32 a .bat or .cmd
// file runs in cmd.exe, and an argument holding one of % ^ & | < > " ! is
// refused there (not started), since cmd.exe would give it a meaning.
int RunProgram(const std::string& path, const std::vector<std::string>& argv);

// The seam through which tests stand in for RunProgram.
using ProgramRunner = std::function<int(const std::string& path, const std::vector<std::string>& argv)>;

}  // namespace quorvane
