/*
 * Checks on real files that other opens succeed while a TextReader or TextWriter holds the file.
 * Each test works in its own temporary directory and uses relative names there.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/text_file.h"
#include "support/temp_dir.h"

namespace quorvane {
namespace {

// While the program reads the log, the mailer must go on writing it, and
// may rename or delete it.
TEST(Win32TextFiles, AnOpenLogStaysWritableRenamableAndDeletable) {
  testing::ScopedTempDir dir;
  testing::WriteFile("t-mail.log", "15/03 10:00:00 line\r\n");
  TextReader log;
  ASSERT_TRUE(log.Open("t-mail.log"));
  // Both sides must agree: this open has to share reading, which the reader already holds, and the
  // reader has to share writing.
  const HANDLE mailer =
      ::CreateFileW(L"t-mail.log", FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  EXPECT_NE(INVALID_HANDLE_VALUE, mailer);
  if (mailer != INVALID_HANDLE_VALUE) ::CloseHandle(mailer);
  EXPECT_TRUE(::MoveFileExW(L"t-mail.log", L"t-mail.old", 0)) << ::GetLastError();
  EXPECT_TRUE(::DeleteFileW(L"t-mail.old")) << ::GetLastError();
  // Nothing was read before the deletion, so this line comes through the handle that is still
  // open.
  std::string_view line;
  EXPECT_TRUE(log.ReadLine(&line));
  EXPECT_EQ("15/03 10:00:00 line\n", line);
}

TEST(Win32TextFiles, AReportBeingWrittenCanBeReadMeanwhile) {
  testing::ScopedTempDir dir;
  TextWriter report;
  ASSERT_TRUE(report.Open("logdata.mlx", TextWriter::Mode::kWrite));
  report.Write("first\n");
  TextReader reader;
  EXPECT_TRUE(reader.Open("logdata.mlx"));
  EXPECT_TRUE(report.Close());
}

}  // namespace
}  // namespace quorvane
