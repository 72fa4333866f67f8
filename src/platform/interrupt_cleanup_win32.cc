#include <windows.h>

#include "platform/interrupt_cleanup.h"

namespace quorvane {
namespace {

void Delete(const wchar_t* name) { ::DeleteFileW(name); }

// Runs on a thread of its own when the console sends an event. Removing the
// files and answering "not handled" lets the system end the program as it
// would have.
BOOL WINAPI RemoveFilesOnConsoleEvent(DWORD event) {
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT) ForEachArmedName(Delete);
  return FALSE;
}

}  // namespace

void InstallInterruptHandlerOnce() {
  static const bool installed = ::SetConsoleCtrlHandler(RemoveFilesOnConsoleEvent, TRUE) != 0;
  (void)installed;
}

}  // namespace quorvane
