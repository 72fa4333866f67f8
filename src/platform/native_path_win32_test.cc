#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "platform/directory.h"
#include "platform/native_path.h"
#include "platform/text_file.h"
#include "support/temp_dir.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

TEST(Win32NativePath, LongPathsGetTheExtendedFormShortOnesStayAsWritten) {
  const std::string longDir = "C:\\fido\\" + std::string(250, 'a');
  struct Case {
    std::string cp866;
    std::wstring native;
  } cases[] = {
      {"t-mail.log", L"t-mail.log"},
      {"C:\\FD\\LOG\\t-mail.log", L"C:\\FD\\LOG\\t-mail.log"},
      {"C:/FD/LOG/./t-mail.log", L"C:/FD/LOG/./t-mail.log"},
      {longDir + "\\t-mail.log", L"\\\\?\\C:\\fido\\" + std::wstring(250, L'a') + L"\\t-mail.log"},
      // The extended form takes no "/", "." or ".." of its own: they are
      // resolved first.
      {longDir + "/x/../t-mail.log", L"\\\\?\\C:\\fido\\" + std::wstring(250, L'a') + L"\\t-mail.log"},
      {"\\\\srv\\fido\\" + std::string(250, 'b'), L"\\\\?\\UNC\\srv\\fido\\" + std::wstring(250, L'b')},
      {"\\\\?\\C:\\already", L"\\\\?\\C:\\already"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.native, NativePath(c.cp866).native()) << c.cp866;
}

TEST(Win32NativePath, ARelativeNameLongOnlyWithTheCurrentDirectoryIsExtendedToo) {
  testing::ScopedTempDir dir;
  const std::string name(260 - dir.path().size(), 'n');
  const std::wstring native = NativePath(name).native();
  EXPECT_EQ(0u, native.rfind(L"\\\\?\\", 0));
  EXPECT_EQ(std::wstring(name.begin(), name.end()), native.substr(native.size() - name.size()));
}

TEST(Win32NativePath, FilesDeepBelowTheOldLimitAreWrittenReadAndListed) {
  testing::ScopedTempDir dir;
  std::string path = dir.path();
  while (path.size() < 300) {
    path += "\\" + std::string(40, 'd');
    ASSERT_TRUE(EnsureDirectory(path)) << path.size();
  }
  const std::string file = path + "\\logdata.mlx";
  TextWriter writer;
  ASSERT_TRUE(writer.Open(file, TextWriter::Mode::kWrite));
  writer.Write("deep\n");
  ASSERT_TRUE(writer.Close());
  TextReader reader;
  ASSERT_TRUE(reader.Open(file));
  std::string_view line;
  ASSERT_TRUE(reader.ReadLine(&line));
  EXPECT_EQ("deep\n", line);
  std::vector<std::string> names;
  ASSERT_TRUE(ListDirectory(path, &names));
  EXPECT_EQ(std::vector<std::string>{"logdata.mlx"}, names);
}

TEST(Win32NativePath, CyrillicNamesAreStoredAsTheirCharactersAndListedAsCp866) {
  testing::ScopedTempDir dir;
  const std::string name(Cp866("Отчёт.txt").view());
  TextWriter writer;
  ASSERT_TRUE(writer.Open(name, TextWriter::Mode::kWrite));
  ASSERT_TRUE(writer.Close());
  EXPECT_TRUE(fs::exists(fs::path(L"\u041e\u0442\u0447\u0451\u0442.txt")));
  std::vector<std::string> names;
  ASSERT_TRUE(ListDirectory(".", &names));
  EXPECT_EQ(std::vector<std::string>{name}, names);
  // A character that CP866 lacks shows as "?", and the listed name still
  // opens and removes the file.
  testing::WriteFile("x", "content");
  fs::rename("x", fs::path(L"caf\u00e9"));
  ASSERT_TRUE(ListDirectory(".", &names));
  const auto cafe =
      std::find_if(names.begin(), names.end(), [](const std::string& n) { return n != Cp866("Отчёт.txt").view(); });
  ASSERT_NE(names.end(), cafe);
  EXPECT_EQ("caf?", ShownName(*cafe));
  TextReader reader;
  EXPECT_TRUE(reader.Open(*cafe));
  reader.Close();
  EXPECT_TRUE(RemoveFileNotDirectory(*cafe));
  EXPECT_FALSE(fs::exists(fs::path(L"caf\u00e9")));
}

}  // namespace
}  // namespace quorvane
