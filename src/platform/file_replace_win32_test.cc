#include <gtest/gtest.h>
#include <windows.h>

#include "platform/file_replace.h"
#include "platform/text_file.h"
#include "support/temp_dir.h"

namespace quorvane {
namespace {

TEST(Win32CanReplaceFile, NotWhileAnotherProgramHoldsTheFile) {
  testing::ScopedTempDir dir;
  testing::WriteFile("t-mail.log", "log\r\n");
  testing::WriteFile("newlog.tmp", "new\r\n");
  // The mailer writing its log, sharing reading and writing but not the
  // deletion that a rename over the file is.
  const HANDLE mailer = ::CreateFileW(L"t-mail.log", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, mailer);
  EXPECT_FALSE(CanReplaceFile("t-mail.log"));
  EXPECT_FALSE(ReplaceFileByRename("newlog.tmp", "t-mail.log"));
  ::CloseHandle(mailer);
  EXPECT_EQ("log\r\n", testing::ReadFile("t-mail.log"));
  EXPECT_TRUE(CanReplaceFile("t-mail.log"));
  EXPECT_FALSE(CanReplaceFile("missing.log"));
}

TEST(Win32CanReplaceFile, AHandleThatSharesDeletionDoesNotStandInTheWay) {
  testing::ScopedTempDir dir;
  testing::WriteFile("t-mail.log", "log\r\n");
  // The program's own reader of the log shares everything.
  TextReader log;
  ASSERT_TRUE(log.Open("t-mail.log"));
  EXPECT_TRUE(CanReplaceFile("t-mail.log"));
  const HANDLE exclusive =
      ::CreateFileW(L"t-mail.log", GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  EXPECT_EQ(INVALID_HANDLE_VALUE, exclusive);  // nor can anyone hold it alone now
  log.Close();
}

TEST(Win32ReplaceFileByRename, TheLogsAttributesGoOverToItsSuccessor) {
  testing::ScopedTempDir dir;
  testing::WriteFile("t-mail.log", "log\r\n");
  testing::WriteFile("newlog.tmp", "new\r\n");
  ASSERT_TRUE(::SetFileAttributesW(L"t-mail.log", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  EXPECT_TRUE(ReplaceFileByRename("newlog.tmp", "t-mail.log"));
  EXPECT_EQ("new\r\n", testing::ReadFile("t-mail.log"));
  EXPECT_NE(0u, ::GetFileAttributesW(L"t-mail.log") & FILE_ATTRIBUTE_HIDDEN);
}

}  // namespace
}  // namespace quorvane
