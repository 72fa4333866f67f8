// The reason the system gave for a call that failed, kept at the failure and
// told as text later ("No such file or directory").
#pragma once

#include <string>

namespace quorvane {

struct SystemError {
  int code = 0;          // 0: no reason recorded
  bool runtime = false;  // Win32: a C runtime errno rather than a system error code
};

// The reason of the call that has just failed on this thread.
SystemError LastSystemError();

// The reasons of the program's own refusals.
inline constexpr const char* kAnInputReason = "it is a file the run reads";
inline constexpr const char* kNotAPlainFileReason = "not a plain file";

// The reason that a directory is no file to read or write.
SystemError IsADirectoryError();

// The reason as CP866 text, without a final full stop or line end; empty
// when none was recorded.
std::string SystemErrorText(SystemError error);

}  // namespace quorvane
